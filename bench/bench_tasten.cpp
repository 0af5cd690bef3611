// bench/bench_tasten.cpp – the program's own work per key: an arrow, and Space on a cross.
//
// The part of a screen reader's wait that is this program's: the key's handling, what it
// queues, the repaint and the accessibility events it raises, in-process, with an update
// handler taking the events where Qt's bridge to the screen reader would send them on. Prints
// median and 90th percentile in microseconds. Run under X (xvfb-run -a env QT_QPA_PLATFORM=xcb):
// the offscreen platform has no accessibility. The first argument sets the keys of each kind
// (default 2000).
#include "ui/haupt.h"
#include "ui/spielfeld.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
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
    QAccessible::installUpdateHandler(NimmEreignis);
    QAccessible::setActive(true);
    if (!QAccessible::isActive())
        std::fprintf(stderr, "Ohne Zugänglichkeit (Plattform %s): unter X messen, z. B. "
                             "xvfb-run -a env QT_QPA_PLATFORM=xcb\n",
                     qPrintable(QGuiApplication::platformName()));

    // An arrow back and forth between two cells in the board's middle.
    haupt.PHintergrund->SetzeCursor(1, 2, true);
    std::vector<double> pfeile;
    for (int i = 0; i < runden; ++i)
        pfeile.push_back(Miss(*haupt.PHintergrund, i % 2 ? Qt::Key_Left : Qt::Key_Right));
    const int proPfeil = Ereignisse / runden;

    // Space on a cross that does not end the game, the move taken back unmeasured.
    haupt.Spiel.SetzeWert(2, 2, Kreuz);
    haupt.ZeichneSpielfeld();
    haupt.PHintergrund->SetzeCursor(2, 2, true);
    std::vector<double> zuege;
    Ereignisse = 0;
    for (int i = 0; i < runden; ++i) {
        zuege.push_back(Miss(*haupt.PHintergrund, Qt::Key_Space));
        haupt.MMZugZurueck->trigger();
        QCoreApplication::processEvents();
    }
    const TWerte p = Auswerten(pfeile), z = Auswerten(zuege);
    std::printf("Plattform %s, %d Tasten je Art\n", qPrintable(QGuiApplication::platformName()),
                runden);
    std::printf("Pfeiltaste:        Median %7.1f µs, p90 %7.1f µs, %d Ereignisse je Taste\n",
                p.Median, p.P90, proPfeil);
    std::printf("Leertaste (Zug):   Median %7.1f µs, p90 %7.1f µs\n", z.Median, z.P90);
    QAccessible::installUpdateHandler(nullptr);
    return 0;
}
