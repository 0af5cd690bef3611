// ui/tipp.h – the hint: asks the solver for the current position, building its table in slices.
#pragma once

#include "core/loeser.h"
#include "core/spiel.h"

#include <QObject>
#include <optional>

class QTimer;

// Answers Frage for the game's position as TippBereit (the cell to play and the moves left)
// or NichtZuGewinnen. The first hint on a board size waits for the solver's table, which is
// built in slices of a few milliseconds between the window's events; while it is, the hint is
// busy (Beschaeftigt). A move, a new game or another size meanwhile makes the waiting hint void.
class TTipp : public QObject {
    Q_OBJECT

public:
    TTipp(const TSpiel& spiel, QObject* eltern);

    // A hint is possible while a game runs in normal play.
    bool Moeglich() const;
    // Asks for a hint on the position on the board now; nothing when none is possible.
    void Frage();
    bool Beschaeftigt() const { return Wartet.has_value(); }

    TLoeser& Loeser() { return Rechner; }

signals:
    void TippBereit(int x, int y, int zuege);
    void NichtZuGewinnen();
    void BeschaeftigtGeaendert(bool beschaeftigt);

private:
    struct TStellung {
        int Groesse = 0;
        TFeld Feld{};
        friend bool operator==(const TStellung&, const TStellung&) = default;
    };
    TStellung Jetzt() const { return {Spiel.Feldgroesse, Spiel.Spielfeld}; }
    // Builds on the solver's table for one slice; answers the waiting hint once it is ready.
    void RechneWeiter();
    void Antworte();
    void SetzeWartend(std::optional<TStellung> stellung);

    const TSpiel& Spiel;
    TLoeser Rechner; // its tables are built on the first hint of each board size
    QTimer* Takt = nullptr;
    std::optional<TStellung> Wartet; // the position a hint waits for the table for
};
