// bench/nacktes_fenster.cpp – the yardstick window for the start-up benchmarks.
#include "nacktes_fenster.h"

#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

// Builds only plain Qt widgets, with no images and no settings file, so its start-up time is the
// baseline that bench_hauptfenster divides by.
TNacktesFenster::TNacktesFenster() {
    setWindowTitle(QStringLiteral("Zellorin"));
    auto* feld = new QFrame(this);
    feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    feld->setFixedSize(245, 245);
    setCentralWidget(feld);
    // All 25 buttons are created but only the 3 × 3 corner is shown. Cell (x, y) starts at 5 +
    // 80·(x − 1), so x = 3 spans 165 to 240, inside the 245-pixel panel.
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) {
            auto* knopf = new QToolButton(feld);
            knopf->setFocusPolicy(Qt::NoFocus);
            knopf->setGeometry(5 + 80 * (x - 1), 5 + 80 * (y - 1), 75, 75);
            knopf->setVisible(x <= 3 && y <= 3);
        }

    QMenuBar* leiste = menuBar();
    // Keeps the menu bar inside the window even where the platform offers a global menu, so the
    // bar counts towards the window's size.
    leiste->setNativeMenuBar(false);
    QMenu* spiel = leiste->addMenu(QStringLiteral("&Spiel"));
    spiel->addAction(QStringLiteral("&Neues Spiel"));
    spiel->addAction(QStringLiteral("&Zug zurück nehmen"))->setEnabled(false);
    spiel->addAction(QStringLiteral("&Tipp"));
    spiel->addAction(QStringLiteral("&Bestenliste ansehen..."))->setEnabled(false);
    spiel->addSeparator();
    spiel->addAction(QStringLiteral("&Programm beenden"));
    QMenu* optionen = leiste->addMenu(QStringLiteral("&Optionen"));
    for (const char* text : {"&3x3", "&4x4", "&5x5"})
        optionen->addAction(QString::fromUtf8(text))->setCheckable(true);
    optionen->addSeparator();
    optionen->addAction(QStringLiteral("&Anzahl Züge anzeigen"))->setCheckable(true);
    optionen->addAction(QStringLiteral("Nur &lösbare Spiele"))->setCheckable(true);
    QMenu* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(QStringLiteral("Spiel&regeln..."));
    hilfe->addAction(QStringLiteral("Ü&ber..."));

    // Fixing the size and activating the layout now settles rect() before centring. Without this,
    // the move would use a provisional size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    if (QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
}
