// ui/uebersetzung.cpp – installs Qt's German catalogue from the compiled-in resources.
#include "ui/uebersetzung.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstalliereDeutscheTexte(QCoreApplication& app) {
    auto* uebersetzer = new QTranslator(&app);
    if (!uebersetzer->load(QStringLiteral(":/i18n/qtbase_de.qm")) ||
        !QCoreApplication::installTranslator(uebersetzer)) {
        delete uebersetzer;
        return false;
    }
    return true;
}
