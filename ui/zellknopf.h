// ui/zellknopf.h – a cell button of the board and the four cell symbols it shows.
#pragma once

#include "core/spiel.h"

#include <QPixmap>
#include <QToolButton>

// The symbol images, in this order: cross, smiling face, frowning face, blank.
enum class TSymbol { Kreuz = 0, Lachen = 1, Weinen = 2, Leer = 3 };

// The symbol a cell value shows; values outside 0..3 show the blank image.
TSymbol SymbolFuer(Feldwert wert);
// A symbol at its full 100 × 100 size, rendered from its vector image at the given pixel ratio.
QPixmap SymbolBild(TSymbol symbol, qreal pixelVerhaeltnis);
// The spoken form of a cell, e.g. "Feld 2, 3: Kreuz".
QString ZellBeschreibung(Feldwert wert, int x, int y);

// A push button that draws its symbol centred at full size: the symbol's blank margin falls
// outside the 75 × 75 button instead of being scaled down. With the keyboard focus it takes
// Space and Return as a click and passes the arrow keys on to the board; a focus ring shows
// only while the focus came from the keyboard, never after a mouse click.
class TZellKnopf : public QToolButton {
    Q_OBJECT

public:
    TZellKnopf(int x, int y, QWidget* eltern);

    void ZeigeWert(Feldwert wert);
    TSymbol Symbol() const { return AktuellesSymbol; }

    // Takes the focus, with or without the ring (e.g. when the focus moves on from a hidden cell).
    void NimmFokus(bool ring);
    bool FokusRingSichtbar() const { return Ring && hasFocus(); }
    // The ring shows whenever this cell has the focus (also while a menu or dialog has it).
    bool FokusVonTastatur() const { return Ring; }

    const int X, Y;

signals:
    // An arrow key: the board moves the focus by dx, dy.
    void Bewegen(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TSymbol AktuellesSymbol = TSymbol::Leer;
    bool Benannt = false; // the accessible name tells the current symbol
    bool Ring = false;    // the focus came from the keyboard: draw the ring while focused
};
