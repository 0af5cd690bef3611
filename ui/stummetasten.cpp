// ui/stummetasten.cpp – keys whose command cannot run now say why.
#include "ui/stummetasten.h"

#include "core/spiel.h"
#include "ui/ansage.h"
#include "ui/menue.h"
#include "ui/spielfeld.h"

#include <QAction>
#include <QKeyEvent>

// Keeps references to the menu, the game and the board, so all three must outlive the filter;
// gesperrt is asked anew on each silenced key.
TStummeTasten::TStummeTasten(const TMenue& menue, const TSpiel& spiel, TSpielfeld& brett,
                             std::function<bool()> gesperrt, QObject* eltern)
    : QObject(eltern), Menue(menue), Spiel(spiel), Brett(brett), Gesperrt(std::move(gesperrt)) {}

// A key is silenced only when it is a shortcut of a disabled action: the undo key whenever undo is
// disabled, the Tipp key only outside Umkehrmodus and once the game no longer runs.
bool TStummeTasten::IstStumm(const QKeyEvent& taste) const {
    const QKeySequence gedrueckt(taste.keyCombination());
    auto istTaste = [&](const QAction* aktion) {
        return !aktion->isEnabled() && aktion->shortcuts().contains(gedrueckt);
    };
    return istTaste(Menue.MMZugZurueck) ||
           (istTaste(Menue.MMTipp) && !Spiel.Umkehrmodus && Spiel.Stand() != TSpielstand::Laeuft);
}

bool TStummeTasten::eventFilter(QObject* objekt, QEvent* event) {
    const auto typ = event->type();
    if ((typ != QEvent::ShortcutOverride && typ != QEvent::KeyPress) ||
        !IstStumm(*static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(objekt, event);
    // Taken from the shortcuts here, so that the key press below reaches the window.
    if (typ == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // While a dialog's result is pending, the key press goes on unanswered, although its shortcut
    // override was already taken above.
    if (Gesperrt())
        return QObject::eventFilter(objekt, event);
    const QKeySequence gedrueckt(static_cast<QKeyEvent*>(event)->keyCombination());
    // IstStumm has held, so any key other than undo's is Tipp's and gets the game-over text.
    Brett.Melde(Menue.MMZugZurueck->shortcuts().contains(gedrueckt) ? NichtsZurueckAnsage()
                                                                    : SpielVorbeiAnsage());
    return true;
}
