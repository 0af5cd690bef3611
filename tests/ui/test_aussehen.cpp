// tests/ui/test_aussehen.cpp – the looks: the cell symbols and the hint's mark stand out from
// their cells under light and dark palettes alike, the light look is drawn as it always was, and
// the small program icons are crisp.
#include "ui/bilder.h"
#include "ui/haupt.h"
#include "ui/zellknopf.h"

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

namespace {

// The palette Qt's own style brings: the light look.
QPalette HellePalette() {
    return QApplication::style()->standardPalette();
}

// The palette Qt's GTK platform theme hands over under GNOME's dark theme (Adwaita:dark).
QPalette DunklePalette() {
    QPalette farben = HellePalette();
    const auto setze = [&](QPalette::ColorRole rolle, QColor farbe) {
        farben.setColor(QPalette::All, rolle, farbe);
    };
    setze(QPalette::Window, QColor(50, 50, 50));
    setze(QPalette::Button, QColor(50, 50, 50));
    setze(QPalette::Base, QColor(36, 36, 36));
    setze(QPalette::Light, QColor(75, 75, 75));
    setze(QPalette::Midlight, QColor(62, 62, 62));
    setze(QPalette::Mid, QColor(38, 38, 38));
    setze(QPalette::Dark, QColor(33, 33, 33));
    setze(QPalette::Shadow, QColor(0, 0, 0));
    for (const auto rolle : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        setze(rolle, QColor(240, 240, 240));
    return farben;
}

// A palette whose buttons have the colour `zelle` and their text `text`.
QPalette PaletteMit(QColor zelle, QColor text) {
    QPalette farben = HellePalette();
    farben.setColor(QPalette::All, QPalette::Button, zelle);
    farben.setColor(QPalette::All, QPalette::Window, zelle);
    farben.setColor(QPalette::All, QPalette::ButtonText, text);
    return farben;
}

// The cell button with value `wert`, and with or without the hint's mark and the focus ring.
QImage Knopfbild(const QPalette& farben, Feldwert wert, bool marke = false, bool ring = false) {
    QWidget fenster;
    auto* knopf = new TZellKnopf(1, 1, &fenster);
    knopf->setPalette(farben);
    knopf->ZeigeWert(wert);
    knopf->ZeigeTippMarke(marke);
    if (ring) {
        knopf->setFocusPolicy(Qt::StrongFocus);
        fenster.show();
        fenster.activateWindow();
        if (!QTest::qWaitForWindowActive(&fenster))
            qWarning("Fenster nicht aktiv");
        knopf->setFocus();
        knopf->ZeigeRing(true);
        if (!knopf->FokusRingSichtbar())
            qWarning("Fokusring nicht sichtbar");
    }
    return knopf->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of the same size differ.
QSet<QPair<int, int>> Unterschiede(const QImage& a, const QImage& b) {
    QSet<QPair<int, int>> punkte;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                punkte.insert({x, y});
    return punkte;
}

// How much of a symbol an eye tells from its cell, 0 to 1. `mit` is the cell with the symbol,
// `ohne` the same cell blank. A pixel blends into the cell where its contrast to the cell's own
// colour there is below 3 : 1 (WCAG 1.4.11, which is what stays of it in greyscale, too); from
// the edge of the button such pixels are followed to wherever they lead. What they cannot reach
// is seen: the share of the symbol's pixels that it makes up.
double SichtbarerAnteil(const QImage& mit, const QImage& ohne) {
    const int b = mit.width(), h = mit.height();
    std::vector<char> erreicht(static_cast<std::size_t>(b * h), 0);
    const auto verschmilzt = [&](int x, int y) {
        return Kontrast(mit.pixelColor(x, y), ohne.pixelColor(x, y)) < 3.0;
    };
    std::deque<QPoint> offen;
    const auto besuche = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= b || y >= h)
            return;
        char& e = erreicht[static_cast<std::size_t>(y * b + x)];
        if (!e && verschmilzt(x, y)) {
            e = 1;
            offen.emplace_back(x, y);
        }
    };
    for (int x = 0; x < b; ++x) {
        besuche(x, 0);
        besuche(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        besuche(0, y);
        besuche(b - 1, y);
    }
    while (!offen.empty()) {
        const QPoint p = offen.front();
        offen.pop_front();
        besuche(p.x() + 1, p.y());
        besuche(p.x() - 1, p.y());
        besuche(p.x(), p.y() + 1);
        besuche(p.x(), p.y() - 1);
    }
    int symbol = 0, gesehen = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            if (mit.pixel(x, y) != ohne.pixel(x, y)) {
                ++symbol;
                gesehen += !erreicht[static_cast<std::size_t>(y * b + x)];
            }
    return symbol ? double(gesehen) / symbol : 0.0;
}

} // namespace

class TestAussehen : public QObject {
    Q_OBJECT

private slots:
    void KontrastWieDieRichtlinienIhnRechnen() {
        QCOMPARE(Kontrast(Qt::white, Qt::black), 21.0);
        QCOMPARE(Kontrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(Kontrast(QColor(65, 65, 65), QColor(65, 65, 65)), 1.0);
        // The cross's blue on the cell of GNOME's dark theme: nearly invisible.
        QCOMPARE(qRound(Kontrast(QColor(0, 49, 181), QColor(65, 65, 65)) * 100), 102);
    }

    void SymboleHebenSichVonIhrerZelleAb_data() {
        QTest::addColumn<QPalette>("farben");
        QTest::addColumn<int>("wert");
        const std::pair<const char*, QPalette> paletten[] = {
            {"hell", HellePalette()},
            {"dunkel", DunklePalette()},
            {"mittelgrau", PaletteMit(QColor(128, 128, 128), Qt::black)},
            {"schwarz", PaletteMit(Qt::black, Qt::white)},
            {"dunkel, Text ohne Kontrast", PaletteMit(QColor(40, 40, 60), QColor(60, 60, 60))}};
        const std::pair<const char*, Feldwert> symbole[] = {
            {"Kreuz", Kreuz}, {"lachend", Gewonnen}, {"traurig", Verloren}};
        for (const auto& [palette, farben] : paletten)
            for (const auto& [symbol, wert] : symbole)
                QTest::addRow("%s, %s", symbol, palette) << farben << int(wert);
    }

    void SymboleHebenSichVonIhrerZelleAb() {
        QFETCH(QPalette, farben);
        QFETCH(int, wert);
        const QImage leer = Knopfbild(farben, Leer);
        const QImage bild = Knopfbild(farben, Feldwert(wert));
        const double anteil = SichtbarerAnteil(bild, leer);
        // The rest are the anti-aliased pixels of the edge, or a face's black outline on a dark
        // cell, where its yellow stands out instead.
        QVERIFY2(anteil >= 0.75, qPrintable(QString::number(anteil)));
    }

    // The cell a hint names carries a mark of its own: as visible as the symbols, on light and
    // dark cells, and unlike the keyboard's focus ring in shape and colour.
    void TippMarkeHebtSichAbUndIstKeinFokusring_data() {
        QTest::addColumn<QPalette>("farben");
        QTest::newRow("hell") << HellePalette();
        QTest::newRow("dunkel") << DunklePalette();
        QTest::newRow("mittelgrau") << PaletteMit(QColor(128, 128, 128), Qt::black);
    }

    void TippMarkeHebtSichAbUndIstKeinFokusring() {
        QFETCH(QPalette, farben);
        // Against the cell: as visible as a symbol.
        const QImage zelle = Knopfbild(farben, Leer);
        const double anteil = SichtbarerAnteil(Knopfbild(farben, Leer, true), zelle);
        QVERIFY2(anteil >= 0.75, qPrintable(QString::number(anteil)));
        for (const Feldwert wert : {Leer, Kreuz}) {
            const QImage ohne = Knopfbild(farben, wert);
            const QImage markiert = Knopfbild(farben, wert, true);
            const QImage beringt = Knopfbild(farben, wert, false, true);
            const auto marke = Unterschiede(markiert, ohne);
            const auto ring = Unterschiede(beringt, ohne);
            QVERIFY(!ring.isEmpty());
            // Another shape: the ring runs along every edge, the mark only near the corners.
            QVERIFY(ring.contains({37, 3}) && !marke.contains({37, 3}));
            // Another colour: the ring is black and white, the mark shows the highlight colour.
            const QColor hervorhebung = farben.color(QPalette::Highlight);
            bool farbig = false;
            for (const auto& [x, y] : marke)
                farbig = farbig || markiert.pixelColor(x, y) == hervorhebung;
            QVERIFY(farbig);
            // Both at once (after H the cursor is on the hinted cell): both stay recognisable.
            const QImage beides = Knopfbild(farben, wert, true, true);
            QCOMPARE(beides.pixel(37, 3), beringt.pixel(37, 3));
            QCOMPARE(beides.pixelColor(4, 4), markiert.pixelColor(4, 4));
        }
    }

    // Under the light palette the symbols are the images the build drew, untouched, on Qt's
    // own button: the light look stays as it was.
    void HellePaletteZeichnetDieSymboleWieGebaut() {
        const QPalette hell = HellePalette();
        const QImage leer = Knopfbild(hell, Leer);
        const std::pair<Feldwert, const char*> symbole[] = {
            {Kreuz, "kreuz"}, {Gewonnen, "lachen"}, {Verloren, "weinen"}};
        for (const auto& [wert, name] : symbole) {
            QVERIFY(!SymbolKontur(SymbolFuer(wert), hell).isValid());
            QImage erwartet = leer;
            {
                QPainter maler(&erwartet);
                maler.drawPixmap(QPointF((75 - 100) / 2.0, (75 - 100) / 2.0),
                                 FertigesBild(name, 100));
            }
            QVERIFY2(Knopfbild(hell, wert) == erwartet, name);
        }
    }

    // Dark palettes outline the cross in the palette's button text colour, around the same
    // cross: the blue stays where it was.
    void DunklePaletteUmrandetDasKreuz() {
        const QPalette dunkel = DunklePalette();
        QCOMPARE(SymbolKontur(TSymbol::Kreuz, dunkel), QColor(240, 240, 240));
        QVERIFY(!SymbolKontur(TSymbol::Lachen, dunkel).isValid());
        QVERIFY(!SymbolKontur(TSymbol::Weinen, dunkel).isValid());
        for (const qreal verhaeltnis : {1.0, 1.5, 2.0}) {
            const QImage ohne = SymbolBild(TSymbol::Kreuz, verhaeltnis).toImage();
            const QImage mit =
                SymbolBild(TSymbol::Kreuz, verhaeltnis, QColor(240, 240, 240)).toImage();
            QCOMPARE(mit.size(), ohne.size());
            int kontur = 0;
            for (int y = 0; y < mit.height(); ++y)
                for (int x = 0; x < mit.width(); ++x) {
                    const QColor a = ohne.pixelColor(x, y), b = mit.pixelColor(x, y);
                    if (a.alpha() == 255)
                        QCOMPARE(b, a); // the cross itself is untouched
                    else if (b.alpha() == 255 && b == QColor(240, 240, 240))
                        ++kontur;
                }
            // An outline a few pixels wide all round the two strokes.
            QVERIFY2(kontur > 300 * verhaeltnis, qPrintable(QString::number(kontur)));
        }
    }

    // The small program icons are drawn pixel by pixel: only black, white and the crosses' blue,
    // no blended edge, and the four crossed cells of the large icon where it has them.
    void KleineProgrammsymboleSindPixelgenau() {
        THauptForm haupt(THauptOptionen{Ordner.filePath("Zellorin.ini"), 1u, {}});
        const QList<QSize> groessen = haupt.windowIcon().availableSizes();
        for (const int n : {16, 24, 32}) {
            QVERIFY2(groessen.contains(QSize(n, n)), qPrintable(QString::number(n)));
            const QImage bild =
                FertigesBild("zellorin", n).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(bild.size(), QSize(n, n));
            QCOMPARE(haupt.windowIcon()
                         .pixmap(QSize(n, n))
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32),
                     bild);
            // Per third of the icon (a cell with its share of the lines): its blue pixels.
            int blau[3][3] = {};
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const QRgb p = bild.pixel(x, y);
                    QVERIFY2(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255) || p == qRgb(0, 0, 255),
                             qPrintable(QStringLiteral("%1 px: %2,%3").arg(n).arg(x).arg(y)));
                    blau[y * 3 / n][x * 3 / n] += p == qRgb(0, 0, 255);
                }
            // Crossed: top middle, middle right, bottom left, bottom middle; a cross is more
            // than a dot.
            for (int zeile = 0; zeile < 3; ++zeile)
                for (int spalte = 0; spalte < 3; ++spalte) {
                    const bool gekreuzt = (zeile == 0 && spalte == 1) ||
                                          (zeile == 1 && spalte == 2) ||
                                          (zeile == 2 && spalte != 2);
                    QVERIFY(gekreuzt ? blau[zeile][spalte] >= 8 : blau[zeile][spalte] == 0);
                }
        }
    }

private:
    QTemporaryDir Ordner;
};

QTEST_MAIN(TestAussehen)
#include "test_aussehen.moc"
