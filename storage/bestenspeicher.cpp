// storage/bestenspeicher.cpp – the highscores in the sections "Best3x3", "Best4x4", "Best5x5".
#include "storage/bestenspeicher.h"

#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "storage/werte.h"

#include <new>
#include <optional>
#include <vector>

namespace {

const QString Abschnitte[3] = {QStringLiteral("Best3x3"), QStringLiteral("Best4x4"),
                               QStringLiteral("Best5x5")};

QString Schluessel(const char* art, int rang) {
    return QLatin1String(art) + QString::number(rang);
}

// The nine entries of an open file; whatever is missing or unreadable keeps its current value,
// and what is read keeps its text as well.
void LiesListe(const TIniDatei& ini, TBestenliste& liste, const TRegionaleEinstellungen& regional) {
    for (std::size_t g = 0; g < 3; ++g) {
        const QString& abschnitt = Abschnitte[g];
        for (int rang = 1; rang <= 3; ++rang) {
            TBestEintrag& eintrag = liste.Dreier[g][static_cast<std::size_t>(rang - 1)];
            eintrag.Name = ini.ReadString(abschnitt, Schluessel("name", rang),
                                          QString::fromStdString(eintrag.Name))
                               .toStdString();
            const QString datum = ini.ReadString(abschnitt, Schluessel("date", rang), {});
            if (regional.LiesDatumZeit(datum, eintrag.Datum))
                eintrag.DatumText = datum.toStdString();
            const QString zuege = ini.ReadString(abschnitt, Schluessel("moves", rang), {});
            const qint32 zahl = TextAlsGanzzahl(zuege, 0);
            // A number, not the default; no game is won in fewer than one move.
            if (zahl == TextAlsGanzzahl(zuege, 1) && zahl >= 1) {
                eintrag.Zuege = zahl;
                eintrag.ZuegeText = zuege.toStdString();
            }
        }
    }
}

// Ranks the new results of board size n into that size's entries as the file holds them and
// writes that section; returns its three entries as shown.
TBestDreier SchreibeAbschnitt(TIniDatei& ini, const TBestenliste& liste, int n,
                              const std::vector<TBestEintrag>& neue,
                              const TRegionaleEinstellungen& regional) {
    // The board size played: its readable entries ranked with the new one, then the entries
    // that cannot be read, each with the texts of its own keys, in their order. Only this
    // section changes.
    const QString& abschnitt = Abschnitte[n - 3];
    const char* const arten[3] = {"name", "date", "moves"};
    struct TGespeichert {
        std::optional<QString> Texte[3];
    };
    std::vector<TGespeichert> unlesbar;
    TBestDreier dreier;
    for (int rang = 1; rang <= 3; ++rang) {
        TGespeichert g;
        for (int k = 0; k < 3; ++k)
            g.Texte[k] = ini.ReadValue(abschnitt, Schluessel(arten[k], rang));
        const TBestEintrag& eintrag = liste.Fuer(n)[static_cast<std::size_t>(rang - 1)];
        if (IstGueltig(eintrag)) {
            dreier[static_cast<std::size_t>(rang - 1)] = eintrag;
            dreier[static_cast<std::size_t>(rang - 1)].Name = g.Texte[0]->toStdString();
        } else if (g.Texte[0] || g.Texte[1] || g.Texte[2]) {
            unlesbar.push_back(g);
        }
    }
    SortiereDreier(dreier);
    for (const TBestEintrag& neu : neue)
        FuegeEin(dreier, neu);
    auto naechster = unlesbar.begin();
    for (int rang = 1; rang <= 3; ++rang) {
        TBestEintrag& eintrag = dreier[static_cast<std::size_t>(rang - 1)];
        TGespeichert g;
        if (IstGueltig(eintrag)) {
            g.Texte[0] = QString::fromStdString(eintrag.Name);
            g.Texte[1] = eintrag.DatumText.empty() ? regional.DatumZeitText(eintrag.Datum)
                                                   : QString::fromStdString(eintrag.DatumText);
            g.Texte[2] = eintrag.ZuegeText.empty() ? GanzzahlAlsText(eintrag.Zuege)
                                                   : QString::fromStdString(eintrag.ZuegeText);
            eintrag.Name = g.Texte[0]->left(MaxTextLaenge).toStdString();
        } else if (naechster != unlesbar.end()) {
            g = *naechster++;
            // Shown as it was read: invalid, and so "kein Eintrag".
            eintrag = TBestEintrag(g.Texte[0].value_or(QString()).left(MaxTextLaenge).toStdString(),
                                   0, KeineZuege);
        }
        for (int k = 0; k < 3; ++k) {
            if (g.Texte[k])
                ini.WriteString(abschnitt, Schluessel(arten[k], rang), *g.Texte[k]);
            else
                ini.DeleteKey(abschnitt, Schluessel(arten[k], rang));
        }
    }
    return dreier;
}

} // namespace

bool LiesBestenliste(const std::filesystem::path& iniDatei, TBestenliste& liste,
                     const TRegionaleEinstellungen& regional) {
    const TBestenliste vorher = liste;
    try {
        const TIniDatei ini(iniDatei);
        LiesListe(ini, liste, regional);
        return ini.SectionExists(Abschnitte[0]) || ini.SectionExists(Abschnitte[1]) ||
               ini.SectionExists(Abschnitte[2]);
    } catch (const std::bad_alloc&) {
        liste = vorher; // as from a file that cannot be read
        return false;
    }
}

TBestenliste SchreibeBestenliste(const std::filesystem::path& iniDatei, int n,
                                 const TBestEintrag& neu, const TRegionaleEinstellungen& regional) {
    return SchreibeBestenliste(iniDatei, {{n, neu}}, regional);
}

TBestenliste SchreibeBestenliste(const std::filesystem::path& iniDatei,
                                 const std::vector<TNeuesErgebnis>& neue,
                                 const TRegionaleEinstellungen& regional) {
    try {
        TIniDatei ini(iniDatei, TIniDatei::TModus::Aendern);
        TBestenliste liste;
        LeereListe(liste);
        LiesListe(ini, liste, regional);
        SchreibeProgrammangaben(ini);
        std::optional<TBestDreier> geschrieben[3];
        for (int n = 3; n <= 5; ++n) {
            std::vector<TBestEintrag> fuerN;
            for (const TNeuesErgebnis& ergebnis : neue)
                if (ergebnis.Groesse == n)
                    fuerN.push_back(ergebnis.Eintrag);
            if (!fuerN.empty())
                geschrieben[n - 3] = SchreibeAbschnitt(ini, liste, n, fuerN, regional);
        }
        ini.UpdateFile();
        for (std::size_t g = 0; g < 3; ++g) {
            // shown in order; the file keeps the sections not written as they are
            SortiereDreier(liste.Dreier[g]);
            if (geschrieben[g])
                liste.Dreier[g] = *geschrieben[g];
        }
        return liste;
    } catch (const std::bad_alloc&) {
        throw ZuWenigSpeicher(iniDatei);
    }
}

void LoescheBestenliste(const std::filesystem::path& iniDatei) {
    try {
        TIniDatei ini(iniDatei, TIniDatei::TModus::Aendern);
        for (const QString& abschnitt : Abschnitte)
            if (ini.SectionExists(abschnitt))
                ini.EraseSection(abschnitt);
        ini.UpdateFile();
    } catch (const std::bad_alloc&) {
        throw ZuWenigSpeicher(iniDatei);
    }
}
