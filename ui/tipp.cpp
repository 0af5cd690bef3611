// ui/tipp.cpp – the hint: solver, slicing timer, the position waiting for it and its busy state.
#include "ui/tipp.h"

#include <QTimer>

TTipp::TTipp(const TSpiel& spiel, QObject* eltern)
    : QObject(eltern), Spiel(spiel), Takt(new QTimer(this)) {
    connect(Takt, &QTimer::timeout, this, &TTipp::RechneWeiter);
}

bool TTipp::Moeglich() const {
    return !Spiel.Umkehrmodus && Spiel.Laeuft();
}

void TTipp::Frage() {
    if (!Moeglich())
        return;
    if (!TLoeser::Gewinnbar(Spiel.Spielfeld, Spiel.Feldgroesse)) {
        emit NichtZuGewinnen();
        return;
    }
    if (Rechner.Bereit(Spiel.Feldgroesse)) {
        Antworte();
        return;
    }
    // The table is built in slices of a few milliseconds, so the window keeps drawing and
    // taking input; the hint follows once it is ready, if the position is still the same.
    SetzeWartend(Jetzt());
    Takt->start(0);
}

void TTipp::RechneWeiter() {
    // A move, a new game or another board size makes the waiting hint void; the table keeps
    // what it has and goes on with the next hint.
    if (!Wartet || *Wartet != Jetzt() || !Moeglich()) {
        Takt->stop();
        SetzeWartend(std::nullopt);
        return;
    }
    if (!Rechner.Weiterrechnen(Spiel.Feldgroesse, std::chrono::milliseconds(4)))
        return;
    Takt->stop();
    SetzeWartend(std::nullopt);
    Antworte();
}

void TTipp::Antworte() {
    const TLoesung loesung = Rechner.Frage(Spiel.Spielfeld, Spiel.Feldgroesse);
    // The solution position of reverse play is a win the game has not noticed: no move to show.
    if (loesung.Zuege == 0)
        return;
    emit TippBereit(loesung.X, loesung.Y, loesung.Zuege);
}

void TTipp::SetzeWartend(std::optional<TStellung> stellung) {
    const bool vorher = Beschaeftigt();
    Wartet = stellung;
    if (Beschaeftigt() != vorher)
        emit BeschaeftigtGeaendert(Beschaeftigt());
}
