// storage/bestenspeicher.cpp – the highscores in the sections "Best3x3", "Best4x4", "Best5x5".
#include "storage/bestenspeicher.h"

#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "storage/werte.h"

namespace {

const QString Abschnitte[3] = {QStringLiteral("Best3x3"), QStringLiteral("Best4x4"),
                               QStringLiteral("Best5x5")};

QString Schluessel(const char* art, int rang) {
    return QLatin1String(art) + QString::number(rang);
}

} // namespace

bool LiesBestenliste(const std::filesystem::path& iniDatei, TBestenliste& liste,
                     const TRegionaleEinstellungen& regional) {
    TIniDatei ini(iniDatei);
    for (std::size_t g = 0; g < 3; ++g) {
        const QString& abschnitt = Abschnitte[g];
        for (int rang = 1; rang <= 3; ++rang) {
            // Whatever is missing or unreadable keeps its current value; what is read keeps
            // its text as well.
            TBestEintrag& eintrag = liste.Dreier[g][static_cast<std::size_t>(rang - 1)];
            eintrag.Name = ini.ReadString(abschnitt, Schluessel("name", rang),
                                          QString::fromStdString(eintrag.Name))
                               .toStdString();
            const QString datum = ini.ReadString(abschnitt, Schluessel("date", rang), {});
            if (regional.LiesDatumZeit(datum, eintrag.Datum))
                eintrag.DatumText = datum.toStdString();
            const QString zuege = ini.ReadString(abschnitt, Schluessel("moves", rang), {});
            const qint32 zahl = TextAlsGanzzahl(zuege, 0);
            if (zahl == TextAlsGanzzahl(zuege, 1)) { // a number, not the default
                eintrag.Zuege = zahl;
                eintrag.ZuegeText = zuege.toStdString();
            }
        }
    }
    return ini.SectionExists(Abschnitte[0]) || ini.SectionExists(Abschnitte[1]) ||
           ini.SectionExists(Abschnitte[2]);
}

void SchreibeBestenliste(const std::filesystem::path& iniDatei, const TBestenliste& liste,
                         const TRegionaleEinstellungen& regional) {
    TIniDatei ini(iniDatei);
    SchreibeProgrammangaben(ini);
    for (std::size_t g = 0; g < 3; ++g) {
        const QString& abschnitt = Abschnitte[g];
        for (int rang = 1; rang <= 3; ++rang) {
            // Keys of an invalid entry stay in the file as they are. An entry read from the
            // file is written with its texts from there; only a result of this run is written
            // in the user's format.
            const TBestEintrag& eintrag = liste.Dreier[g][static_cast<std::size_t>(rang - 1)];
            if (!IstGueltig(eintrag))
                continue;
            const auto text = [](const std::string& gespeichert, const QString& neu) {
                return gespeichert.empty() ? neu : QString::fromStdString(gespeichert);
            };
            ini.WriteString(abschnitt, Schluessel("name", rang),
                            QString::fromStdString(eintrag.Name));
            ini.WriteString(abschnitt, Schluessel("date", rang),
                            text(eintrag.DatumText, regional.DatumZeitText(eintrag.Datum)));
            ini.WriteString(abschnitt, Schluessel("moves", rang),
                            text(eintrag.ZuegeText, GanzzahlAlsText(eintrag.Zuege)));
        }
    }
    ini.UpdateFile();
}

void LoescheBestenliste(const std::filesystem::path& iniDatei) {
    TIniDatei ini(iniDatei);
    for (const QString& abschnitt : Abschnitte)
        if (ini.SectionExists(abschnitt))
            ini.EraseSection(abschnitt);
    ini.UpdateFile();
}
