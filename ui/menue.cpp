// ui/menue.cpp – the menu table of the main window and the menu bar built from it.
#include "ui/menue.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenuBar>

namespace {

// One row of the menu bar: a menu, a separator (no text) or an item of the menu above it.
struct TMenuEintrag {
    const char* Name; // the object name
    const char* Text = nullptr;
    QAction* TMenue::*Aktion = nullptr;
    QKeySequence::StandardKey Taste = QKeySequence::UnknownKey;
    QKeyCombination Ersatz = {}; // the key where the platform names none for Taste
    bool Haken = false;          // a check item
    int Groesse = 0;             // a radio item choosing this board size
    bool Menue = false;
};

// The menu bar in its order. A shortcut is shown beside its item in the words of Qt's
// catalogue ("Strg+N"); a disabled item's shortcut does nothing.
const TMenuEintrag Eintraege[] = {
    {.Name = "mmSpiel", .Text = "&Spiel", .Menue = true},
    {.Name = "MMNeuesSpiel",
     .Text = "&Neues Spiel",
     .Aktion = &TMenue::MMNeuesSpiel,
     .Taste = QKeySequence::New},
    {.Name = "MMZugZurueck",
     .Text = "&Zug zurück nehmen",
     .Aktion = &TMenue::MMZugZurueck,
     .Taste = QKeySequence::Undo},
    // H for a hint, as desktop games have it.
    {.Name = "MMTipp",
     .Text = "&Tipp",
     .Aktion = &TMenue::MMTipp,
     .Ersatz = QKeyCombination(Qt::Key_H)},
    // Plain letters, which the screen reader Orca leaves to the program (its own commands hold
    // the Orca key or use the number pad): S for the state, Z for the row.
    {.Name = "MMStand",
     .Text = "&Stand vorlesen",
     .Aktion = &TMenue::MMStand,
     .Ersatz = QKeyCombination(Qt::Key_S)},
    {.Name = "MMZeile",
     .Text = "Zeil&e vorlesen",
     .Aktion = &TMenue::MMZeile,
     .Ersatz = QKeyCombination(Qt::Key_Z)},
    {.Name = "MMBestenlisteAnsehen",
     .Text = "&Bestenliste ansehen...",
     .Aktion = &TMenue::MMBestenlisteAnsehen},
    {.Name = "N1"},
    // Some platforms (offscreen) name no key for Quit.
    {.Name = "MMBeenden",
     .Text = "&Programm beenden",
     .Aktion = &TMenue::MMBeenden,
     .Taste = QKeySequence::Quit,
     .Ersatz = Qt::CTRL | Qt::Key_Q},
    {.Name = "MMOptionen", .Text = "&Optionen", .Menue = true},
    {.Name = "MMdreiMalDrei", .Text = "&3x3", .Aktion = &TMenue::MMdreiMalDrei, .Groesse = 3},
    {.Name = "MMViermalVier", .Text = "&4x4", .Aktion = &TMenue::MMViermalVier, .Groesse = 4},
    {.Name = "MMFuenfMalFuenf", .Text = "&5x5", .Aktion = &TMenue::MMFuenfMalFuenf, .Groesse = 5},
    {.Name = "N3"},
    {.Name = "MMAnzZuegeAnzeigen",
     .Text = "&Anzahl Züge anzeigen",
     .Aktion = &TMenue::MMAnzZuegeAnzeigen,
     .Haken = true},
    {.Name = "MMNurLoesbare",
     .Text = "Nur &lösbare Spiele",
     .Aktion = &TMenue::MMNurLoesbare,
     .Haken = true},
    {.Name = "MMHilfe", .Text = "&Hilfe", .Menue = true},
    {.Name = "MMSpielregeln",
     .Text = "Spiel&regeln...",
     .Aktion = &TMenue::MMSpielregeln,
     .Taste = QKeySequence::HelpContents},
    {.Name = "MMUeber", .Text = "Ü&ber...", .Aktion = &TMenue::MMUeber},
};

} // namespace

QAction* TMenue::Groesse(int n) const {
    return n == 5 ? MMFuenfMalFuenf : n == 4 ? MMViermalVier : MMdreiMalDrei;
}

TMenue BaueMenue(QMenuBar* leiste) {
    TMenue menue;
    leiste->setObjectName(QStringLiteral("MainMenu"));
    leiste->setNativeMenuBar(false); // inside the window everywhere, so the client sizes hold
    menue.Groessen = new QActionGroup(leiste);
    menue.Groessen->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    QMenu* oben = nullptr;
    for (const TMenuEintrag& eintrag : Eintraege) {
        const QString name = QString::fromLatin1(eintrag.Name);
        if (eintrag.Menue) {
            oben = leiste->addMenu(QString::fromUtf8(eintrag.Text));
            oben->setObjectName(name);
            continue;
        }
        if (!eintrag.Text) {
            oben->addSeparator()->setObjectName(name);
            continue;
        }
        auto* aktion = new QAction(QString::fromUtf8(eintrag.Text), oben);
        aktion->setObjectName(name);
        QList<QKeySequence> tasten = QKeySequence::keyBindings(eintrag.Taste);
        if (tasten.isEmpty() && eintrag.Ersatz != QKeyCombination())
            tasten = {QKeySequence(eintrag.Ersatz)};
        aktion->setShortcuts(tasten); // before the item joins its menu: laid out once
        aktion->setCheckable(eintrag.Haken || eintrag.Groesse);
        if (eintrag.Groesse)
            aktion->setActionGroup(menue.Groessen);
        oben->addAction(aktion);
        menue.*eintrag.Aktion = aktion;
    }
    return menue;
}
