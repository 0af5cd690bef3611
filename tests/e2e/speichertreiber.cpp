// tests/e2e/speichertreiber.cpp – saves highscores and settings in a tight loop, to be killed.
//
// Usage: speichertreiber <settings file> <first step> [steps]
// Prints "bereit" when it starts saving. Step j saves the highscores (odd j) or the settings (even
// j) through the program's own save paths and prints "gespeichert <j>" once the file has been
// replaced. Everything saved is a function of j alone, so a checker that kills this program at any
// moment can tell exactly which contents the file may hold. Result number i is stored as name
// "Spieler Ö <i>", date 01.01.2024 00:00:00 + i seconds (UTC), moves i; ranks whose parts come from
// different results show up at once. The nine places hold results 1, 2, 3, … in turn: place
// (i − 1) mod 9 is size (place / 3) and rank (place mod 3), the latest result written there.
// With a number of steps it stops after them: one step is one save, as another user would make
// it; a failed save ends it with exit code 1 and the error on stderr.
//
// Usage: speichertreiber <settings file> ergebnis <moves>...
// Enters one 3×3 result per argument the way the main window does after a win (into the list as
// the file holds it now), named "Spieler <moves>", and prints "gespeichert <moves>" after each.
#include "storage/bestenspeicher.h"
#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "tests/bestendatei.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The highscores after h saved results.
TBestenliste ListeNach(long h) {
    TBestenliste liste;
    LeereListe(liste);
    const QDateTime basis(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (long i = std::max(1L, h - 8); i <= h; ++i) {
        const long platz = (i - 1) % 9;
        TBestEintrag& eintrag =
            liste.Dreier[static_cast<std::size_t>(platz / 3)][static_cast<std::size_t>(platz % 3)];
        eintrag.Name = QStringLiteral("Spieler Ö %1").arg(i).toStdString();
        eintrag.Datum = AlsTagZahl(basis.addSecs(i).toLocalTime());
        eintrag.Zuege = static_cast<std::int32_t>(i);
    }
    return liste;
}

void Melde(const char* zeile) {
    // Unbuffered, so a kill right after it leaves no report behind that wasn't made.
    const std::size_t laenge = std::strlen(zeile);
    if (::write(STDOUT_FILENO, zeile, laenge) != static_cast<ssize_t>(laenge))
        std::exit(3);
}

void MeldeGespeichert(long schritt) {
    char zeile[40];
    std::snprintf(zeile, sizeof zeile, "gespeichert %ld\n", schritt);
    Melde(zeile);
}

// One result per argument; two players running this at once must lose none of the best three.
int TrageErgebnisseEin(const std::filesystem::path& datei, int argc, char* argv[],
                       const TRegionaleEinstellungen& regional) {
    try {
        for (int i = 3; i < argc; ++i) {
            const long zuege = std::atol(argv[i]);
            const TBestEintrag eintrag{QStringLiteral("Spieler %1").arg(zuege).toStdString(),
                                       46000.0 + static_cast<double>(zuege),
                                       static_cast<std::int32_t>(zuege)};
            SchreibeBestenliste(datei, 3, eintrag, regional);
            MeldeGespeichert(zuege);
        }
    } catch (const EIniFehler& fehler) {
        std::fprintf(stderr, "%s\n", fehler.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::strcmp(argv[2], "ergebnis") == 0)
        return TrageErgebnisseEin(
            argv[1], argc, argv,
            TRegionaleEinstellungen(QLocale(QLocale::German, QLocale::Germany)));
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "Aufruf: speichertreiber <Datei> <erster Schritt> [Schritte]\n");
        return 2;
    }
    const std::filesystem::path datei = argv[1];
    const long erster = std::atol(argv[2]);
    // Bounded, so a driver that nobody kills still ends.
    const long schritte = argc == 4 ? std::atol(argv[3]) : 100000;
    const TRegionaleEinstellungen regional(QLocale(QLocale::German, QLocale::Germany));
    Melde("bereit\n");
    try {
        for (long schritt = erster; schritt < erster + schritte; ++schritt) {
            if (schritt % 2 == 1) {
                SchreibeGanzeListe(datei, ListeNach((schritt + 1) / 2), regional);
            } else {
                const long k = schritt / 2;
                SchreibeEinstellungen(datei,
                                      TEinstellungen{static_cast<int>(3 + k % 3), k % 2 == 1});
            }
            MeldeGespeichert(schritt);
        }
    } catch (const EIniFehler& fehler) {
        std::fprintf(stderr, "%s\n", fehler.what());
        return 1;
    }
    return 0;
}
