// ui/stummetasten.h – keys whose command cannot run now (undo without a move, Tipp after the
// end): instead of passing unheard, they say why.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class TSpiel;
class TSpielfeld;
struct TMenue;

// An event filter on the main window: a disabled command's key would otherwise be swallowed by
// Qt's shortcut handling; it is taken and answered through the board's announcement.
class TStummeTasten : public QObject {
public:
    TStummeTasten(const TMenue& menue, const TSpiel& spiel, TSpielfeld& brett,
                  std::function<bool()> gesperrt, QObject* eltern);

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    bool IstStumm(const QKeyEvent& taste) const;

    const TMenue& Menue;
    const TSpiel& Spiel;
    TSpielfeld& Brett;
    std::function<bool()> Gesperrt; // a dialog's result still pending: nothing is said
};
