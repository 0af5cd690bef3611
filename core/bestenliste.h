// core/bestenliste.h – the three best results per board size and the rules that rank them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

// The move count of an empty entry: the largest 32-bit signed value.
inline constexpr std::int32_t KeineZuege = 2147483647;

// One result. Datum is a day count (days since 30.12.1899, the time as the fraction);
// 0 means no date.
struct TBestEintrag {
    TBestEintrag() = default;
    TBestEintrag(std::string name, double datum, std::int32_t zuege)
        : Name(std::move(name)), Datum(datum), Zuege(zuege) {}

    std::string Name; // UTF-8
    double Datum = 0;
    std::int32_t Zuege = KeineZuege;
    // For an entry read from the settings file: its date and move count as they stand there
    // (UTF-8). They are written back unchanged wherever the entry moves, so a save never turns
    // a stored result into another. Empty for a result of this run.
    std::string DatumText, ZuegeText;

    // The same result: name, date and move count; the texts only say how it was stored.
    bool operator==(const TBestEintrag& b) const {
        return Name == b.Name && Datum == b.Datum && Zuege == b.Zuege;
    }
};

// Ranks 1 to 3 of one board size, best first.
using TBestDreier = std::array<TBestEintrag, 3>;

// The lists for 3 × 3, 4 × 4 and 5 × 5, in this order.
struct TBestenliste {
    std::array<TBestDreier, 3> Dreier;

    TBestDreier& Fuer(int n) { return Dreier.at(static_cast<std::size_t>(n - 3)); }
    const TBestDreier& Fuer(int n) const { return Dreier.at(static_cast<std::size_t>(n - 3)); }
};

// A name, a date and a real move count.
bool IstGueltig(const TBestEintrag& eintrag);
void LeereListe(TBestenliste& liste);
void SortiereDreier(TBestDreier& dreier);
void FuegeEin(TBestDreier& dreier, const TBestEintrag& eintrag);
// Whether a win in `zuege` moves beats rank 3 (the list should be sorted first).
bool KommtInListe(const TBestDreier& dreier, std::int32_t zuege);
