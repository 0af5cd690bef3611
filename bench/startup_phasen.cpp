// bench/startup_phasen.cpp – zellorin's start-up step by step, until the main window's first
// picture.
//
// Runs the start-up of ui/main.cpp with a checkpoint after each step, ends the process as soon
// as the main window has been exposed and painted, and prints one line per step: its name, the
// milliseconds it took and the milliseconds since the start. bench/startup.py --phasen runs it
// under Xvfb and prints the medians. With "--seit <ns>", the CLOCK_MONOTONIC time at which the
// caller forked, the first line is the time from the fork to main(): loading and relocating the
// libraries and the static initialisers. It ends with _exit, so that a run under
// `valgrind --tool=callgrind` counts the instructions of the start-up and nothing after it.
#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/haupt.h"
#include "ui/spielregel.h"
#include "ui/uebersetzung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

std::int64_t MonotonNs() {
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC, &jetzt);
    return std::int64_t{jetzt.tv_sec} * 1'000'000'000 + jetzt.tv_nsec;
}

// Prints each step as "name <tab> ms of the step <tab> ms since the first checkpoint".
class TUhr {
public:
    explicit TUhr(std::int64_t start) : Start(start), Letzte(start) {}

    void Punkt(const char* schritt) {
        const std::int64_t jetzt = MonotonNs();
        std::printf("%s\t%.3f\t%.3f\n", schritt, static_cast<double>(jetzt - Letzte) / 1e6,
                    static_cast<double>(jetzt - Start) / 1e6);
        Letzte = jetzt;
    }

private:
    const std::int64_t Start;
    std::int64_t Letzte;
};

// Notes the first expose of the main window, and once it has been painted, ends the process.
class TErstesBild : public QObject {
public:
    explicit TErstesBild(TUhr& uhr) : Uhr(uhr) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (event->type() == QEvent::Expose && !Gesehen &&
            static_cast<QWindow*>(objekt)->isExposed()) {
            Gesehen = true;
            Uhr.Punkt("bis sichtbar (Expose)");
            // The expose is painted before the event loop turns to the next posted event.
            QTimer::singleShot(0, [this] {
                Uhr.Punkt("erstes Bild gemalt");
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    TUhr& Uhr;
    bool Gesehen = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const std::int64_t mainStart = MonotonNs();
    std::int64_t start = mainStart;
    if (argc > 2 && std::strcmp(argv[1], "--seit") == 0)
        start = std::strtoll(argv[2], nullptr, 10);
    TUhr uhr(start);
    if (start != mainStart)
        uhr.Punkt("Prozessstart bis main");

    // The same steps as ui/main.cpp.
    QApplication app(argc, argv);
    uhr.Punkt("QApplication");
    QApplication::setApplicationName(QStringLiteral("Zellorin"));
    InstalliereDeutscheTexte(app);
    uhr.Punkt("Qt-Texte deutsch");

    THauptForm haupt;
    uhr.Punkt("THauptForm");
    auto* ueber = new TUeberForm(&haupt);
    uhr.Punkt("TUeberForm");
    auto* spielregel = new TSpielregelForm(&haupt);
    uhr.Punkt("TSpielregelForm");
    auto* best = new TBestlistForm(haupt.Bestenliste, haupt.Regional, &haupt);
    uhr.Punkt("TBestlistForm");
    auto* eintrag = new TBestlistenEintragForm(&haupt);
    uhr.Punkt("TBestlistenEintragForm");
    haupt.SetzeDialoge(ueber, spielregel, best, eintrag);

    TErstesBild erstesBild(uhr);
    haupt.winId(); // the native window, so that its events can be watched from the start
    haupt.windowHandle()->installEventFilter(&erstesBild);
    uhr.Punkt("Fenster angelegt");
    haupt.show();
    uhr.Punkt("show()");
    return app.exec();
}
