// ui/zellknopf.h – a cell button of the board and the four cell symbols it shows.
#pragma once

#include "core/regeln.h"

#include <QPixmap>
#include <QToolButton>

// The symbol images, in this order: cross, smiling face, frowning face, blank.
enum class TSymbol { Kreuz = 0, Lachen = 1, Weinen = 2, Leer = 3 };

// The symbol a cell value shows; values outside 0..3 show the blank image.
TSymbol SymbolFuer(Feldwert wert);
// A symbol at its full 100 × 100 size, rendered from its vector image at the given pixel ratio;
// with a valid `kontur`, outlined in that colour.
QPixmap SymbolBild(TSymbol symbol, qreal pixelVerhaeltnis, const QColor& kontur = {});
// The outline a symbol needs on a cell of the palette `farben` to stand out from it by at least
// 3 : 1: none (an invalid colour) where its own colours do, as on light palettes; on dark ones
// the cross is outlined in the palette's button text colour.
QColor SymbolKontur(TSymbol symbol, const QPalette& farben);
// The relative luminance of a colour (0 black to 1 white) and the contrast ratio of two colours
// (1 to 21), as the accessibility guidelines (WCAG 2) define them.
double Leuchtdichte(const QColor& farbe);
double Kontrast(const QColor& a, const QColor& b);

// A push button that draws its symbol centred at full size: the symbol's blank margin falls
// outside the 75 × 75 button instead of being scaled down. It paints the board's keyboard
// cursor as a ring while it has the focus, and a hint's mark; the board (ui/spielfeld.h) says
// where the cursor is and handles the keys.
class TZellKnopf : public QToolButton {
    Q_OBJECT

public:
    TZellKnopf(int x, int y, QWidget* eltern);

    void ZeigeWert(Feldwert wert);
    TSymbol Symbol() const { return AktuellesSymbol; }

    // Whether this cell is the board's shown cursor: the ring is drawn while it has the focus.
    void ZeigeRing(bool ring);
    bool FokusRingSichtbar() const { return Ring && hasFocus(); }
    // Whether this cell is the one a hint names: marked by four corner brackets in the
    // palette's highlight colour, edged in black or white, whichever stands out from the cell.
    void ZeigeTippMarke(bool marke);
    bool TippMarke() const { return Marke; }

    const int X, Y;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TSymbol AktuellesSymbol = TSymbol::Leer;
    bool Benannt = false; // the accessible name tells the current symbol
    bool Ring = false;
    bool Marke = false;
};
