// ui/start.h – the program's start-up: the application, the five windows, the event loop.
#pragma once

class QWindow;

// Watches the start-up step by step (the start-up benchmark); the program runs without one.
class TStartBeobachter {
public:
    virtual ~TStartBeobachter() = default;
    // After each step, with its name.
    virtual void Schritt(const char* name) = 0;
    // With the main window's native window, created for it, just before the window is shown.
    virtual void VorDemZeigen(QWindow& fenster) = 0;
};

// Creates the application and the windows, shows the main window and runs the event loop until
// the program ends; returns its exit code. `beobachter`, when given, hears of every step.
int StarteZellorin(int argc, char** argv, TStartBeobachter* beobachter = nullptr);
