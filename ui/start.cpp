// ui/start.cpp – the program's start-up: the application, the five windows, the event loop.
#include "ui/start.h"

#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/haupt.h"
#include "ui/spielregel.h"
#include "ui/uebersetzung.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// While the event loop runs: the pipe the signal handler writes to, and the main window whose
// settings are written should the program be ended by exit() (Qt does that when the connection
// to the display breaks). Both are reset when the loop ends.
int SignalRohr = -1;
THauptForm* Laufend = nullptr;

void BeiSignal(int) {
    const char zeichen = 0;
    [[maybe_unused]] const auto n = ::write(SignalRohr, &zeichen, 1);
}

void BeimExit() {
    if (Laufend)
        Laufend->FormClose();
}

// The end of the session (SIGTERM, SIGHUP, SIGINT, logout, the display gone) writes the
// settings as closing the window does.
QSocketNotifier* SchreibeBeimSitzungsende(QApplication& app, THauptForm& haupt, int (&rohr)[2]) {
    QSocketNotifier* melder = nullptr;
    if (::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) == 0) {
        SignalRohr = rohr[1];
        melder = new QSocketNotifier(rohr[0], QSocketNotifier::Read, &haupt);
        QObject::connect(melder, &QSocketNotifier::activated, &haupt, [leser = rohr[0]] {
            char zeichen = 0;
            while (::read(leser, &zeichen, 1) > 0) {
            }
            QApplication::closeAllWindows();
        });
        struct sigaction aktion {};
        aktion.sa_handler = BeiSignal;
        sigemptyset(&aktion.sa_mask);
        aktion.sa_flags = SA_RESTART;
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(signal, &aktion, nullptr);
    }
    const auto schreibe = [&haupt] { haupt.FormClose(); };
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &haupt, schreibe);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &haupt, schreibe);
    Laufend = &haupt;
    static const bool registriert = std::atexit(BeimExit) == 0;
    Q_UNUSED(registriert);
    return melder;
}

void BeendeSitzungsende(QSocketNotifier* melder, int (&rohr)[2]) {
    delete melder;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, SIG_DFL);
    Laufend = nullptr;
    SignalRohr = -1;
    for (int& fd : rohr)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
}

} // namespace

int StarteZellorin(int argc, char** argv, TStartBeobachter* beobachter) {
    const auto schritt = [beobachter](const char* name) {
        if (beobachter)
            beobachter->Schritt(name);
    };

    QApplication app(argc, argv);
    schritt("QApplication");
    QApplication::setApplicationName(QStringLiteral("Zellorin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zellorin.zellorin"));
    InstalliereDeutscheTexte(app);
    schritt("Qt-Texte deutsch");

    // All windows live until the end; the dialogs belong to the main window.
    THauptForm haupt;
    schritt("THauptForm");
    auto* ueber = new TUeberForm(&haupt);
    schritt("TUeberForm");
    auto* spielregel = new TSpielregelForm(&haupt);
    schritt("TSpielregelForm");
    auto* best = new TBestlistForm(haupt.Bestenliste, haupt.Regional, &haupt);
    schritt("TBestlistForm");
    auto* eintrag = new TBestlistenEintragForm(&haupt);
    schritt("TBestlistenEintragForm");
    haupt.SetzeDialoge(ueber, spielregel, best, eintrag);

    if (beobachter) {
        haupt.winId(); // the native window, so that its events can be watched from the start
        beobachter->VorDemZeigen(*haupt.windowHandle());
        schritt("Fenster angelegt");
    }
    haupt.show();
    schritt("show()");
    int rohr[2] = {-1, -1};
    QSocketNotifier* melder = SchreibeBeimSitzungsende(app, haupt, rohr);
    const int ergebnis = app.exec();
    BeendeSitzungsende(melder, rohr);
    return ergebnis;
}
