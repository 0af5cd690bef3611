// ui/zellknopf.cpp – cell buttons and the rendering of the cell symbols.
#include "ui/zellknopf.h"

#include "ui/ansage.h"
#include "ui/bilder.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QSvgRenderer>
#include <cmath>

namespace {

constexpr int SymbolGroesse = 100;
// The focus ring's distance from the button's edge, inside the bevel.
constexpr int FokusRingAbstand = 2;

// The name of a symbol's vector image "<name>.svg" and of the images the build drew from it.
const char* SymbolName(TSymbol symbol) {
    switch (symbol) {
    case TSymbol::Kreuz:
        return "kreuz";
    case TSymbol::Lachen:
        return "lachen";
    case TSymbol::Weinen:
        return "weinen";
    case TSymbol::Leer:
        break;
    }
    return nullptr;
}

} // namespace

TSymbol SymbolFuer(Feldwert wert) {
    switch (wert) {
    case Kreuz:
        return TSymbol::Kreuz;
    case Gewonnen:
        return TSymbol::Lachen;
    case Verloren:
        return TSymbol::Weinen;
    default:
        return TSymbol::Leer;
    }
}

QPixmap SymbolBild(TSymbol symbol, qreal pixelVerhaeltnis) {
    // Made once per symbol and pixel ratio, like an image list; pixmaps share their data.
    static QHash<QPair<int, int>, QPixmap> bilder;
    const int seite = static_cast<int>(std::ceil(SymbolGroesse * pixelVerhaeltnis));
    const QPair<int, int> schluessel(static_cast<int>(symbol), seite);
    if (auto gefunden = bilder.constFind(schluessel); gefunden != bilder.constEnd())
        return *gefunden;

    const char* name = SymbolName(symbol);
    // Pixel ratios 1 and 2 find their image drawn by the build; others render the vector image.
    QPixmap bild = name ? FertigesBild(name, seite) : QPixmap();
    if (bild.isNull()) {
        bild = QPixmap(seite, seite);
        bild.fill(Qt::transparent);
        if (name) {
            QSvgRenderer svg(QStringLiteral(":/%1.svg").arg(QLatin1String(name)));
            QPainter maler(&bild);
            svg.render(&maler, QRectF(0, 0, seite, seite));
        }
    }
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bilder.insert(schluessel, bild);
    return bild;
}

TZellKnopf::TZellKnopf(int x, int y, QWidget* eltern) : QToolButton(eltern), X(x), Y(y) {
    setObjectName(QLatin1String("SpB") + QString::number(x) + u'_' + QString::number(y));
    setFocusPolicy(Qt::NoFocus); // the board gives the visible cells the focus
    setGeometry(5 + 80 * (x - 1), 5 + 80 * (y - 1), 75, 75);
}

void TZellKnopf::ZeigeWert(Feldwert wert) {
    const TSymbol symbol = SymbolFuer(wert);
    if (symbol == AktuellesSymbol && Benannt)
        return; // the same picture and the same spoken form
    AktuellesSymbol = symbol;
    // Named on the first showing of a value: the cells beyond the board in play, hidden,
    // skip the cost of an accessible name until a larger board shows them.
    Benannt = true;
    setAccessibleName(ZellBeschreibung(wert, X, Y));
    update();
}

void TZellKnopf::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    {
        // The button as QToolButton draws it, but without the style's own focus frame: the
        // focus shows only as the ring below, and never after a mouse click.
        QStylePainter stil(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        stil.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    const bool ring = FokusRingSichtbar();
    if (AktuellesSymbol == TSymbol::Leer && !ring)
        return;
    QPainter maler(this);
    if (AktuellesSymbol != TSymbol::Leer) {
        const QPixmap bild = SymbolBild(AktuellesSymbol, devicePixelRatioF());
        const QPointF ecke((width() - SymbolGroesse) / 2.0, (height() - SymbolGroesse) / 2.0);
        maler.drawPixmap(ecke, bild);
    }
    if (ring) {
        // Two bands over the symbol, black outside and white inside: every colour has a
        // contrast of at least 3 : 1 to one of them (black for the face, the yellow and the
        // red, white for the blue cross and the black outlines), on light and dark themes.
        auto band = [&](int abstand, Qt::GlobalColor farbe) {
            const QRect aussen = rect().adjusted(abstand, abstand, -abstand, -abstand);
            QPainterPath rahmen; // filled odd-even: only the 2 pixels between the rectangles
            rahmen.addRect(aussen);
            rahmen.addRect(aussen.adjusted(2, 2, -2, -2));
            maler.fillPath(rahmen, farbe);
        };
        band(FokusRingAbstand, Qt::black);
        band(FokusRingAbstand + 2, Qt::white);
    }
}

void TZellKnopf::ZeigeRing(bool ring) {
    if (ring == Ring)
        return;
    Ring = ring;
    update();
}
