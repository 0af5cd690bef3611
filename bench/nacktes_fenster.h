// bench/nacktes_fenster.h – the yardstick: a bare main window of Zellorin's size and parts.
#pragma once

#include <QMainWindow>

// A plain QMainWindow with a menu bar of three menus and a 245 × 245 panel holding 25 tool
// buttons (the 3 × 3 of them in view), centred on the screen; no images, no settings file.
class TNacktesFenster : public QMainWindow {
public:
    TNacktesFenster();
};
