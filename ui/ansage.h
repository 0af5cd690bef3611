// ui/ansage.h – spoken messages: what a screen reader says after a command, with nothing drawn.
#pragma once

#include "core/spiel.h"

#include <QList>
#include <QPoint>
#include <QWidget>

// The texts a screen reader hears, made from the facts of the game alone.

// A cell by its place, row first as a player reads the board: "Zeile 2, Spalte 3".
QString ZellOrt(int x, int y);
// What a move changed, the counts last: the played cell's new content, the cells that now hold a
// cross, those now empty (each in reading order) and the crosses and moves after it: "leer.
// Jetzt Kreuz: Zeile 1, Spalte 2 und Zeile 2, Spalte 1. Jetzt leer: Zeile 2, Spalte 3. 4
// Kreuze, 1 Zug."
QString ZugFolgenAnsage(Feldwert gespielt, const QList<QPoint>& jetztKreuz,
                        const QList<QPoint>& jetztLeer, int kreuze, int zuege);
// The game's state on demand: "3 x 3, 4 Kreuze, 2 Züge".
QString StandAnsage(int n, int kreuze, int zuege);
// One row of the board, its cells from left to right: "Zeile 2: Kreuz, leer, Kreuz".
QString ZeilenAnsage(int y, const QList<Feldwert>& werte);
// The next move of a shortest win: "Tipp: Zeile 3, Spalte 2, noch 5 Züge".
QString TippAnsage(int x, int y, int zuege);
// Tipp after the end of a game.
QString SpielVorbeiAnsage();
// Undo with no move to take back.
QString NichtsZurueckAnsage();
// An arrow against the board's edge.
QString RandAnsage();
// An option switched: "Nur lösbare Spiele an", "Anzahl Züge anzeigen aus".
QString OptionAnsage(const QString& option, bool an);
// One entry of the highscore list, its board size first: "3 x 3, 1. Anna, 8 Züge, 14.12.26
// 12:45", "3 x 3, 2. kein Eintrag" (an entry without moves).
QString BestenlistenZeile(int n, int rang, const QString& name, const QString& zuege,
                          const QString& datum);
// After a game won with the help of Tipp.
QString TippGewinnAnsage();

// The notification inside TAnsage: it carries the message as its accessible name.
class TMeldung : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    QString Text;
};

// A hidden status line that a screen reader reads aloud once per message ("leer, 1 Zug", "Nur
// Kreuze können gespielt werden."). To accessibility it is a status bar holding a notification
// that appears with each message: Orca reads a notification that appears without moving the
// focus, and one inside a status bar without its role name. Changes of a name or a description
// would not do: Qt 6.4 sends them in a form Orca 43 does not speak.
class TAnsage : public QWidget {
    Q_OBJECT

public:
    explicit TAnsage(QWidget* eltern);

    // Has the text read aloud now; the same text again is read again.
    void Sage(const QString& text);
    // The text said last.
    QString Text() const { return Meldung->Text; }

    TMeldung* const Meldung;
};
