// core/bestenliste.cpp – the empty entry, validity, ordering and insertion of the highscores.
#include "core/bestenliste.h"

#include <algorithm>
#include <utility>

bool IstGueltig(const TBestEintrag& eintrag) {
    return !eintrag.Name.empty() && eintrag.Datum != 0 && eintrag.Zuege != KeineZuege;
}

void LeereListe(TBestenliste& liste) {
    for (TBestDreier& dreier : liste.Dreier)
        dreier.fill(TBestEintrag{});
}

// Ascending by moves. Equal counts are not kept in a stable order: the four steps below place
// them, so two equal counts at ranks 2 and 3 change places at every ordering (for two empty
// entries that is invisible). Ties are part of the ranking, so keep these steps as they are.
void SortiereDreier(TBestDreier& dreier) {
    const std::int32_t m1 = dreier[0].Zuege;
    const std::int32_t m2 = dreier[1].Zuege;
    const std::int32_t m3 = dreier[2].Zuege;
    const std::int32_t m = std::min({m1, m2, m3});

    auto ordne = [&dreier](int a, int b, int c) {
        TBestDreier alt = dreier;
        dreier = {std::move(alt[a]), std::move(alt[b]), std::move(alt[c])};
    };

    if (m1 == m) {
        if (m3 <= m2)
            std::swap(dreier[1], dreier[2]);
    } else if (m2 == m) {
        if (m3 <= m1)
            ordne(1, 2, 0);
        else
            ordne(1, 0, 2);
    } else {
        if (m2 <= m1)
            ordne(2, 1, 0);
        else
            ordne(2, 0, 1);
    }
}

// Each step compares with the entry as it stands then; all comparisons are strict, so a
// result equal to an existing one ranks below it.
void FuegeEin(TBestDreier& dreier, const TBestEintrag& eintrag) {
    const std::int32_t z = eintrag.Zuege;
    if (z <= 0)
        return;
    if (z < dreier[2].Zuege)
        dreier[2] = eintrag;
    if (z < dreier[1].Zuege) {
        dreier[2] = dreier[1];
        dreier[1] = eintrag;
    }
    if (z < dreier[0].Zuege) {
        dreier[1] = dreier[0];
        dreier[0] = eintrag;
    }
}

bool KommtInListe(const TBestDreier& dreier, std::int32_t zuege) {
    return zuege < dreier[2].Zuege;
}
