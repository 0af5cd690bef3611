// bench/bench_inidatei.cpp – time and memory of the INI layer on files up to 1 MiB, of hostile
// shapes.
//
// For each shape and size it writes the file, then in a child process of its own (so that the
// peak memory is that of one case): reads it, looks up the 27 highscore keys, erases the three
// highscore sections, writes the file; and, on a fresh copy, saves one result the way the game
// does after a win. Prints seconds per step and the peak memory beyond the child's start as a
// multiple of the file size. Times are processor time (user and system) of the child.
// Run: bench_inidatei [folder for the files, default /tmp]
#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "storage/plattform.h"
#include "storage/regional.h"

#include <QFile>
#include <QLocale>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

struct TForm {
    const char* Name;
    QByteArray Muster;  // repeated to fill the file
    bool Utf16 = false; // the file in UTF-16 LE with its byte order mark, as Windows Notepad saves
    QByteArray Kopf = "[Zellorin]\r\nboard=4\r\n[Best3x3]\r\nname1=Eva\r\ndate1=01.02.25\r\n"
                      "moves1=5\r\n";
    int Groesse = 4; // the board size of the result saved
};

const QString Abschnitte[3] = {QStringLiteral("Best3x3"), QStringLiteral("Best4x4"),
                               QStringLiteral("Best5x5")};

QByteArray Datei(const TForm& form, qint64 groesse) {
    const QByteArray& kopf = form.Kopf;
    const QByteArray fuss = "[Best5x5]\r\nname1=Max\r\ndate1=01.02.25\r\nmoves1=9\r\n";
    // Two bytes a character in UTF-16, after its two-byte mark.
    const qint64 zeichen = form.Utf16 ? (groesse - 2) / 2 : groesse;
    QByteArray datei;
    datei.reserve(zeichen);
    datei += kopf;
    while (datei.size() + form.Muster.size() + fuss.size() <= zeichen)
        datei += form.Muster;
    datei += fuss;
    if (!form.Utf16)
        return datei;
    const QString text = QString::fromLatin1(datei);
    return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

long MaxRssKb() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss;
}

// Processor time of this process since the last call: on a shared machine the wall clock says
// more about the neighbours than about this code.
double Sekunden(double& bisher) {
    timespec jetzt{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &jetzt);
    const double s = static_cast<double>(jetzt.tv_sec) + static_cast<double>(jetzt.tv_nsec) / 1e9;
    return s - std::exchange(bisher, s);
}

// One case in this process; prints one line.
void Miss(const std::filesystem::path& pfad, const QByteArray& inhalt, const TForm& form) {
    const char* name = form.Name;
    const long vorher = MaxRssKb();
    const TRegionaleEinstellungen regional(QLocale(QLocale::German, QLocale::Germany));
    double uhr = 0;
    Sekunden(uhr);
    double lesen = 0, nachschlagen = 0, loeschen = 0, schreiben = 0, ergebnis = 0;
    {
        TIniDatei ini(pfad, TIniDatei::TModus::Aendern);
        lesen = Sekunden(uhr);
        int gefunden = 0;
        for (const QString& abschnitt : Abschnitte)
            for (const char* art : {"name", "date", "moves"})
                for (int rang = 1; rang <= 3; ++rang)
                    gefunden +=
                        !ini.ReadString(abschnitt, QLatin1String(art) + QString::number(rang), {})
                             .isEmpty();
        nachschlagen = Sekunden(uhr);
        for (const QString& abschnitt : Abschnitte)
            ini.EraseSection(abschnitt);
        loeschen = Sekunden(uhr);
        ini.UpdateFile();
        schreiben = Sekunden(uhr);
        if (gefunden < 6)
            std::fprintf(stderr, "nur %d Schlüssel gefunden\n", gefunden);
    }
    QFile datei(Plattform::AlsText(pfad));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        std::exit(1);
    datei.close();
    Sekunden(uhr);
    try {
        SchreibeBestenliste(pfad, form.Groesse, TBestEintrag{"Anna", 46000.5, 7}, regional);
    } catch (const EIniFehler& fehler) {
        std::fprintf(stderr, "%s\n", fehler.what());
    }
    ergebnis = Sekunden(uhr);
    const double mib = static_cast<double>(inhalt.size()) / (1 << 20);
    const double spitze = static_cast<double>(MaxRssKb() - vorher) / 1024;
    std::printf("%-20s %8.2f %7.3f %7.3f %7.3f %7.3f %7.3f %8.1f %6.2f×\n", name, mib, lesen,
                nachschlagen, loeschen, schreiben, ergebnis, spitze, spitze / mib);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::filesystem::path ordner = argc > 1 ? argv[1] : "/tmp";
    const std::filesystem::path pfad = ordner / "bench_inidatei.ini";
    const TForm formen[] = {
        {"Leerzeilen", "\r\n"},
        {"doppelte Abschnitte", "[Best3x3]\r\nname1=x\r\n"},
        {"leere Abschnitte", "[Best4x4]\r\n"},
        {"kurze Schluessel", "a=\n"},
        {"ä= in [Best3x3]", "\xE4=\r\n"},
        {"Leerzeilen nur CR", "\r"},
        {"Schluessel nur CR", "a=\r"},
        {"Leerzeilen UTF-16", "\r\n", true},
        // A rank's key many times over: the save of a 3 × 3 result removes the copies.
        {"date2= doppelt", "date2=\r\n", false,
         "[Best3x3]\r\nname1=X\r\nname2=Y\r\ndate2=Montag\r\nmoves2=5\r\n", 3},
    };
    // The largest leaves room for the result saved, which must not take the file beyond 1 MiB.
    const qint64 groessen[] = {64 << 10, 256 << 10, Plattform::MaxDateiGroesse - 4096};
    std::printf("%-20s %8s %7s %7s %7s %7s %7s %8s %7s\n", "Form", "MiB", "lesen", "suchen",
                "löschen", "schreib", "Sieg", "Spitze", "×Datei");
    std::printf("%-20s %8s %7s %7s %7s %7s %7s %8s\n", "", "", "s", "s", "s", "s", "s", "MiB");
    std::fflush(stdout);
    for (const TForm& form : formen) {
        for (const qint64 groesse : groessen) {
            const QByteArray inhalt = Datei(form, groesse);
            QFile datei(Plattform::AlsText(pfad));
            if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
                return 1;
            datei.close();
            const pid_t kind = fork();
            if (kind == 0) {
                Miss(pfad, inhalt, form);
                _exit(0);
            }
            int status = 0;
            waitpid(kind, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                std::fprintf(stderr, "%s, %lld Bytes: abgebrochen\n", form.Name,
                             static_cast<long long>(groesse));
        }
    }
    std::filesystem::remove(pfad);
    return 0;
}
