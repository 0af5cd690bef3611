// ui/ansage.h – what a screen reader hears: the spoken texts, and the hidden line that says them.
#pragma once

#include "core/spiel.h"

#include <QList>
#include <QPoint>
#include <QWidget>

// The facts of a game the texts speak of.
struct TSpielLage {
    TSpielstand Stand = TSpielstand::Laeuft;
    int Groesse = 3;
    int Kreuze = 0;
    int Zuege = 0;
    bool Umkehrmodus = false;
    bool MitTipp = false; // a hint was used in this game
};
TSpielLage LageVon(const TSpiel& spiel);

// The texts, each a plain function of the facts it speaks of.
//
// What a cell shows: "Kreuz", "leer", "lachendes Gesicht", "trauriges Gesicht" (other values:
// "leer").
QString ZellInhalt(Feldwert wert);
// A cell, row first as a player reads the board: "Zeile 3, Spalte 2: Kreuz".
QString ZellBeschreibung(Feldwert wert, int x, int y);
// The board's summary: "3 x 3, 5 Kreuze, 2 Züge" in play (with ", nicht zu gewinnen" when
// that is known), "Gewonnen nach 7 Zügen" or "Verloren nach 3 Zügen" at the end.
QString SpielBeschreibung(const TSpielLage& lage, bool ungewinnbar = false);
// The note after a win with a hint's help: "Mit Tipp gewonnen: kein Eintrag in die Bestenliste."
QString TippGewinnHinweis();
// What a move changed besides the played cell: the cells that now hold a cross and those now
// empty, each in reading order.
struct TZugFolgen {
    QList<QPoint> JetztKreuz, JetztLeer;
};
// Read from the board before and after the move on (x, y).
TZugFolgen ZugFolgenVon(const TSpiel& spiel, int x, int y);
// After a press on a cell now showing `zelle`: what the move changed, the counts last ("leer.
// Jetzt Kreuz: Zeile 1, Spalte 2 und Zeile 2, Spalte 1. Jetzt leer: Zeile 2, Spalte 3. 4
// Kreuze, 1 Zug."), at the end the summary (a winning move after a hint followed by
// TippGewinnHinweis), or why nothing was played ("Nur Kreuze können gespielt werden.").
QString ZugAnsage(const TSpielLage& lage, Feldwert zelle, bool gezogen,
                  const TZugFolgen& folgen = {});
// A cell by its place, row first: "Zeile 2, Spalte 3".
QString ZellOrt(int x, int y);
// The state on demand is the summary (SpielBeschreibung); one row of the board, its cells
// from left to right: "Zeile 2: Kreuz, leer, Kreuz".
QString ZeilenAnsage(int y, const QList<Feldwert>& werte);
// Tipp after the end of a game.
QString SpielVorbeiAnsage();
// Undo with no move to take back.
QString NichtsZurueckAnsage();
// An arrow against the board's edge.
QString RandAnsage();
// An option switched: "Nur lösbare Spiele an", "Anzahl Züge anzeigen aus".
QString OptionAnsage(const QString& option, bool an);
// One entry of the highscore list, its board size first: "3 x 3, 1. Anna, 8 Züge, 14.12.26
// 12:45", "3 x 3, 2. kein Eintrag" (an entry without moves and date).
QString BestenlistenZeile(int n, int rang, const QString& name, const QString& zuege,
                          const QString& datum);
// A new game or a new board size: "Neues Spiel, 3 x 3, 4 Kreuze".
QString NeuesSpielAnsage(const TSpielLage& lage);
// A move taken back, with the cells that changed back and the counts: "Zug zurückgenommen.
// Wieder Kreuz: Zeile 1, Spalte 2. Wieder leer: Zeile 2, Spalte 1. 4 Kreuze, 2 Züge.". Taken
// back from the end of a game, where every cell was a face, the board row by row instead
// ("Zug zurückgenommen. Zeile 1: Kreuz, leer, Kreuz. Zeile 2: ... 4 Kreuze, 2 Züge.").
QString ZurueckAnsage(const TSpielLage& lage, const TZugFolgen& folgen = {},
                      const QStringList& zeilen = {});
// The cells that a taken-back move changed: the board `vorher` (before taking back) against the
// game's board now. Empty where `vorher` showed the end of the game: then every cell changed.
TZugFolgen ZurueckFolgenVon(const TSpiel::Feld& vorher, const TSpiel& spiel);
// The board's rows, each as ZeilenAnsage reads it.
QStringList BrettZeilen(const TSpiel& spiel);
// A result entered in the highscores: "Anna: Platz 2 auf 3 x 3".
QString EintragAnsage(const QString& name, int platz, int n);
// A hint, row first as the cells are read: "Tipp: Zeile 3, Spalte 2, noch 5 Züge".
QString TippAnsage(int x, int y, int zuege);
// The box when a hint finds that the game cannot be won.
QString UngewinnbarText();

// The notification inside TAnsage: it carries the message as its accessible name.
class TMeldung : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    QString Text;
    QString ZugangsName() const { return Text; }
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
