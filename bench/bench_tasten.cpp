// bench/bench_tasten.cpp – the program's own work per key: an arrow, and Space on a cross.
//
// The part of a screen reader's wait that is this program's: the key's handling, what it
// queues, the repaint and the accessibility events it raises, in-process, with an update
// handler taking the events where Qt's bridge to the screen reader would send them on. Prints
// median and 90th percentile in microseconds. Run under X (xvfb-run -a env QT_QPA_PLATFORM=xcb):
// the offscreen platform has no accessibility. The first argument sets the keys of each kind
// (default 2000).
#include "ui/haupt.h"
#include "ui/menue.h"
#include "ui/spielfeld.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int Ereignisse = 0;

// Stands in for Qt's bridge: the interface and the name a screen reader asks for first.
void NimmEreignis(QAccessibleEvent* event) {
    ++Ereignisse;
    if (QAccessibleInterface* zugang = event->accessibleInterface())
        (void)zugang->text(QAccessible::Name);
}

struct TWerte {
    double Median, P90;
};

TWerte Auswerten(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return {werte[werte.size() / 2], werte[std::min(werte.size() - 1, werte.size() * 9 / 10)]};
}

// One key on the cursor's cell, until everything it queued and its repaint have run. (Keys go
// to the cell itself: without a window manager the window need not become active.)
double Miss(const TSpielfeld& feld, Qt::Key taste) {
    QWidget* zelle = static_cast<QWidget*>(feld.Knopf(feld.Cursor().X, feld.Cursor().Y));
    QElapsedTimer uhr;
    uhr.start();
    QTest::keyClick(zelle, taste);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return static_cast<double>(uhr.nsecsElapsed()) / 1e3;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QTemporaryDir ordner;
    THauptOptionen optionen;
    optionen.IniDatei = ordner.filePath(QStringLiteral("Zellorin.ini"));
    optionen.Startwert = 4711;
    THauptForm haupt(optionen);
    haupt.show();
    if (!QTest::qWaitForWindowExposed(&haupt)) {
        std::fprintf(stderr, "Fenster nicht sichtbar geworden\n");
        return 1;
    }
    // Active as under a window manager: the focus moves, as it does for a player.
    haupt.windowHandle()->requestActivate();
    if (!QTest::qWaitForWindowActive(&haupt))
        std::fprintf(stderr, "Fenster nicht aktiv: die Fokusereignisse fehlen\n");
    struct TReihe {
        TWerte Pfeil, Zug;
        int EreignissseJePfeil;
    };
    const auto messeReihe = [&] {
        // An arrow back and forth between two cells in the board's middle.
        haupt.PHintergrund->SetzeCursor(1, 2, true);
        Ereignisse = 0;
        std::vector<double> pfeile;
        for (int i = 0; i < runden; ++i)
            pfeile.push_back(Miss(*haupt.PHintergrund, i % 2 ? Qt::Key_Left : Qt::Key_Right));
        const int proPfeil = Ereignisse / runden;
        // Space on a cross that does not end the game, the move taken back unmeasured.
        haupt.Spiel.SetzeWert(2, 2, Kreuz);
        haupt.PHintergrund->ZeichneSpielfeld();
        haupt.PHintergrund->SetzeCursor(2, 2, true);
        std::vector<double> zuege;
        for (int i = 0; i < runden; ++i) {
            zuege.push_back(Miss(*haupt.PHintergrund, Qt::Key_Space));
            haupt.Menue().MMZugZurueck->trigger();
            QCoreApplication::processEvents();
        }
        return TReihe{Auswerten(pfeile), Auswerten(zuege), proPfeil};
    };
    const auto druckeReihe = [](const char* was, const TReihe& reihe) {
        std::printf("%s\n  Pfeiltaste:      Median %7.1f µs, p90 %7.1f µs\n"
                    "  Leertaste (Zug): Median %7.1f µs, p90 %7.1f µs\n",
                    was, reihe.Pfeil.Median, reihe.Pfeil.P90, reihe.Zug.Median, reihe.Zug.P90);
    };

    std::printf("Plattform %s, %d Tasten je Art\n", qPrintable(QGuiApplication::platformName()),
                runden);
    // With Qt's bridge to the accessibility bus, where there is one (a desktop session with
    // at-spi; QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1): its events go out over D-Bus.
    if (QAccessible::isActive())
        druckeReihe("mit Qts Brücke zum Zugänglichkeitsbus:", messeReihe());
    else
        std::printf("(kein Zugänglichkeitsbus: ohne Qts Brücke)\n");
    // The program's own work alone: the events are made and taken here instead of sent.
    QAccessible::installUpdateHandler(NimmEreignis);
    QAccessible::setActive(true);
    const TReihe eigene = messeReihe();
    druckeReihe("eigene Arbeit, die Ereignisse gemacht, aber nicht gesendet:", eigene);
    std::printf("  %d Zugänglichkeitsereignisse je Pfeiltaste\n", eigene.EreignissseJePfeil);
    QAccessible::installUpdateHandler(nullptr);
    return 0;
}
