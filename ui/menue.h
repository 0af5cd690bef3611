// ui/menue.h – the main window's menu bar, built from one table: its menus, items and keys.
#pragma once

class QAction;
class QActionGroup;
class QMenuBar;

// The items of the menu bar, named as their object names. The size items are one exclusive
// radio group; nothing is connected: the window connects the items to its commands.
struct TMenue {
    QAction* MMNeuesSpiel = nullptr;
    QAction* MMZugZurueck = nullptr;
    QAction* MMTipp = nullptr;
    QAction* MMStand = nullptr; // says the game's state (S)
    QAction* MMZeile = nullptr; // reads the cursor's row (Z)
    QAction* MMBestenlisteAnsehen = nullptr;
    QAction* MMBeenden = nullptr;
    QAction* MMdreiMalDrei = nullptr;
    QAction* MMViermalVier = nullptr;
    QAction* MMFuenfMalFuenf = nullptr;
    QAction* MMAnzZuegeAnzeigen = nullptr;
    QAction* MMNurLoesbare = nullptr;
    QAction* MMSpielregeln = nullptr;
    QAction* MMUeber = nullptr;
    QActionGroup* Groessen = nullptr;

    // The item choosing board size n (3, 4 or 5; others give 3 × 3).
    QAction* Groesse(int n) const;
};

// Fills the menu bar with the menus and items in their order, with their shortcuts. A screen
// reader hears each menu's name with its first item, each item with its key and, where it has
// one, its state; the arrows reach unavailable items too.
TMenue BaueMenue(QMenuBar* leiste);
