// tests/bestendatei.h – a whole highscore list put into a settings file, each entry at its rank.
#pragma once

#include "core/bestenliste.h"
#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/regional.h"

// Author, homepage and every valid entry at its own rank, unsorted lists as they are, through
// the program's INI layer: a file as a player's earlier runs may have left it. Throws EIniFehler.
inline void SchreibeGanzeListe(const std::filesystem::path& datei, const TBestenliste& liste,
                               const TRegionaleEinstellungen& regional) {
    TIniDatei ini(datei, TIniDatei::TModus::Aendern);
    SchreibeProgrammangaben(ini);
    for (int n = 3; n <= 5; ++n)
        for (int rang = 1; rang <= 3; ++rang) {
            const TBestEintrag& eintrag = liste.Fuer(n)[static_cast<std::size_t>(rang - 1)];
            if (!IstGueltig(eintrag))
                continue;
            const QString abschnitt = QStringLiteral("Best%1x%1").arg(n);
            const QString nummer = QString::number(rang);
            ini.WriteString(abschnitt, "name" + nummer, QString::fromStdString(eintrag.Name));
            ini.WriteString(abschnitt, "date" + nummer, regional.DatumZeitText(eintrag.Datum));
            ini.WriteInteger(abschnitt, "moves" + nummer, eintrag.Zuege);
        }
    ini.UpdateFile();
}
