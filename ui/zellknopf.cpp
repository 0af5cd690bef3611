// ui/zellknopf.cpp – cell buttons and the rendering of the cell symbols.
#include "ui/zellknopf.h"

#include "ui/ansage.h"
#include "ui/bilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int SymbolGroesse = 100;
// The focus ring's distance from the button's edge, inside the bevel.
constexpr int FokusRingAbstand = 2;
// The hint's corner marks: their distance from the button's edge (over the focus ring's corners)
// and the length of their arms. Like the ring, they lie over the tips of a cross.
constexpr int MarkeAbstand = 2;
constexpr int MarkeLaenge = 20;
// The width of a symbol's outline, in pixels of the 100 × 100 symbol.
constexpr int KonturBreite = 3;
// The cross's blue, as resources/kreuz.svg draws it.
constexpr QRgb KreuzBlau = qRgb(0, 49, 181);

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

// The image with an outline: its shape, widened by `breite` pixels all round and filled with
// `farbe`, lies under it.
QImage MitKontur(const QImage& bild, const QColor& farbe, int breite) {
    QImage form = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter maler(&form);
        maler.setCompositionMode(QPainter::CompositionMode_SourceIn);
        maler.fillRect(form.rect(), farbe);
    }
    QImage ergebnis(form.size(), QImage::Format_ARGB32_Premultiplied);
    ergebnis.fill(Qt::transparent);
    QPainter maler(&ergebnis);
    for (int dy = -breite; dy <= breite; ++dy)
        for (int dx = -breite; dx <= breite; ++dx)
            if (dx * dx + dy * dy <= breite * breite + breite) // a round pen
                maler.drawImage(dx, dy, form);
    maler.drawImage(0, 0, bild);
    return ergebnis;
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

double Leuchtdichte(const QColor& farbe) {
    const auto linear = [](double kanal) {
        return kanal <= 0.04045 ? kanal / 12.92 : std::pow((kanal + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(farbe.redF()) + 0.7152 * linear(farbe.greenF()) +
           0.0722 * linear(farbe.blueF());
}

double Kontrast(const QColor& a, const QColor& b) {
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SymbolKontur(TSymbol symbol, const QPalette& farben) {
    // The faces need none: their black outline or their yellow has 3 : 1 against any colour
    // (a colour too dark for black is light enough for the yellow, luminance 0.93).
    if (symbol != TSymbol::Kreuz)
        return {};
    const QColor zelle = farben.color(QPalette::Button);
    if (Kontrast(QColor(KreuzBlau), zelle) >= 3.0)
        return {};
    // On a cell too dark for the blue: the colour the palette writes on buttons, where it stands
    // out; else white or black, whichever does more.
    const QColor text = farben.color(QPalette::ButtonText);
    if (Kontrast(text, zelle) >= 3.0)
        return text;
    return Kontrast(Qt::white, zelle) >= Kontrast(Qt::black, zelle) ? QColor(Qt::white)
                                                                    : QColor(Qt::black);
}

QPixmap SymbolBild(TSymbol symbol, qreal pixelVerhaeltnis, const QColor& kontur) {
    // Made once per symbol, pixel ratio and outline, like an image list; pixmaps share their
    // data.
    struct TSchluessel {
        int Symbol, Seite;
        QRgb Kontur; // 0: none
        bool operator==(const TSchluessel&) const = default;
    };
    static QList<std::pair<TSchluessel, QPixmap>> bilder;
    const int seite = static_cast<int>(std::ceil(SymbolGroesse * pixelVerhaeltnis));
    const TSchluessel schluessel{static_cast<int>(symbol), seite,
                                 kontur.isValid() ? kontur.rgba() : QRgb(0)};
    for (const auto& [gemacht, bild] : bilder)
        if (gemacht == schluessel)
            return bild;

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
    if (name && schluessel.Kontur != 0)
        bild = QPixmap::fromImage(
            MitKontur(bild.toImage(), kontur, qRound(KonturBreite * pixelVerhaeltnis)));
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bilder.append({schluessel, bild});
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
    if (AktuellesSymbol == TSymbol::Leer && !ring && !Marke)
        return;
    QPainter maler(this);
    if (AktuellesSymbol != TSymbol::Leer) {
        const QPixmap bild = SymbolBild(AktuellesSymbol, devicePixelRatioF(),
                                        SymbolKontur(AktuellesSymbol, palette()));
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
    if (Marke) {
        // Unlike the ring in shape and colour: an L in each corner, over the ring, in the
        // highlight colour, edged in whichever of black and white has the more contrast to the
        // cell (at least 4.5 : 1 against any colour).
        const QColor zelle = palette().color(QPalette::Button);
        const QColor rand = Kontrast(Qt::black, zelle) >= Kontrast(Qt::white, zelle)
                                ? QColor(Qt::black)
                                : QColor(Qt::white);
        const QColor fuellung = palette().color(QPalette::Highlight);
        for (const int ecke : {0, 1, 2, 3}) {
            const bool rechts = ecke & 1, unten = ecke & 2;
            const auto gespiegelt = [&](QRect teil) {
                if (rechts)
                    teil.moveLeft(width() - teil.left() - teil.width());
                if (unten)
                    teil.moveTop(height() - teil.top() - teil.height());
                return teil;
            };
            const QRect quer = gespiegelt(QRect(MarkeAbstand, MarkeAbstand, MarkeLaenge, 5));
            const QRect hoch = gespiegelt(QRect(MarkeAbstand, MarkeAbstand, 5, MarkeLaenge));
            maler.fillRect(quer, rand);
            maler.fillRect(hoch, rand);
            maler.fillRect(quer.adjusted(1, 1, -1, -1), fuellung);
            maler.fillRect(hoch.adjusted(1, 1, -1, -1), fuellung);
        }
    }
}

void TZellKnopf::ZeigeTippMarke(bool marke) {
    if (marke == Marke)
        return;
    Marke = marke;
    update();
}

void TZellKnopf::ZeigeRing(bool ring) {
    if (ring == Ring)
        return;
    Ring = ring;
    update();
}
