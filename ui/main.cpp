// ui/main.cpp – program entry: the application, the five windows, the event loop.
#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/haupt.h"
#include "ui/spielregel.h"
#include "ui/uebersetzung.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zellorin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zellorin.Zellorin"));
    InstalliereDeutscheTexte(app);

    // All windows live until the end; the dialogs belong to the main window.
    THauptForm haupt;
    auto* ueber = new TUeberForm(&haupt);
    auto* spielregel = new TSpielregelForm(&haupt);
    auto* best = new TBestlistForm(haupt.Bestenliste, haupt.Regional, &haupt);
    auto* eintrag = new TBestlistenEintragForm(&haupt);
    haupt.SetzeDialoge(ueber, spielregel, best, eintrag);

    haupt.show();
    return app.exec();
}
