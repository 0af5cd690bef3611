// bench/bare_window.cpp – a bare Qt window of Zellorin's size, the yardstick for its start-up.
#include "nacktes_fenster.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TNacktesFenster fenster;
    fenster.show();
    return app.exec();
}
