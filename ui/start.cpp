// ui/start.cpp – the program's start-up: the application, the five windows, the event loop.
#include "ui/start.h"

#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/haupt.h"
#include "ui/spielregel.h"
#include "ui/uebersetzung.h"

#include <QApplication>

int StarteZellorin(int argc, char** argv, TStartBeobachter* beobachter) {
    const auto schritt = [beobachter](const char* name) {
        if (beobachter)
            beobachter->Schritt(name);
    };

    QApplication app(argc, argv);
    schritt("QApplication");
    QApplication::setApplicationName(QStringLiteral("Zellorin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zellorin.Zellorin"));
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
    return app.exec();
}
