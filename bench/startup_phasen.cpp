// bench/startup_phasen.cpp – zellorin's start-up step by step, until the main window's first
// picture.
//
// Runs the program's own start-up (StarteZellorin, ui/start.h) with a checkpoint after each
// step, ends the process as soon as the main window has been exposed and painted, and prints one
// line per step: its name, the milliseconds it took and the milliseconds since the start.
// bench/startup.py --phasen runs it under Xvfb and prints the medians. With "--seit <ns>", the
// CLOCK_MONOTONIC time at which the caller forked, the first line is the time from the fork to
// main(): loading and relocating the libraries and the static initialisers. It ends with _exit, so
// that a run under `valgrind --tool=callgrind` counts the instructions of the start-up and nothing
// after it.
#include "ui/start.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

std::int64_t MonotonNs() {
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC, &jetzt);
    return std::int64_t{jetzt.tv_sec} * 1'000'000'000 + jetzt.tv_nsec;
}

// Prints each step as "name <tab> ms of the step <tab> ms since the first checkpoint"; once
// the main window has been exposed and painted, ends the process.
class TUhr : public QObject, public TStartBeobachter {
public:
    explicit TUhr(std::int64_t start) : Start(start), Letzte(start) {}

    void Schritt(const char* name) override {
        const std::int64_t jetzt = MonotonNs();
        std::printf("%s\t%.3f\t%.3f\n", name, static_cast<double>(jetzt - Letzte) / 1e6,
                    static_cast<double>(jetzt - Start) / 1e6);
        Letzte = jetzt;
    }

    void VorDemZeigen(QWindow& fenster) override { fenster.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (event->type() == QEvent::Expose && !Gesehen &&
            static_cast<QWindow*>(objekt)->isExposed()) {
            Gesehen = true;
            Schritt("bis sichtbar (Expose)");
            // The expose is painted before the event loop turns to the next posted event.
            QTimer::singleShot(0, [this] {
                Schritt("erstes Bild gemalt");
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    const std::int64_t Start;
    std::int64_t Letzte;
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
        uhr.Schritt("Prozessstart bis main");
    return StarteZellorin(argc, argv, &uhr);
}
