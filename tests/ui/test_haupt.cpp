// tests/ui/test_haupt.cpp – the main window: board view, window sizes, caption, menu commands.
#include "storage/bestenspeicher.h"
#include "tests/brett.h"
#include "tests/testhilfe.h"
#include "ui/Ueber.h"
#include "ui/ansage.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/haupt.h"
#include "ui/spielfeld.h"
#include "ui/spielregel.h"
#include "ui/tipp.h"
#include "ui/uebersetzung.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace {

// The vector image `datei` drawn `seite` pixels square on a transparent background, as the
// build draws it.
QImage VektorBild(const char* datei, int seite) {
    // The premultiplied format is the one the icon and symbol pixmaps are converted to before
    // comparing, so `==` compares the same pixel encoding. The transparent fill leaves the pixels
    // the drawing does not cover at alpha 0.
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    // The renderer stretches the vector image over the whole `seite` × `seite` square rather than
    // keeping its own size.
    QSvgRenderer(QString(datei)).render(&maler, QRectF(0, 0, seite, seite));
    return bild;
}

// Puts a board written as text on the game and shows it.
void Setze(THauptForm& haupt, const QString& brett) {
    // The text board goes into the game first, then the buttons are drawn again from it;
    // `Anzeige`, which reads the buttons, then shows the same string.
    SetzeBrett(haupt.Spiel, brett);
    haupt.PHintergrund->ZeichneSpielfeld();
}

// What the buttons show, in the same notation: "x" cross, "." blank, "o" smiling, "-" frowning.
QString Anzeige(const THauptForm& haupt) {
    QStringList zeilen;
    // Only the cells of the current size are read; the buttons beyond it, which always exist, are
    // ignored.
    const int n = haupt.Spiel.Feldgroesse;
    for (int y = 1; y <= n; ++y) {
        QString zeile;
        for (int x = 1; x <= n; ++x)
            zeile += QString("xo-."[static_cast<int>(haupt.PHintergrund->Knopf(x, y)->Symbol())]);
        zeilen << zeile;
    }
    // Rows are joined with '/', top row first: a 3 × 3 board with only the centre crossed reads
    // ".../.x./...", the same form `Setze` takes.
    return zeilen.join('/');
}

// Chooses the board size through its menu item: a new game of that size.
void WaehleGroesse(THauptForm& haupt, int n) {
    // The size goes through the menu, as a player would choose it, rather than being set on the
    // game directly.
    haupt.Menue().Groesse(n)->trigger();
}

// The cell that has the keyboard focus, as "x,y" ("" for none).
QString Fokus() {
    // The cast gives null when the focus is on anything other than a cell, such as a menu or a
    // dialog, and that case yields the empty string.
    auto* knopf = qobject_cast<TZellKnopf*>(QApplication::focusWidget());
    return knopf ? QString("%1,%2").arg(knopf->X).arg(knopf->Y) : QString();
}

// Presses keys on the focused widget: R L U D arrows, T Tab, B Shift+Tab, S Space, E Return.
void Druecke(const QString& tasten) {
    // The two tables run in parallel: the letter's position in `zeichen` picks the key at the same
    // position in `folge`, so a new letter must be added to both at the same place.
    static const QString zeichen = QStringLiteral("RLUDTBSE");
    static const Qt::Key folge[] = {Qt::Key_Right, Qt::Key_Left,    Qt::Key_Up,    Qt::Key_Down,
                                    Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return};
    for (const QChar t : tasten) {
        const qsizetype i = zeichen.indexOf(t);
        // An unknown letter fails the test. QVERIFY returns from this helper only, not from the
        // test that called it.
        QVERIFY2(i >= 0, "unknown key");
        // Each key goes to whatever holds the focus at that moment, so later letters act on the
        // cell that earlier ones moved to.
        QWidget* ziel = QApplication::focusWidget();
        QVERIFY(ziel);
        // Backtab is sent with Shift held, as a real Shift+Tab arrives.
        QTest::keyClick(ziel, folge[i],
                        folge[i] == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

} // namespace

class TestHaupt : public QObject {
    Q_OBJECT

    QTemporaryDir Ordner;
    // The temporary folder lives as long as the test object. `init` removes the file before each
    // test, so every test starts without saved settings.
    QString Ini() const { return Ordner.filePath("Zellorin.ini"); }
    // Every window in these tests gets the same options: the file in the temporary folder, the
    // same number and the German locale, so the texts compared below are German.
    THauptOptionen Optionen() const { return THauptOptionen{Ini(), 17u, QLocale(QLocale::German)}; }

    // The board's spoken summary once the queued update has run.
    static QString Beschreibung(THauptForm& haupt) {
        // Posted meta-calls for the board are delivered at once, so a summary update queued by the
        // last command is in place without running the whole event loop.
        QCoreApplication::sendPostedEvents(haupt.PHintergrund, QEvent::MetaCall);
        return haupt.PHintergrund->accessibleDescription();
    }

private slots:
    // The expected strings below are German, so the translation must be installed before any
    // window is built.
    void initTestCase() { QVERIFY(InstalliereDeutscheTexte(*QCoreApplication::instance())); }
    void init() { QFile::remove(Ini()); }

    // The defaults with no settings file are a 3 × 3 board, the move count shown, nothing to undo
    // and an empty best list. The board is 5 + 80 × 3 = 245 pixels square and is all of the window
    // below the menu bar.
    void StartMitVoreinstellungen() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QCOMPARE(haupt.Spiel.Feldgroesse, 3);
        QVERIFY(haupt.Menue().MMdreiMalDrei->isChecked());
        QVERIFY(haupt.Menue().MMAnzZuegeAnzeigen->isChecked());
        QVERIFY(!haupt.Menue().MMZugZurueck->isEnabled());
        QVERIFY(!haupt.Menue().MMBestenlisteAnsehen->isEnabled());
        QVERIFY(!haupt.Spiel.Umkehrmodus);
        QCOMPARE(haupt.PHintergrund->size(), QSize(245, 245));
        QCOMPARE(haupt.height(), 245 + haupt.menuBar()->height());
        // The menu bar is drawn in the window, which is why its height is part of the window
        // height checked above.
        QVERIFY(!haupt.menuBar()->isNativeMenuBar());
    }

    // Each large size a window manager asks for is the program's vector image drawn at that
    // size, not another size scaled (the small ones are drawn by hand: test_aussehen).
    void GrosseFenstersymboleSindDasVektorbild() {
        // Only 48 and 64 are compared here; the pixmap for each must equal the vector image drawn
        // at that size, pixel for pixel.
        THauptForm haupt(Optionen());
        const QIcon symbol = haupt.windowIcon();
        for (const int seite : {48, 64})
            QVERIFY2(symbol.pixmap(QSize(seite, seite))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                         VektorBild(":/zellorin.svg", seite),
                     qPrintable(QString::number(seite)));
    }

    // Each cell sits at 5 + 80 × (index − 1) with 75 pixels of button and 5 of gap: (3, 2) gives x
    // = 165 and y = 85. On 3 × 3, cell (4, 1) starts at 245, just outside the 245-pixel board.
    void KnoepfeSitzenImRasterUndNurSichtbareNehmenFokus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QRect>("platz");
        QTest::addColumn<bool>("fokus"); // on the 3 × 3 board of the start
        QTest::newRow("links oben") << "SpB1_1" << 1 << 1 << QRect(5, 5, 75, 75) << true;
        QTest::newRow("Mitte rechts") << "SpB3_2" << 3 << 2 << QRect(165, 85, 75, 75) << true;
        QTest::newRow("verdeckt") << "SpB4_1" << 4 << 1 << QRect(245, 5, 75, 75) << false;
        QTest::newRow("rechts unten") << "SpB5_5" << 5 << 5 << QRect(325, 325, 75, 75) << false;
    }
    void KnoepfeSitzenImRasterUndNurSichtbareNehmenFokus() {
        QFETCH(QString, name);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QRect, platz);
        QFETCH(bool, fokus);
        THauptForm haupt(Optionen());
        // The object name puts the column first, as Knopf(x, y) does: "SpB3_2" is x = 3 and y = 2.
        auto* knopf = haupt.findChild<TZellKnopf*>(name);
        QVERIFY(knopf);
        QCOMPARE(knopf, haupt.PHintergrund->Knopf(x, y));
        QCOMPARE(knopf->parentWidget(), haupt.PHintergrund);
        QCOMPARE(knopf->geometry(), platz);
        // All 25 buttons exist at every size; only those inside the current board take the focus,
        // so Tab and the arrows cannot land on a hidden cell.
        QCOMPARE(knopf->focusPolicy(), fokus ? Qt::StrongFocus : Qt::NoFocus);
    }

    // The side length is 5 + 80 × n: 3 gives 245, 4 gives 325 and 5 gives 405.
    void FenstergroesseUndSichtbareKnoepfeJeBrett_data() {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<int>("n");
        QTest::newRow("5x5") << "MMFuenfMalFuenf" << 5;
        QTest::newRow("4x4") << "MMViermalVier" << 4;
        QTest::newRow("3x3") << "MMdreiMalDrei" << 3;
    }
    void FenstergroesseUndSichtbareKnoepfeJeBrett() {
        QFETCH(QString, aktion);
        QFETCH(int, n);
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        // The game already starts at 3 × 3, so it is first set to 5 × 5 to make the 3 × 3 row an
        // actual shrink.
        if (n == 3) // from 5 × 5 back to 3 × 3
            haupt.Menue().MMFuenfMalFuenf->trigger();
        haupt.findChild<QAction*>(aktion)->trigger();
        // Lets the queued resize and move of the window take effect before the geometry is
        // compared.
        QCoreApplication::processEvents();
        const int seite = 5 + 80 * n;
        QCOMPARE(haupt.Spiel.Feldgroesse, n);
        QCOMPARE(haupt.PHintergrund->size(), QSize(seite, seite));
        QCOMPARE(haupt.size(), QSize(seite, seite + haupt.menuBar()->height()));
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) {
                // Visibility is checked for all 25 buttons, so both the hidden cells beyond n and
                // the shown ones inside it are covered.
                QCOMPARE(haupt.PHintergrund->Knopf(x, y)->isVisibleTo(&haupt), x <= n && y <= n);
                // Cells that come into view say what they show.
                if (x <= n && y <= n)
                    QCOMPARE(haupt.PHintergrund->Knopf(x, y)->accessibleName(),
                             ZellBeschreibung(haupt.Spiel.Wert(x, y), x, y));
            }
        // Centred on the desktop again.
        const QRect flaeche = haupt.screen()->availableGeometry();
        // One pixel of tolerance allows for rounding when an odd difference between the screen and
        // the frame is halved.
        QVERIFY(qAbs(haupt.frameGeometry().center().x() - flaeche.center().x()) <= 1);
        QVERIFY(qAbs(haupt.frameGeometry().center().y() - flaeche.center().y()) <= 1);
        QVERIFY(haupt.findChild<QAction*>(aktion)->isChecked());
        // A size change starts a new game, so there is nothing to undo.
        QVERIFY(!haupt.Menue().MMZugZurueck->isEnabled());
    }

    void DasFensterBehaeltSeineGroesse() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        const QSize vorher = haupt.size();
        // Requests a larger size; the window must keep its fixed size and board.
        haupt.resize(600, 600);
        QCoreApplication::processEvents();
        QCOMPARE(haupt.size(), vorher);
        QCOMPARE(haupt.PHintergrund->size(), QSize(245, 245));
    }

    // A click toggles the cell and its four neighbours: on ".../.x./..." the centre goes out and
    // its four neighbours come in, giving ".x./x.x/.x.". The title shows the count with three
    // spaces after the name, singular for one move.
    void TitelZaehltDieZuege() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        QSignalSpy titel(&haupt, &QWidget::windowTitleChanged);
        haupt.PHintergrund->Knopf(2, 2)->click();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        QCOMPARE(Anzeige(haupt), ".x./x.x/.x.");
        QVERIFY(haupt.Menue().MMZugZurueck->isEnabled());
        haupt.PHintergrund->Knopf(1, 2)->click();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   2 Züge"));
        // A second move raised the count to 2; undoing it goes back to 1, but the menu item then
        // turns off, so only the last move can be taken back.
        haupt.Menue().MMZugZurueck->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        QVERIFY(!haupt.Menue().MMZugZurueck->isEnabled());
        QCOMPARE(Anzeige(haupt), ".x./x.x/.x.");
        // Play, undo, play another cell, undo: each undo takes back only the move just made, so
        // the count ends at 1 again.
        haupt.PHintergrund->Knopf(2, 1)->click();
        haupt.Menue().MMZugZurueck->trigger();
        haupt.PHintergrund->Knopf(1, 2)->click();
        haupt.Menue().MMZugZurueck->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        // At least the four changes of text above must each have signalled a new title.
        QVERIFY(titel.count() >= 4);
    }

    // With zero moves the title is the bare name, with no "0 Züge".
    void ZurueckAufNullZeigtDenSchlichtenNamen() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        haupt.PHintergrund->Knopf(2, 2)->click();
        haupt.Menue().MMZugZurueck->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QCOMPARE(Anzeige(haupt), ".../.x./...");
    }

    // Turned off while the count is still 0, the title stays bare even after a move. The move is
    // still counted, so turning the display on again shows "1 Zug" at once.
    void ZugAnzeigeUmschalten() {
        THauptForm haupt(Optionen());
        haupt.Menue().MMAnzZuegeAnzeigen->trigger(); // off at count 0
        QVERIFY(!haupt.Menue().MMAnzZuegeAnzeigen->isChecked());
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        Setze(haupt, ".../.x./...");
        haupt.PHintergrund->Knopf(2, 2)->click();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        haupt.Menue().MMAnzZuegeAnzeigen->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        haupt.Menue().MMAnzZuegeAnzeigen->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
    }

    // The win: clicking the centre of "x.x/.x./x.x" gives "xxx/x.x/xxx" and every cell turns into
    // a smiling face. The loss: clicking (1, 1) of "xx./x../..." clears all three crosses and
    // every cell turns into a frowning face.
    void SymboleNachGewinnUndVerlust_data() {
        QTest::addColumn<QString>("brett");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("gewonnen") << "x.x/.x./x.x" << 2 << 2 << "ooo/ooo/ooo";
        QTest::newRow("verloren") << "xx./x../..." << 1 << 1 << "---/---/---";
    }
    void SymboleNachGewinnUndVerlust() {
        QFETCH(QString, brett);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, anzeige);
        THauptForm haupt(Optionen()); // no name-entry dialog: a win only shows the faces
        Setze(haupt, brett);
        QCOMPARE(Anzeige(haupt), brett);
        haupt.PHintergrund->Knopf(x, y)->click();
        QCOMPARE(Anzeige(haupt), anzeige);
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        // Faces take no clicks.
        haupt.PHintergrund->Knopf(3, 3)->click();
        // The count stayed at 1, so the click on a face was no move.
        QCOMPARE(haupt.Spiel.AnzahlZuege, 1);
    }

    // The name gives the row first and then the column, while Knopf takes x first: Knopf(2, 3) is
    // "Zeile 3, Spalte 2".
    void ZellenSagenWoSieSindUndWasSieZeigen() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        QCOMPARE(haupt.PHintergrund->Knopf(2, 2)->accessibleName(),
                 QString("Zeile 2, Spalte 2: Kreuz"));
        QCOMPARE(haupt.PHintergrund->Knopf(2, 3)->accessibleName(),
                 QString("Zeile 3, Spalte 2: leer"));
        haupt.PHintergrund->Knopf(2, 2)->click();
        // After the centre click, its lower neighbour has become a cross and the centre has become
        // empty, and both names follow at once.
        QCOMPARE(haupt.PHintergrund->Knopf(2, 3)->accessibleName(),
                 QString("Zeile 3, Spalte 2: Kreuz"));
        QCOMPARE(haupt.PHintergrund->Knopf(2, 2)->accessibleName(),
                 QString("Zeile 2, Spalte 2: leer"));
        QCOMPARE(ZellBeschreibung(Gewonnen, 1, 3), QString("Zeile 3, Spalte 1: lachendes Gesicht"));
        QCOMPARE(ZellBeschreibung(Verloren, 3, 1), QString("Zeile 1, Spalte 3: trauriges Gesicht"));
    }

    void SymboleWerdenInVollerGroesseGezeichnet() {
        // The 100 × 100 symbol sits centred on the 75 × 75 button: the cross reaches close to
        // the button's edges instead of being scaled down into it.
        for (qreal verhaeltnis : {1.0, 1.5, 2.0}) {
            const QPixmap bild = SymbolBild(TSymbol::Kreuz, verhaeltnis);
            // The symbol keeps a device-independent size of 100 × 100 at every pixel ratio, while
            // its real width grows with the ratio: 1.5 gives qCeil(150) = 150 pixels.
            QCOMPARE(bild.deviceIndependentSize(), QSizeF(100, 100));
            QCOMPARE(bild.width(), qCeil(100 * verhaeltnis));
        }
        // The blank symbol is transparent in its middle, so an empty cell shows the button beneath
        // it.
        QVERIFY(SymbolBild(TSymbol::Leer, 1).toImage().pixelColor(50, 50).alpha() == 0);

        THauptForm haupt(Optionen());
        Setze(haupt, "x../.../...");
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        const QImage knopf = haupt.PHintergrund->Knopf(1, 1)->grab().toImage();
        // The grab is in device pixels, so at ratio 2 it is 150 × 150.
        QCOMPARE(knopf.size(), QSize(75, 75) * knopf.devicePixelRatio());
        // The extent of the blue pixels starts inverted (left at 75, right at 0), so any blue
        // pixel found narrows it. It is measured in device pixels, so a higher ratio only widens
        // it beyond the 50 required.
        int blauLinks = 75, blauRechts = 0;
        for (int y = 0; y < knopf.height(); ++y)
            for (int x = 0; x < knopf.width(); ++x) {
                const QColor c = knopf.pixelColor(x, y);
                // Counts as blue only where blue is strong and red and green are weak, which
                // leaves out the grey of the button.
                if (c.blue() > 150 && c.red() < 60 && c.green() < 100) {
                    blauLinks = std::min(blauLinks, x);
                    blauRechts = std::max(blauRechts, x);
                }
            }
        // The cross is about 60 pixels wide at full size; scaled into 75 it would be ~45.
        QVERIFY2(blauRechts - blauLinks >= 50, qPrintable(QString::number(blauRechts - blauLinks)));
        const QImage leer = haupt.PHintergrund->Knopf(2, 2)->grab().toImage();
        const QColor mitte = leer.pixelColor(leer.width() / 2, leer.height() / 2);
        // The centre of the empty cell (2, 2) must not be blue, so the cross is not drawn on cells
        // that have none.
        QVERIFY(!(mitte.blue() > 150 && mitte.red() < 60));
    }

    // The symbols the build drew for pixel ratios 1 and 2 are those their vector images give.
    void FertigeSymbolbilderGleichenDenVektorbildern() {
        // Each symbol is compared with its vector image drawn at 100 × ratio pixels, so 100 and
        // 200 square.
        const std::pair<TSymbol, const char*> symbole[] = {{TSymbol::Kreuz, ":/kreuz.svg"},
                                                           {TSymbol::Lachen, ":/lachen.svg"},
                                                           {TSymbol::Weinen, ":/weinen.svg"}};
        for (const auto& [symbol, datei] : symbole)
            for (const int verhaeltnis : {1, 2}) {
                const QImage erwartet = VektorBild(datei, 100 * verhaeltnis);
                const QImage bild = SymbolBild(symbol, verhaeltnis)
                                        .toImage()
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                // The build-drawn pixmap must equal the rendered SVG exactly, with no tolerance.
                QVERIFY2(bild == erwartet,
                         qPrintable(QString("%1 bei %2").arg(datei).arg(verhaeltnis)));
            }
    }

    // Choosing the size already in use is not a size change: the move, the board and the undo stay
    // as they were.
    void GleicheGroesseWaehlenBehaeltDasSpiel() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        haupt.PHintergrund->Knopf(2, 2)->click();
        haupt.Menue().MMdreiMalDrei->trigger();
        QVERIFY(haupt.Menue().MMdreiMalDrei->isChecked());
        QCOMPARE(haupt.Spiel.AnzahlZuege, 1);
        QCOMPARE(Anzeige(haupt), ".x./x.x/.x.");
        QVERIFY(haupt.Menue().MMZugZurueck->isEnabled());
    }

    void NeuesSpielSetztZurueck() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        haupt.PHintergrund->Knopf(2, 2)->click();
        // A new game clears the count, the title and the undo, and its board has at least one
        // cross.
        haupt.Menue().MMNeuesSpiel->trigger();
        QCOMPARE(haupt.Spiel.AnzahlZuege, 0);
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QVERIFY(!haupt.Menue().MMZugZurueck->isEnabled());
        QVERIFY(Anzeige(haupt).contains('x'));
    }

    // From (1, 1) the arrows stop at the edges. Tab moves along a row and on to the next, skips
    // the hidden cells, and wraps from the last cell to the first; Shift+Tab goes the other way.
    // "DDDDDR" on 4 × 4 stops at row 4, then goes one step right to (2, 4).
    void TastenBewegenDenFokusUndHaltenAmRand_data() {
        QTest::addColumn<QString>("groesse"); // the size item
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("Start") << "MMdreiMalDrei"
                               << ""
                               << "1,1";
        QTest::newRow("Pfeile") << "MMdreiMalDrei"
                                << "RDR"
                                << "3,2";
        QTest::newRow("Rand rechts") << "MMdreiMalDrei"
                                     << "RRRR"
                                     << "3,1";
        QTest::newRow("Rand links oben") << "MMdreiMalDrei"
                                         << "LULU"
                                         << "1,1";
        QTest::newRow("Rand unten 4x4") << "MMViermalVier"
                                        << "DDDDDR"
                                        << "2,4";
        QTest::newRow("Rand unten 5x5") << "MMFuenfMalFuenf"
                                        << "DDDDDDR"
                                        << "2,5";
        QTest::newRow("Tab zeilenweise") << "MMdreiMalDrei"
                                         << "RRT"
                                         << "1,2";
        QTest::newRow("Tab ueber verdeckte Zellen") << "MMViermalVier"
                                                    << "RRRT"
                                                    << "1,2";
        QTest::newRow("Tab am Ende zurueck an den Anfang") << "MMdreiMalDrei"
                                                           << "DDRRT"
                                                           << "1,1";
        QTest::newRow("Umschalt+Tab") << "MMdreiMalDrei"
                                      << "DB"
                                      << "3,1";
        QTest::newRow("Umschalt+Tab am Anfang") << "MMViermalVier"
                                                << "B"
                                                << "4,4";
    }
    void TastenBewegenDenFokusUndHaltenAmRand() {
        QFETCH(QString, groesse);
        QFETCH(QString, tasten);
        QFETCH(QString, fokus);
        THauptForm haupt(Optionen());
        haupt.findChild<QAction*>(groesse)->trigger();
        haupt.show();
        // The focus and the key clicks only work in the active window, so the test waits for
        // activation rather than exposure alone.
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        QCOMPARE(Fokus(), QString("1,1"));
        const QString brett = Anzeige(haupt);
        Druecke(tasten);
        QCOMPARE(Fokus(), fokus);
        // Moving the focus is no move, and the ring shows only after a key.
        QCOMPARE(Anzeige(haupt), brett);
        QCOMPARE(haupt.Spiel.AnzahlZuege, 0);
        // The ring shows exactly when at least one key was pressed; the empty "Start" row expects
        // no ring.
        QCOMPARE(qobject_cast<TZellKnopf*>(QApplication::focusWidget())->FokusRingSichtbar(),
                 !tasten.isEmpty());
    }

    // When the focused cell leaves the board, each coordinate is limited to the new size: (5, 5)
    // on 3 × 3 becomes (3, 3), and (2, 5) on 4 × 4 becomes (2, 4). A cell still inside stays
    // focused.
    void GroessenwechselHaeltDenFokusImSpielfeld_data() {
        QTest::addColumn<QString>("tasten"); // on 5 × 5
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("aus der Ecke") << "RRRRDDDD"
                                      << "MMdreiMalDrei"
                                      << "3,3";
        QTest::newRow("aus der letzten Zeile") << "RDDDD"
                                               << "MMViermalVier"
                                               << "2,4";
        QTest::newRow("aus der letzten Spalte") << "RRRRD"
                                                << "MMViermalVier"
                                                << "4,2";
        QTest::newRow("bleibt wo sichtbar") << "RD"
                                            << "MMdreiMalDrei"
                                            << "2,2";
    }
    void GroessenwechselHaeltDenFokusImSpielfeld() {
        QFETCH(QString, tasten);
        QFETCH(QString, groesse);
        QFETCH(QString, fokus);
        THauptForm haupt(Optionen());
        haupt.Menue().MMFuenfMalFuenf->trigger();
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Druecke(tasten);
        haupt.findChild<QAction*>(groesse)->trigger();
        QCOMPARE(Fokus(), fokus);
        // The expected focus "x,y" is read back as digits at positions 0 and 2.
        QVERIFY(haupt.PHintergrund->Knopf(fokus[0].digitValue(), fokus[2].digitValue())
                    ->FokusRingSichtbar());
        // A new game and a return to 5 × 5 leave the focus where the shrink put it.
        haupt.Menue().MMNeuesSpiel->trigger();
        haupt.Menue().MMFuenfMalFuenf->trigger();
        QCOMPARE(Fokus(), fokus);
    }

    // Space and Return act like a click. In normal play only a cross can be played, so both keys
    // on the empty (2, 2) do nothing. In reverse play only an empty cell can be played: (2, 2) and
    // its four neighbours become crosses, giving "xx./xxx/.x.", while the cross at (1, 1) does
    // nothing.
    void LeertasteUndEingabeWirkenWieEinKlick_data() {
        QTest::addColumn<bool>("umkehr");
        QTest::addColumn<QString>("tasten"); // from (1, 1)
        QTest::addColumn<QString>("danach");
        QTest::addColumn<int>("zuege");
        // "x../.../...": a cross at (1, 1), (2, 2) empty.
        QTest::newRow("Leertaste auf Kreuz") << false << "S"
                                             << ".x./x../..." << 1;
        QTest::newRow("Eingabe auf Kreuz") << false << "E"
                                           << ".x./x../..." << 1;
        QTest::newRow("Leertaste auf leerem Feld") << false << "RDS"
                                                   << "x../.../..." << 0;
        QTest::newRow("Eingabe auf leerem Feld") << false << "RDE"
                                                 << "x../.../..." << 0;
        QTest::newRow("Umkehr: Leertaste auf leerem Feld") << true << "RDS"
                                                           << "xx./xxx/.x." << 1;
        QTest::newRow("Umkehr: Eingabe auf leerem Feld") << true << "RDE"
                                                         << "xx./xxx/.x." << 1;
        QTest::newRow("Umkehr: Leertaste auf Kreuz") << true << "S"
                                                     << "x../.../..." << 0;
    }
    void LeertasteUndEingabeWirkenWieEinKlick() {
        QFETCH(bool, umkehr);
        QFETCH(QString, tasten);
        QFETCH(QString, danach);
        QFETCH(int, zuege);
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        // The mode is set on the game before the board is placed, so no new game is started that
        // would replace the board.
        haupt.Spiel.Umkehrmodus = umkehr;
        Setze(haupt, "x../.../...");
        Druecke(tasten);
        QCOMPARE(Anzeige(haupt), danach);
        QCOMPARE(haupt.Spiel.AnzahlZuege, zuege);
        // The undo item is on exactly when a move was made.
        QCOMPARE(haupt.Menue().MMZugZurueck->isEnabled(), zuege > 0);
    }

    void FokusRingNurNachTastenUndInnerhalbDesKnopfs_data() {
        QTest::addColumn<int>("wert");
        QTest::newRow("leer") << int(Leer);
        QTest::newRow("Kreuz") << int(Kreuz);
        QTest::newRow("lachend") << int(Gewonnen);
        QTest::newRow("traurig") << int(Verloren);
    }
    void FokusRingNurNachTastenUndInnerhalbDesKnopfs() {
        QFETCH(int, wert);
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        // Every one of the nine cells gets the same value and the buttons are drawn again, so
        // whichever cell is checked shows that value under the ring.
        auto fuelle = [&] {
            for (int x = 1; x <= 3; ++x)
                for (int y = 1; y <= 3; ++y)
                    haupt.Spiel.SetzeWert(x, y, static_cast<Feldwert>(wert));
            haupt.PHintergrund->ZeichneSpielfeld();
        };
        fuelle();
        // A black band outside a white one, 2 pixels each, from 2 pixels inside the edge,
        // also where the cross reaches over it (top middle).
        auto hatRing = [](TZellKnopf* knopf) {
            const QImage bild = knopf->grab().toImage();
            // The points are given in button coordinates and scaled by the pixel ratio, so the
            // same checks hold on a high-density screen.
            const qreal v = bild.devicePixelRatio();
            auto farbe = [&](int x, int y) {
                return bild.pixelColor(qRound(x * v), qRound(y * v));
            };
            for (const QPoint p : {QPoint(2, 37), QPoint(37, 2), QPoint(72, 37), QPoint(37, 72)}) {
                // One step two pixels toward the centre (37, 37): for (2, 37) the offset (35, 0)
                // divided by 35 gives (1, 0) and doubled (2, 0), so the white sample is at (4,
                // 37); for (72, 37) it is at (70, 37).
                const QPoint innen = p + (QPoint(37, 37) - p) / 35 * 2;
                if (farbe(p.x(), p.y()) != QColor(Qt::black) ||
                    farbe(innen.x(), innen.y()) != QColor(Qt::white))
                    return false;
            }
            return true;
        };
        TZellKnopf* ecke = haupt.PHintergrund->Knopf(1, 1);
        QVERIFY(ecke->hasFocus());
        // The start focus is on (1, 1), but with no key pressed yet nothing is drawn.
        QVERIFY(!hatRing(ecke)); // at start: a mouse player sees nothing new
        Druecke("R");
        QVERIFY(hatRing(haupt.PHintergrund->Knopf(2, 1)));
        QVERIFY(!hatRing(ecke));
        // A mouse click takes the focus without a ring; the next key brings it back.
        QTest::mouseClick(haupt.PHintergrund->Knopf(3, 3), Qt::LeftButton);
        QCOMPARE(Fokus(), QString("3,3"));
        QVERIFY(!hatRing(haupt.PHintergrund->Knopf(3, 3)));
        QVERIFY(!hatRing(haupt.PHintergrund->Knopf(2, 1)));
        // Filling again restores the value in case the click on (3, 3) played a cross and changed
        // its neighbours.
        fuelle(); // the click may have been a move
        Druecke("L");
        QVERIFY(hatRing(haupt.PHintergrund->Knopf(2, 3)));
        // Nothing is drawn outside the 75 × 75 button: its geometry is unchanged.
        QCOMPARE(haupt.PHintergrund->Knopf(2, 3)->geometry(), QRect(85, 165, 75, 75));
    }

    void BeschreibungSagtStandUndEnde_data() {
        QTest::addColumn<QString>("brett"); // "o" won, "-" lost
        QTest::addColumn<int>("zuege");
        QTest::addColumn<QString>("text");
        // The summary counts the crosses on the board: "xx./x.x/..x" has 2 + 2 + 1 = 5. The move
        // count comes from the game field and is set directly in these rows.
        QTest::newRow("im Spiel") << "xx./x.x/..x" << 2 << "3 x 3, 5 Kreuze, 2 Züge";
        QTest::newRow("Einzahl") << "x../.../..." << 1 << "3 x 3, 1 Kreuz, 1 Zug";
        QTest::newRow("4x4 am Anfang") << "x.../..../..x./...." << 0 << "4 x 4, 2 Kreuze, 0 Züge";
        QTest::newRow("gewonnen") << "ooo/ooo/ooo" << 7 << "Gewonnen nach 7 Zügen";
        QTest::newRow("gewonnen mit einem Zug") << "ooo/ooo/ooo" << 1 << "Gewonnen nach 1 Zug";
        QTest::newRow("verloren") << "---/---/---" << 3 << "Verloren nach 3 Zügen";
    }
    void BeschreibungSagtStandUndEnde() {
        QFETCH(QString, brett);
        QFETCH(int, zuege);
        QFETCH(QString, text);
        THauptForm haupt(Optionen());
        // Only the game is set, not the buttons, since the summary is made from the game alone.
        SetzeBrett(haupt.Spiel, brett);
        haupt.Spiel.AnzahlZuege = zuege;
        QCOMPARE(SpielBeschreibung(LageVon(haupt.Spiel)), text);
    }

    void BeschreibungFolgtJedemBefehl() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        // The board's accessible name stays "Spielfeld" while its description carries the summary.
        QCOMPARE(QAccessible::queryAccessibleInterface(haupt.PHintergrund)->text(QAccessible::Name),
                 QString("Spielfeld"));
        // Each command, then what a screen reader is told once it has run (the events that
        // announce it are checked over AT-SPI by the end-to-end tests).
        struct TSchritt {
            const char* Was;
            std::function<void()> Tun;
            QString Text;
        };
        // Each expected text follows from the one before: after "x../.../..." a click on (1, 1)
        // clears it and crosses (2, 1) and (1, 2), giving 2 crosses; with the count hidden, a
        // click on (1, 1) of "x.x/.x./x.x" gives 6 crosses and still counts 1 move; the solution
        // position has 8 crosses and leaves the count as it was.
        const std::vector<TSchritt> schritte{
            {"Stellung", [&] { Setze(haupt, "x../.../..."); }, "3 x 3, 1 Kreuz, 0 Züge"},
            {"Zug", [&] { haupt.PHintergrund->Knopf(1, 1)->click(); }, "3 x 3, 2 Kreuze, 1 Zug"},
            {"Zug zurück", [&] { haupt.Menue().MMZugZurueck->trigger(); },
             "3 x 3, 1 Kreuz, 0 Züge"},
            {"Züge ausgeblendet",
             [&] {
                 haupt.Menue().MMAnzZuegeAnzeigen->trigger();
                 Setze(haupt, "x.x/.x./x.x");
                 haupt.PHintergrund->Knopf(1, 1)->click();
             },
             "3 x 3, 6 Kreuze, 1 Zug"},
            {"Lösungsstellung", [&] { haupt.Loesungsstellung(); }, "3 x 3, 8 Kreuze, 1 Zug"},
            {"Gewinn",
             [&] {
                 haupt.Menue().MMAnzZuegeAnzeigen->trigger();
                 Setze(haupt, "x.x/.x./x.x");
                 haupt.PHintergrund->Knopf(2, 2)->click();
             },
             "Gewonnen nach 2 Zügen"},
            {"Verlust",
             [&] {
                 Setze(haupt, "xx./x../...");
                 haupt.PHintergrund->Knopf(1, 1)->click();
             },
             "Verloren nach 3 Zügen"},
            {"Neues Spiel", [&] { haupt.Menue().MMNeuesSpiel->trigger(); }, ""},
            {"Größe", [&] { haupt.Menue().MMViermalVier->trigger(); }, ""},
        };
        // Steps run in order on the same window, so each starts from the state the previous one
        // left.
        for (const TSchritt& schritt : schritte) {
            schritt.Tun();
            const QString text = Beschreibung(haupt);
            // After a new game or a size change the crosses are not fixed in advance, so only the
            // move count at the end is checked.
            if (!schritt.Text.isEmpty())
                QVERIFY2(text == schritt.Text,
                         qPrintable(QString("%1: %2").arg(schritt.Was, text)));
            else
                QVERIFY2(text.endsWith(", 0 Züge"), qPrintable(text));
        }
        // The last step switched to 4 × 4, and the summary names it.
        QVERIFY(Beschreibung(haupt).startsWith("4 x 4, "));
    }

    // What a screen reader is told after each command, wherever the focus is (that the hidden
    // notification appears with it is checked over AT-SPI by the end-to-end tests).
    void AnsageSagtWasJederBefehlTat() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        // The announcements go through a notification inside a status bar that is never shown on
        // screen.
        TAnsage& ansage = *haupt.PHintergrund->Ansage();
        QAccessibleInterface* meldung = QAccessible::queryAccessibleInterface(ansage.Meldung);
        QCOMPARE(meldung->role(), QAccessible::Notification);
        QCOMPARE(meldung->parent()->role(), QAccessible::StatusBar);
        QVERIFY(!ansage.isVisible());
        // A plain container, not a window-like frame.
        QCOMPARE(QAccessible::queryAccessibleInterface(haupt.PHintergrund)->role(),
                 QAccessible::Client);

        // Same layout as in the test above: what was done, the command, and the text expected
        // afterwards.
        struct TSchritt {
            const char* Was;
            std::function<void()> Tun;
            QString Text;
        };
        const std::vector<TSchritt> schritte{
            {"leeres Feld",
             [&] {
                 Setze(haupt, "x../.../...");
                 // The cursor is placed on the empty centre with its ring; Space there in normal
                 // play only says that crosses alone can be played.
                 haupt.PHintergrund->SetzeCursor(2, 2, true);
                 Druecke("S");
             },
             "Nur Kreuze können gespielt werden."},
            {"Zug",
             [&] {
                 // Space on the cross at (1, 1): the text gives the pressed cell's new state
                 // first, then the cells that became crosses, then the new count.
                 haupt.PHintergrund->SetzeCursor(1, 1, true);
                 Druecke("S");
             },
             "leer. Jetzt Kreuz: Zeile 1, Spalte 2 und Zeile 2, Spalte 1. 2 Kreuze, 1 Zug."},
            {"Zug zurück", [&] { haupt.Menue().MMZugZurueck->trigger(); },
             "Zug zurückgenommen. Wieder Kreuz: Zeile 1, Spalte 1. Wieder leer: Zeile 1, Spalte 2 "
             "und Zeile 2, Spalte 1. 1 Kreuz, 0 Züge."},
            // Not from the menu, whose cell a screen reader hears as the focus comes back: with
            // the cell.
            {"Neues Spiel", [&] { haupt.Menue().MMNeuesSpiel->trigger(); },
             "Neues Spiel, 3 x 3, %1. %2"},
            {"Größe", [&] { haupt.Menue().MMViermalVier->trigger(); },
             "Neues Spiel, 4 x 4, %1. %2"},
            {"Verlust",
             [&] {
                 haupt.Menue().MMdreiMalDrei->trigger();
                 Setze(haupt, "xx./x../...");
                 haupt.PHintergrund->Knopf(1, 1)->click();
             },
             "Verloren nach 1 Zug"},
            {"Gesicht", [&] { haupt.PHintergrund->Knopf(2, 2)->click(); }, "Verloren nach 1 Zug"},
            // After the end every cell was a face: the board, row by row.
            {"Zug zurück nach dem Ende", [&] { haupt.Menue().MMZugZurueck->trigger(); },
             "Zug zurückgenommen. Zeile 1: Kreuz, Kreuz, leer. Zeile 2: Kreuz, leer, leer. Zeile "
             "3: leer, leer, leer. 3 Kreuze, 0 Züge."},
            {"Gewinn",
             [&] {
                 haupt.Menue().MMNeuesSpiel->trigger();
                 Setze(haupt, "x.x/.x./x.x");
                 haupt.PHintergrund->Knopf(2, 2)->click();
             },
             "Gewonnen nach 1 Zug"},
            {"umgekehrt",
             [&] {
                 haupt.Spiel.Umkehrmodus = true;
                 haupt.Menue().MMNeuesSpiel->trigger();
                 Setze(haupt, "x../.../...");
                 haupt.PHintergrund->Knopf(1, 1)->click();
             },
             "Nur leere Felder können gespielt werden."},
            {"umgekehrt gezogen", [&] { haupt.PHintergrund->Knopf(3, 3)->click(); },
             "Kreuz. Jetzt Kreuz: Zeile 2, Spalte 3 und Zeile 3, Spalte 2. 4 Kreuze, 1 Zug."},
        };
        for (const TSchritt& schritt : schritte) {
            // Cleared before each step, so a step that announces nothing fails rather than passing
            // on the previous text.
            ansage.Meldung->Text.clear();
            schritt.Tun();
            QString text = schritt.Text;
            // After a new game the board is not fixed, so %1 is filled with the cross count from
            // the live summary and %2 with the cell under the cursor. From "3 x 3, 4 Kreuze, 0
            // Züge", section 1 is "4 Kreuze".
            if (text.contains("%1")) {
                const TSpielfeld::TCursor zelle = haupt.PHintergrund->Cursor();
                text = text.arg(
                    SpielBeschreibung(LageVon(haupt.Spiel)).section(", ", 1, 1),
                    ZellBeschreibung(haupt.Spiel.Wert(zelle.X, zelle.Y), zelle.X, zelle.Y));
            }
            // The text the announcer holds and the name a screen reader reads from the
            // notification must both match.
            QVERIFY2(ansage.Text() == text,
                     qPrintable(QString("%1: %2").arg(schritt.Was, ansage.Text())));
            QCOMPARE(meldung->text(QAccessible::Name), text);
        }
    }

    void ZellenInLesereihenfolgeVerdeckteUnsichtbar() {
        THauptForm haupt(Optionen());
        // On 4 × 4, 16 of the 25 cells are shown and 9 are hidden.
        haupt.Menue().MMViermalVier->trigger();
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(haupt.PHintergrund);
        QStringList gezeigt;
        int verdeckt = 0;
        // The board's accessible children are listed in row order, and the loop keeps that order
        // for the comparison below.
        for (int i = 0; i < feld->childCount(); ++i) {
            QAccessibleInterface* kind = feld->child(i);
            if (kind->role() == QAccessible::StatusBar)
                continue; // the spoken messages
            const QAccessible::State zustand = kind->state();
            // A hidden cell must also be unfocusable, so a screen reader cannot reach it.
            if (zustand.invisible) {
                QVERIFY(!zustand.focusable);
                ++verdeckt;
            } else {
                QVERIFY(zustand.focusable);
                // Only the part before the colon, "Zeile y, Spalte x", is kept, since the state
                // after it depends on the board.
                gezeigt << kind->text(QAccessible::Name).section(':', 0, 0);
            }
        }
        QStringList erwartet;
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 4; ++x)
                erwartet << QString("Zeile %1, Spalte %2").arg(y).arg(x);
        QCOMPARE(gezeigt, erwartet);
        // 25 buttons minus the 16 shown leaves 9 hidden.
        QCOMPARE(verdeckt, 9);
    }

    // What a hint does through the board: the focus with its ring on a cell, for a mouse
    // player too, and a text after the summary until the next key or mouse press.
    void CursorUndZusatztextVonAussen() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        TSpielfeld& feld = *haupt.PHintergrund;
        // With no crosses, clicks cannot play anything, so they only move the cursor.
        Setze(haupt, ".../.../..."); // nothing to play: clicks only move the cursor
        QTest::mouseClick(feld.Knopf(3, 1), Qt::LeftButton);
        // A mouse click moves the cursor but leaves it without its visible ring.
        QVERIFY(!feld.Cursor().Sichtbar);
        // Set from outside with `true`, the cursor brings the focus and the ring, even after a
        // mouse click.
        feld.SetzeCursor(2, 3, true);
        QCOMPARE(Fokus(), QString("2,3"));
        QVERIFY(feld.Knopf(2, 3)->FokusRingSichtbar());
        QVERIFY(!feld.Knopf(3, 1)->FokusRingSichtbar());
        // Each coordinate is limited to the board, 7 to 3 and 0 to 1, giving (3, 1); `false`
        // leaves it without a ring.
        feld.SetzeCursor(7, 0, false); // beyond the board: its edge
        QCOMPARE(Fokus(), QString("3,1"));
        QVERIFY(!feld.Knopf(3, 1)->FokusRingSichtbar());
        Druecke("L");
        QCOMPARE(Fokus(), QString("2,1"));

        // The extra text is added after the summary with ". " between them, until the next key or
        // mouse press.
        const QString hinweis = "Tipp: Zeile 3, Spalte 2, noch 5 Züge";
        const std::pair<const char*, std::function<void()>> enden[] = {
            {"Pfeil", [] { Druecke("D"); }},
            {"Maus", [&] { QTest::mouseClick(feld.Knopf(1, 1), Qt::LeftButton); }},
            {"Menütaste", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }},
        };
        // Each way of ending starts from a fresh extra text, so every entry is checked on its own.
        for (const auto& [was, ende] : enden) {
            feld.SetzeZusatzBeschreibung(hinweis);
            QCOMPARE(Beschreibung(haupt), SpielBeschreibung(LageVon(haupt.Spiel)) + ". " + hinweis);
            ende();
            QVERIFY2(Beschreibung(haupt) == SpielBeschreibung(LageVon(haupt.Spiel)), was);
        }
        // None of these steps was a move.
        QCOMPARE(haupt.Spiel.AnzahlZuege, 0);
    }

    // Ctrl+Z with no move before counts no trigger, since the undo item is off then. The plain H
    // works as the hint key on the board.
    void TastenkuerzelWirken_data() {
        QTest::addColumn<QKeySequence>("taste");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<bool>("zugVorher");
        QTest::addColumn<int>("ausgeloest");
        const QKeySequence strgZ(Qt::CTRL | Qt::Key_Z);
        QTest::newRow("Strg+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "MMNeuesSpiel" << true
                                << 1;
        QTest::newRow("Strg+Z") << strgZ << "MMZugZurueck" << true << 1;
        QTest::newRow("Strg+Z ohne Zug") << strgZ << "MMZugZurueck" << false << 0;
        QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "MMSpielregeln" << false << 1;
        QTest::newRow("Strg+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "MMBeenden" << false << 1;
        QTest::newRow("H") << QKeySequence(Qt::Key_H) << "MMTipp" << false << 1;
    }
    void TastenkuerzelWirken() {
        QFETCH(QKeySequence, taste);
        QFETCH(QString, aktion);
        QFETCH(bool, zugVorher);
        QFETCH(int, ausgeloest);
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, ".../.x./...");
        if (zugVorher)
            haupt.PHintergrund->Knopf(2, 2)->click();
        QSignalSpy befehl(haupt.findChild<QAction*>(aktion), &QAction::triggered);
        // The sequence goes to the focused cell, so each shortcut must work while the board has
        // the focus.
        QTest::keySequence(QApplication::focusWidget(), taste);
        QCOMPARE(befehl.count(), ausgeloest);
    }

    // Hints: while a game runs in normal play, and not after its end or in reverse play.
    void TippNurImLaufendenSpiel() {
        THauptForm haupt(Optionen());
        QVERIFY(haupt.Menue().MMTipp->isEnabled());
        Setze(haupt, "x.x/.x./x.x");
        // After the win, hints are off; an undo makes the game run again and turns them back on.
        haupt.PHintergrund->Knopf(2, 2)->click();
        QCOMPARE(Anzeige(haupt), QString("ooo/ooo/ooo"));
        QVERIFY(!haupt.Menue().MMTipp->isEnabled());
        haupt.Menue().MMZugZurueck->trigger(); // undone after the win: the game runs again
        QVERIFY(haupt.Menue().MMTipp->isEnabled());
        // Reverse play turns hints off, and a new game does not turn them on again while that mode
        // is on.
        haupt.SchalteUmkehrmodus();
        QVERIFY(!haupt.Menue().MMTipp->isEnabled());
        haupt.Menue().MMNeuesSpiel->trigger();
        QVERIFY(!haupt.Menue().MMTipp->isEnabled());
        haupt.SchalteUmkehrmodus();
        QVERIFY(haupt.Menue().MMTipp->isEnabled());
        // A loss turns hints off as well; the next new game in normal play turns them on.
        Setze(haupt, "xx./x../...");
        haupt.PHintergrund->Knopf(1, 1)->click();
        QCOMPARE(Anzeige(haupt), QString("---/---/---"));
        QVERIFY(!haupt.Menue().MMTipp->isEnabled());
        haupt.Menue().MMNeuesSpiel->trigger();
        QVERIFY(haupt.Menue().MMTipp->isEnabled());

        // The solution position of reverse play, back in normal play: a win the game has not
        // noticed, with no move to show.
        haupt.SchalteUmkehrmodus();
        haupt.Loesungsstellung();
        haupt.SchalteUmkehrmodus();
        // Called until it reports true, so the work for size 3 is done before the hint is asked
        // for and the answer comes at once.
        while (!haupt.Tipp().Loeser().Weiterrechnen(3, std::chrono::seconds(1))) {
        }
        haupt.Menue().MMTipp->trigger();
        // On a position already won but not marked as such there is no move to show: the hint
        // counts as not used and the board is unchanged.
        QVERIFY(!haupt.Spiel.TippBenutzt);
        QCOMPARE(Anzeige(haupt), QString("xxx/x.x/xxx"));
    }

    void TippZeigtDenZugUndSagtWieVieleFehlen_data() {
        QTest::addColumn<QString>("brett");
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<QString>("text");
        // The expected text names the row first, then the column, then the number of moves still
        // needed, in the singular for one.
        QTest::newRow("ein Zug") << "x.x/.x./x.x"
                                 << "2,2"
                                 << "Tipp: Zeile 2, Spalte 2, noch 1 Zug";
        QTest::newRow("3x3") << "xx./x../..."
                             << "2,1"
                             << "Tipp: Zeile 1, Spalte 2, noch 9 Züge";
        QTest::newRow("4x4") << "xx../x.../..x./...."
                             << "2,1"
                             << "Tipp: Zeile 1, Spalte 2, noch 9 Züge";
        // Two moves before the only win: (2, 3) first, since the centre is still empty.
        QTest::newRow("5x5") << "xxxxx/x..xx/.x..x/x..xx/xxxxx"
                             << "2,3"
                             << "Tipp: Zeile 3, Spalte 2, noch 2 Züge";
    }
    void TippZeigtDenZugUndSagtWieVieleFehlen() {
        QFETCH(QString, brett);
        QFETCH(QString, zelle);
        QFETCH(QString, text);
        THauptForm haupt(Optionen());
        // The board size is the position of the first '/': "x.x/..." gives 3.
        WaehleGroesse(haupt, static_cast<int>(brett.indexOf('/')));
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, brett);
        // A mouse player: the click on an empty cell plays nothing and shows no ring.
        const qsizetype leer = brett.remove('/').indexOf('.');
        const int n = haupt.Spiel.Feldgroesse;
        QTest::mouseClick(haupt.PHintergrund->Knopf(leer % n + 1, leer / n + 1), Qt::LeftButton);
        QVERIFY(!haupt.PHintergrund->Cursor().Sichtbar);
        const QString vorher = Anzeige(haupt);
        TAnsage& ansage = *haupt.PHintergrund->Ansage();
        // Cleared so the announcement checked below can only have come from the hint.
        ansage.Meldung->Text.clear();

        haupt.Menue().MMTipp->trigger();
        // The table is built between events on first use.
        QTRY_COMPARE_WITH_TIMEOUT(Fokus(), zelle, 60000);
        auto* knopf = qobject_cast<TZellKnopf*>(QApplication::focusWidget());
        QVERIFY(knopf->FokusRingSichtbar());
        QCOMPARE(ansage.Text(), text);
        QCOMPARE(Beschreibung(haupt), SpielBeschreibung(LageVon(haupt.Spiel)) + ". " + text);
        // A hint moves only the focus: the board, the count and the title stay as they were, and
        // the game notes that a hint was used.
        QCOMPARE(Anzeige(haupt), vorher);
        QCOMPARE(haupt.Spiel.AnzahlZuege, 0);
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QVERIFY(haupt.Spiel.TippBenutzt);
        // For the eyes: the cell's own mark, and the text in a tooltip at the cell.
        QVERIFY(knopf->TippMarke());
        QCOMPARE(haupt.PHintergrund->TippZelle(),
                 std::make_optional(std::pair(knopf->X, knopf->Y)));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
        // A screen reader hears it once, through the announcement, not as the cell's description.
        QVERIFY(knopf->toolTip().isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(knopf)->text(QAccessible::Description),
                 QString());

        Druecke("L");
        // The key ends the extra text in the summary.
        QCOMPARE(Beschreibung(haupt), SpielBeschreibung(LageVon(haupt.Spiel)));
        // The mark and the tooltip stay until the next move, on no other cell.
        QVERIFY(knopf->TippMarke());
        // Hides any tooltip, waits until it is gone, then asks the cell for a tooltip as a
        // hovering mouse would at (10, 10) and returns the text shown, or empty for none. "(kein
        // Verbergen)" comes back if hiding never finished, so the compare fails with a readable
        // value.
        const auto zeigeTooltip = [](TZellKnopf* zelle) {
            QToolTip::hideText(); // after a short fade
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("(kein Verbergen)");
            QHelpEvent frage(QEvent::ToolTip, QPoint(10, 10), zelle->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(zelle, &frage);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(zeigeTooltip(knopf), text);
        // Hovering another cell shows nothing, and hovering the hinted cell afterwards shows the
        // text again.
        QCOMPARE(zeigeTooltip(haupt.PHintergrund->Knopf(1, 1)), QString());
        QCOMPARE(zeigeTooltip(knopf), text);
        // Playing the hinted cell is a move, which ends the hint.
        knopf->click();
        QCOMPARE(haupt.Spiel.AnzahlZuege, 1);
        // (A win shows its own note instead.)
        QTRY_VERIFY(!QToolTip::isVisible() || QToolTip::text() != text);
        QVERIFY(!haupt.PHintergrund->TippZelle());
        // All 25 buttons are checked, hidden ones included, so none keeps a mark or a tooltip.
        for (int y = 1; y <= 5; ++y)
            for (int x = 1; x <= 5; ++x) {
                TZellKnopf* zelle = haupt.PHintergrund->Knopf(x, y);
                QVERIFY(!zelle->TippMarke());
                QCOMPARE(zeigeTooltip(zelle), QString());
            }
    }

    // A hint asked for while the table is still being built is for that position only.
    void WartenderTippVerfaelltMitDemNaechstenZug() {
        THauptForm haupt(Optionen());
        WaehleGroesse(haupt, 5);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, "xxxxx/x..xx/.x..x/x..xx/xxxxx");
        QCOMPARE(haupt.cursor().shape(), Qt::ArrowCursor);
        haupt.Menue().MMTipp->trigger();
        // The 5 × 5 table is not ready yet, so the hint waits and the window is busy.
        QVERIFY(!haupt.Tipp().Loeser().Bereit(5));
        QVERIFY(haupt.Tipp().Beschaeftigt());
        // While the table is built the window shows that it is busy, and takes input.
        QCOMPARE(haupt.cursor().shape(), Qt::BusyCursor);
        // A move while the hint waits: the waiting hint must see it and give nothing for the old
        // position.
        haupt.PHintergrund->Knopf(1, 1)->click();
        QTRY_VERIFY(!haupt.Tipp().Beschaeftigt()); // the waiting hint has seen the move
        // Lets events queued as the hint finished run before the game and the summary are checked.
        QCoreApplication::processEvents();
        QVERIFY(!haupt.Spiel.TippBenutzt);
        QVERIFY2(!Beschreibung(haupt).contains("Tipp"), qPrintable(Beschreibung(haupt)));
        // The busy cursor goes back to the arrow once the waiting hint has ended without an
        // answer.
        QCOMPARE(haupt.cursor().shape(), Qt::ArrowCursor);
        // Asked again, it answers for the new position.
        haupt.Menue().MMTipp->trigger();
        QCOMPARE(haupt.cursor().shape(), Qt::BusyCursor);
        // The second request waits for the table again, up to a minute, and this time answers for
        // the position after the move.
        QTRY_VERIFY_WITH_TIMEOUT(Beschreibung(haupt).contains("Tipp: Zeile"), 60000);
        QCOMPARE(haupt.cursor().shape(), Qt::ArrowCursor);
    }

    void UngewinnbarSagtWasZuTunIst_data() {
        // The board "..../..x./...x/.x.." has 3 crosses; playing (3, 2) clears it and crosses its
        // four neighbours, giving 6.
        QTest::addColumn<QString>("brett"); // 4 × 4, no win in reach
        QTest::addColumn<bool>("zug");      // (3, 2) played before
        QTest::addColumn<QString>("stand");
        QTest::newRow("am Anfang")
            << "..../..x./...x/.x.." << false << "4 x 4, 3 Kreuze, 0 Züge, nicht zu gewinnen";
        QTest::newRow("nach einem Zug")
            << "..../..x./...x/.x.." << true << "4 x 4, 6 Kreuze, 1 Zug, nicht zu gewinnen";
    }
    void UngewinnbarSagtWasZuTunIst() {
        QFETCH(QString, brett);
        QFETCH(bool, zug);
        QFETCH(QString, stand);
        THauptForm haupt(Optionen());
        WaehleGroesse(haupt, 4);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, brett);
        if (zug)
            haupt.PHintergrund->Knopf(3, 2)->click();

        QStringList gezeigt;
        // The timer checks every 20 ms for a modal message box, records its title and each line of
        // its text, and closes it with Return.
        QTimer schliesser;
        connect(&schliesser, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is split on either line end, so both CRLF and LF give the same lines.
                gezeigt << box->windowTitle() << box->text().split(QRegularExpression("\r?\n"));
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        schliesser.start(20);
        haupt.Menue().MMTipp->trigger();
        // The list is compared right after trigger returns, so the box must have opened and closed
        // within that call.
        QCOMPARE(gezeigt, (QStringList{"Zellorin", "Dieses Spiel ist nicht zu gewinnen.",
                                       "Beginne ein neues Spiel."}));
        // Even with no move to show, asking counts as a hint used, and the summary ends with ",
        // nicht zu gewinnen".
        QVERIFY(haupt.Spiel.TippBenutzt);
        QCOMPARE(Beschreibung(haupt), stand);
        QTRY_VERIFY(!Fokus().isEmpty()); // back on the board
        // Until the next move.
        haupt.PHintergrund->Knopf(3, zug ? 3 : 2)->click();
        QCOMPARE(haupt.Spiel.AnzahlZuege, zug ? 2 : 1);
        QVERIFY2(!Beschreibung(haupt).contains("gewinnen"), qPrintable(Beschreibung(haupt)));
    }

    void NachEinemTippKeinEintragInDieBestenliste() {
        THauptForm haupt(Optionen());
        // Only the name-entry dialog is given; the other dialogs are left null.
        haupt.SetzeDialoge(nullptr, nullptr, nullptr, new TBestlistenEintragForm(&haupt));
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        int namenGefragt = 0;
        QTimer schliesser;
        // Any modal window is counted as a name request and closed with Escape.
        connect(&schliesser, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++namenGefragt;
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        schliesser.start(20);
        // The same win twice: without a hint the name is asked for, after one it is not.
        for (const bool tipp : {false, true}) {
            haupt.Menue().MMNeuesSpiel->trigger();
            Setze(haupt, "x.x/.x./x.x");
            if (tipp) {
                // With the hint, the focus goes to the winning cell (2, 2) and Space plays it.
                haupt.Menue().MMTipp->trigger();
                QTRY_COMPARE(Fokus(), QString("2,2"));
                Druecke("S");
            } else {
                haupt.PHintergrund->Knopf(2, 2)->click();
            }
            QCOMPARE(Anzeige(haupt), QString("ooo/ooo/ooo"));
            // After a hint, the win says why no name is asked for: aloud, and in a note at the
            // board that closes by itself.
            const QString hinweis = "Mit Tipp gewonnen: kein Eintrag in die Bestenliste.";
            QCOMPARE(haupt.PHintergrund->Ansage()->Text(),
                     tipp ? "Gewonnen nach 1 Zug. " + hinweis : QString("Gewonnen nach 1 Zug"));
            if (tipp) {
                QTRY_VERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), hinweis);
                // After a hint the win opens no modal window; the note is a tooltip that closes by
                // itself.
                QVERIFY(!QApplication::activeModalWidget());
            }
            // The name entry, if any, is queued behind the winning click: run it now.
            QCoreApplication::sendPostedEvents(&haupt, QEvent::MetaCall);
            QCOMPARE(namenGefragt, 1);
            QToolTip::hideText();
        }
        // Undone and won again, the game with the hint still asks for nothing.
        haupt.Menue().MMZugZurueck->trigger();
        haupt.PHintergrund->Knopf(2, 2)->click();
        QCOMPARE(Anzeige(haupt), QString("ooo/ooo/ooo"));
        QCoreApplication::sendPostedEvents(&haupt, QEvent::MetaCall);
        QCOMPARE(namenGefragt, 1);
    }

    // A win undone and won again is checked again: the name is asked for and the second result
    // ranked in beside the first.
    void SiegNachZugZurueckKommtWiederInDieBestenliste() {
        THauptForm haupt(Optionen());
        auto* eintrag = new TBestlistenEintragForm(&haupt);
        haupt.SetzeDialoge(nullptr, nullptr, nullptr, eintrag);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        QStringList namen{"Anna", "Bert"};
        int namenGefragt = 0;
        QTimer schliesser;
        connect(&schliesser, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == eintrag) {
                // `value` gives an empty name past the end of the list, so a third request would
                // enter an empty name.
                eintrag->EdName->setText(namen.value(namenGefragt++));
                QTest::keyClick(eintrag->EdName, Qt::Key_Return);
            }
        });
        schliesser.start(20);
        Setze(haupt, "x.x/.x./x.x");
        // The count is set to 3 before the winning click, so the win is at 4 moves.
        haupt.Spiel.AnzahlZuege = 3;
        haupt.PHintergrund->Knopf(2, 2)->click();
        QTRY_COMPARE(namenGefragt, 1);
        QTRY_VERIFY(!eintrag->isVisible());
        // Undo brings the count back to 3, so the second win is again at 4 moves.
        haupt.Menue().MMZugZurueck->trigger();
        QCOMPARE(Anzeige(haupt), QString("x.x/.x./x.x"));
        haupt.PHintergrund->Knopf(2, 2)->click();
        QCOMPARE(Anzeige(haupt), QString("ooo/ooo/ooo"));
        QTRY_COMPARE(namenGefragt, 2);
        QTRY_VERIFY(!eintrag->isVisible());
        const TBestDreier& dreier = haupt.Bestenliste.Fuer(3);
        // Both wins have 4 moves, and the earlier one, Anna's, stays ahead of the later one.
        QCOMPARE(dreier[0].Name, std::string("Anna"));
        QCOMPARE(dreier[0].Zuege, 4);
        QCOMPARE(dreier[1].Name, std::string("Bert"));
        QCOMPARE(dreier[1].Zuege, 4);
        // Saved as well.
        TBestenliste geladen;
        // The list is emptied before reading, so only entries from the file can pass the check
        // below.
        LeereListe(geladen);
        QVERIFY(LiesBestenliste(haupt.IniDatei(), geladen, haupt.Regional));
        QCOMPARE(geladen.Fuer(3)[1].Name, std::string("Bert"));
    }

    // The plain key H belongs to the main window: in a dialog it is a letter like any other.
    void TasteHSchreibtImNamensfeld() {
        THauptForm haupt(Optionen());
        auto* eintrag = new TBestlistenEintragForm(&haupt);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        QVERIFY(haupt.Menue().MMTipp->isEnabled());
        QSignalSpy tipp(haupt.Menue().MMTipp, &QAction::triggered);
        QTimer tipper;
        connect(&tipper, &QTimer::timeout, [&] {
            // Types only once the name-entry dialog is the active window, then stops the timer so
            // the keys are not typed again.
            if (QApplication::activeWindow() == eintrag) {
                tipper.stop();
                QTest::keyClicks(eintrag->EdName, "Hh");
                QTest::keyClick(eintrag, Qt::Key_Return);
            }
        });
        tipper.start(20);
        // `exec` blocks until Return closes the dialog; the timer does the typing within it.
        eintrag->exec();
        QCOMPARE(eintrag->EdName->text(), QString("Hh"));
        // Neither "H" nor "h" typed into the name field triggered the hint.
        QCOMPARE(tipp.count(), 0);
    }

    void NachDialogenUndMenuesHatDasSpielfeldDenFokus_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Bestenliste") << "MMBestenlisteAnsehen";
        QTest::newRow("Spielregeln") << "MMSpielregeln";
        QTest::newRow("Über") << "MMUeber";
        QTest::newRow("Namenseingabe") << "Gewinn";
        QTest::newRow("Menü") << "Menü";
    }
    void NachDialogenUndMenuesHatDasSpielfeldDenFokus() {
        QFETCH(QString, weg);
        THauptForm haupt(Optionen());
        auto* ueber = new TUeberForm(&haupt);
        auto* regeln = new TSpielregelForm(&haupt);
        auto* liste = new TBestlistForm(haupt.Bestenliste, haupt.Regional, &haupt);
        auto* eintrag = new TBestlistenEintragForm(&haupt);
        haupt.SetzeDialoge(ueber, regeln, liste, eintrag);
        // The best list is empty at the start, which leaves its item off, so it is turned on here
        // to open the dialog.
        haupt.Menue().MMBestenlisteAnsehen->setEnabled(true);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, "x.x/.x./x.x");
        // From the start focus at (1, 1), right then down puts the focus on the winning centre (2,
        // 2).
        Druecke("RD");
        // Each modal window that opens is closed with Escape, as a player would.
        QStringList geoeffnet;
        QTimer schliesser;
        connect(&schliesser, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                geoeffnet << modal->windowTitle();
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        schliesser.start(20);
        if (weg == "Gewinn") {
            // Space on the centre wins, and the name entry that follows is closed with Escape.
            Druecke("S");
            QTRY_VERIFY(!geoeffnet.isEmpty());
        } else if (weg == "Menü") {
            // Alt+S opens the Spiel menu; one Escape closes the popup and a second one leaves the
            // menu bar, so the focus goes back to the window.
            QTest::keyClick(&haupt, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(haupt.menuBar(), Qt::Key_Escape);
        } else {
            // The command returns at once (a screen reader's "press" gets its answer); the
            // dialog opens right after it.
            haupt.findChild<QAction*>(weg)->trigger();
            QCOMPARE(geoeffnet.size(), 0);
            QTRY_COMPARE(geoeffnet.size(), 1);
        }
        // The focus comes back to the cell it was on, with its ring, and the arrow keys act on the
        // board again.
        QTRY_COMPARE(Fokus(), QString("2,2"));
        QVERIFY(haupt.isActiveWindow());
        QVERIFY(haupt.PHintergrund->Knopf(2, 2)->FokusRingSichtbar());
        // And the keys work on the board again.
        Druecke("L");
        QCOMPARE(Fokus(), QString("1,2"));
    }

    void ZwischenSiegUndNamenseingabeBleibtDasSpielfeldGewonnen() {
        THauptForm haupt(Optionen());
        auto* eintrag = new TBestlistenEintragForm(&haupt);
        haupt.SetzeDialoge(nullptr, nullptr, nullptr, eintrag);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, "x.x/.x./x.x");
        // After the winning move returns, the name entry is queued but not yet open.
        Druecke("RDS"); // the winning move; the name entry opens after it has returned
        QCOMPARE(Anzeige(haupt), QString("ooo/ooo/ooo"));
        QVERIFY(!eintrag->isVisible());
        // Commands that come before it opens leave the won board as it is.
        haupt.Menue().MMZugZurueck->trigger();
        haupt.Menue().MMNeuesSpiel->trigger();
        haupt.Menue().MMViermalVier->trigger();
        QCOMPARE(Anzeige(haupt), QString("ooo/ooo/ooo"));
        QVERIFY(haupt.Menue().MMdreiMalDrei->isChecked());
        QString titel;
        QTimer schliesser;
        connect(&schliesser, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == eintrag) {
                titel = haupt.windowTitle();
                eintrag->EdName->setText("Anna");
                QTest::keyClick(eintrag->EdName, Qt::Key_Return);
            }
        });
        schliesser.start(20);
        QTRY_VERIFY(!titel.isEmpty());
        // While the name is asked for, the title still shows the single winning move.
        QCOMPARE(titel, QString("Zellorin   1 Zug"));
        QTRY_VERIFY(!eintrag->isVisible());
        QCOMPARE(haupt.Bestenliste.Fuer(3)[0].Name, std::string("Anna"));
        // Afterwards the commands work again.
        haupt.Menue().MMViermalVier->trigger();
        QCOMPARE(haupt.Spiel.Feldgroesse, 4);
    }

    void MenueHatAlleEintraegeInIhrerOrdnung() {
        THauptForm haupt(Optionen());
        QStringList texte;
        // Each menu's title, then its items: "-" for a separator, otherwise two spaces, the text
        // and the shortcut. An item without a shortcut leaves a trailing space, as in "  &3x3 ".
        for (QAction* menue : haupt.menuBar()->actions()) {
            texte << menue->text();
            for (QAction* eintrag : menue->menu()->actions())
                texte << (eintrag->isSeparator()
                              ? QString("-")
                              : QString("  %1 %2").arg(
                                    eintrag->text(),
                                    eintrag->shortcut().toString(QKeySequence::NativeText)));
        }
        // Each item with the key shown beside it; the game's own items a group of their own after
        // the original ones.
        const QStringList erwartet{"&Spiel",
                                   "  &Neues Spiel Strg+N",
                                   "  &Zug zurück nehmen Strg+Z",
                                   "  &Bestenliste ansehen... ",
                                   "-",
                                   "  &Tipp H",
                                   "  &Stand vorlesen S",
                                   "  Zeil&e vorlesen Z",
                                   "-",
                                   "  &Programm beenden Strg+Q",
                                   "&Optionen",
                                   "  &3x3 ",
                                   "  &4x4 ",
                                   "  &5x5 ",
                                   "-",
                                   "  &Anzahl Züge anzeigen ",
                                   "  Nur &lösbare Spiele ",
                                   "&Hilfe",
                                   "  Spiel&regeln... F1",
                                   "  Ü&ber... "};
        QCOMPARE(texte, erwartet);
        // The size items form an exclusive group, so choosing one clears the others.
        QVERIFY(haupt.Menue().MMdreiMalDrei->actionGroup()->isExclusive());
        QVERIFY(haupt.Menue().MMAnzZuegeAnzeigen->isCheckable());
        QVERIFY(haupt.Menue().MMNurLoesbare->isCheckable());
        QVERIFY(!haupt.Menue().MMNurLoesbare->isChecked());
        // "Only solvable games" starts off, in the menu and in the game.
        QVERIFY(!haupt.Spiel.NurLoesbare);
    }

    // A screen reader hears each item with its key, the state of the radio and check items, and
    // the menu's name with the item that is active first after the menu opened.
    void MenuepunkteSagenTasteUndZustand_data() {
        QTest::addColumn<QString>("punkt");
        QTest::addColumn<int>("rolle");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<bool>("verfuegbar");
        QTest::addColumn<bool>("angehakt");
        // Each binding string has three fields separated by ';': the item's mnemonic, the path
        // from the menu bar ("<Alt>s:n" is Alt+S, then N), and the shortcut, empty where there is
        // none, as for the best list.
        QTest::newRow("Neues Spiel") << "MMNeuesSpiel" << int(QAccessible::MenuItem)
                                     << "n;<Alt>s:n;<Control>n" << true << false;
        QTest::newRow("Zug zurück") << "MMZugZurueck" << int(QAccessible::MenuItem)
                                    << "z;<Alt>s:z;<Control>z" << false << false;
        QTest::newRow("Tipp") << "MMTipp" << int(QAccessible::MenuItem) << "t;<Alt>s:t;h" << true
                              << false;
        QTest::newRow("Bestenliste") << "MMBestenlisteAnsehen" << int(QAccessible::MenuItem)
                                     << "b;<Alt>s:b;" << false << false;
        QTest::newRow("3x3") << "MMdreiMalDrei" << int(QAccessible::RadioButton) << "3;<Alt>o:3;"
                             << true << true;
        QTest::newRow("4x4") << "MMViermalVier" << int(QAccessible::RadioButton) << "4;<Alt>o:4;"
                             << true << false;
        QTest::newRow("Nur lösbare")
            << "MMNurLoesbare" << int(QAccessible::CheckBox) << "l;<Alt>o:l;" << true << false;
        QTest::newRow("Spielregeln")
            << "MMSpielregeln" << int(QAccessible::MenuItem) << "r;<Alt>h:r;F1" << true << false;
    }
    void MenuepunkteSagenTasteUndZustand() {
        QFETCH(QString, punkt);
        QFETCH(int, rolle);
        QFETCH(QString, tasten);
        QFETCH(bool, verfuegbar);
        QFETCH(bool, angehakt);
        THauptForm haupt(Optionen());
        auto* aktion = haupt.findChild<QAction*>(punkt);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(aktion);
        QVERIFY(zugang);
        QCOMPARE(int(zugang->role()), rolle);
        // The accessible name is the item's text without the '&' that marks the mnemonic.
        QCOMPARE(zugang->text(QAccessible::Name), aktion->text().remove('&'));
        QAccessibleActionInterface* handlung = zugang->actionInterface();
        QVERIFY(handlung);
        QCOMPARE(handlung->keyBindingsForAction(handlung->pressAction()), QStringList{tasten});
        // The expected availability comes from the start state: with no move and an empty list,
        // undo and the best list are off.
        QCOMPARE(!zugang->state().disabled, verfuegbar);
        QCOMPARE(bool(zugang->state().checked), angehakt);
        QCOMPARE(bool(zugang->state().checkable), aktion->isCheckable());
        // Found in its menu, whatever its role, and the menu in its entry of the menu bar.
        QAccessibleInterface* menue = zugang->parent();
        QCOMPARE(menue->role(), QAccessible::PopupMenu);
        // The item's index among the menu's accessible children equals its position in the QMenu's
        // actions, separators included.
        QCOMPARE(menue->indexOfChild(zugang),
                 qobject_cast<QMenu*>(aktion->parent())->actions().indexOf(aktion));
        QCOMPARE(menue->parent()->role(), QAccessible::MenuItem);
        QCOMPARE(menue->parent()->parent()->role(), QAccessible::MenuBar);
    }

    void MenueNenntSichMitDemErstenPunkt() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        auto* spiel = haupt.findChild<QMenu*>("mmSpiel");
        auto name = [](QAction* aktion) {
            return QAccessible::queryAccessibleInterface(aktion)->text(QAccessible::Name);
        };
        QCOMPARE(QAccessible::queryAccessibleInterface(spiel)->text(QAccessible::Name),
                 QString("Spiel"));
        // Opened as a popup at the window's corner, so the menu has an active item that the names
        // can follow.
        spiel->popup(haupt.mapToGlobal(QPoint(0, 0)));
        spiel->setActiveAction(haupt.Menue().MMNeuesSpiel);
        // The menu's name comes before the first active item only when the menu has just opened.
        QCOMPARE(name(haupt.Menue().MMNeuesSpiel), QString("Spiel Menü. Neues Spiel"));
        // The next item, and the first one when the arrows come back to it, by their names.
        spiel->setActiveAction(haupt.Menue().MMZugZurueck);
        // Items reached later say only their own names, even the first item when the focus returns
        // to it.
        QCOMPARE(name(haupt.Menue().MMZugZurueck), QString("Zug zurück nehmen"));
        spiel->setActiveAction(haupt.Menue().MMNeuesSpiel);
        QCOMPARE(name(haupt.Menue().MMNeuesSpiel), QString("Neues Spiel"));
        spiel->hide();
    }

    // The arrows reach an unavailable item, as in the desktop's menus; Return on it does nothing
    // and leaves the menu open.
    void NichtVerfuegbarerPunktWirdErreichtUndTutNichts() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        auto* spiel = haupt.findChild<QMenu*>("mmSpiel");
        QSignalSpy zurueck(haupt.Menue().MMZugZurueck, &QAction::triggered);
        spiel->popup(haupt.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(spiel));
        spiel->setActiveAction(haupt.Menue().MMNeuesSpiel);
        // Down from Neues Spiel lands on the unavailable undo item instead of skipping it.
        QTest::keyClick(spiel, Qt::Key_Down);
        QCOMPARE(spiel->activeAction(), haupt.Menue().MMZugZurueck);
        QTest::keyClick(spiel, Qt::Key_Down);
        QCOMPARE(spiel->activeAction(), haupt.Menue().MMBestenlisteAnsehen);
        QTest::keyClick(spiel, Qt::Key_Up);
        // Up goes back to undo, and Return on it neither triggers it nor closes the menu.
        QTest::keyClick(spiel, Qt::Key_Return);
        QCOMPARE(zurueck.count(), 0);
        QVERIFY(spiel->isVisible());
        spiel->hide();
    }

    void EinstellungenBeimStart_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("zuege");
        // Section and key names are read without regard to case, and any non-zero showMoves counts
        // as on. A size outside 3 to 5, letters or an empty value fall back to 3. The two prefixed
        // forms of 4 both give 4, with CRLF or LF line ends.
        QTest::newRow("keine Datei") << QByteArray() << 3 << true;
        QTest::newRow("4, aus") << QByteArray("[Zellorin]\r\nboard=4\r\nshowMoves=0\r\n") << 4
                                << false;
        QTest::newRow("5, 2 zaehlt als an")
            << QByteArray("[zellorin]\r\nBOARD=5\r\nshowmoves=2\r\n") << 5 << true;
        QTest::newRow("7") << QByteArray("[Zellorin]\r\nboard=7\r\n") << 3 << true;
        QTest::newRow("Buchstaben") << QByteArray("[Zellorin]\r\nboard=vier\r\n") << 3 << true;
        QTest::newRow("leer") << QByteArray("[Zellorin]\r\nboard=\r\n") << 3 << true;
        QTest::newRow("0x4") << QByteArray("[Zellorin]\r\nboard=0x4\r\n") << 4 << true;
        QTest::newRow("$4") << QByteArray("[Zellorin]\nboard=$4\n") << 4 << true;
    }
    void EinstellungenBeimStart() {
        QFETCH(QByteArray, datei);
        QFETCH(int, n);
        QFETCH(bool, zuege);
        // Without data no file is written, and `init` has removed any earlier one.
        if (!datei.isEmpty())
            QVERIFY(SchreibeDatei(Ini(), datei));
        THauptForm haupt(Optionen());
        QCOMPARE(haupt.Spiel.Feldgroesse, n);
        // The board size follows the size read, 5 + 80 × n pixels square.
        QCOMPARE(haupt.PHintergrund->size(), QSize(5 + 80 * n, 5 + 80 * n));
        QVERIFY(haupt
                    .findChild<QAction*>(n == 3   ? "MMdreiMalDrei"
                                         : n == 4 ? "MMViermalVier"
                                                  : "MMFuenfMalFuenf")
                    ->isChecked());
        QCOMPARE(haupt.Menue().MMAnzZuegeAnzeigen->isChecked(), zuege);
        QCOMPARE(haupt.ZuegeAnzeigen(), zuege);
    }

    void EinstellungenBeimBeenden() {
        QVERIFY(SchreibeDatei(Ini(), "; eigene Zeile\r\n[Zellorin]\r\nboard=3\r\n"));
        {
            THauptForm haupt(Optionen());
            haupt.show();
            haupt.Menue().MMViermalVier->trigger();
            haupt.Menue().MMAnzZuegeAnzeigen->trigger();
            haupt.Menue().MMNurLoesbare->trigger();
            QVERIFY(haupt.Spiel.NurLoesbare);
            haupt.Menue().MMBeenden->trigger();
            QVERIFY(!haupt.isVisible());
        }
        QFile datei(Ini());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        // The foreign comment line and the section stay at the top, the board comes first with its
        // new value, and then author, homepage, showMoves and solvableOnly follow in that order,
        // all with CRLF.
        QVERIFY2(inhalt.startsWith("; eigene Zeile\r\n[Zellorin]\r\nboard=4\r\nauthor="),
                 inhalt.constData());
        QVERIFY(inhalt.contains("\r\nshowMoves=0\r\n"));
        QVERIFY(inhalt.indexOf("author=") < inhalt.indexOf("homepage="));
        QVERIFY(inhalt.indexOf("homepage=") < inhalt.indexOf("showMoves="));
        QVERIFY(inhalt.contains("\r\nshowMoves=0\r\nsolvableOnly=1\r\n"));

        // A new window reads back what the first one wrote: 4 × 4, the count hidden, only solvable
        // games.
        THauptForm wieder(Optionen());
        QCOMPARE(wieder.Spiel.Feldgroesse, 4);
        QVERIFY(!wieder.Menue().MMAnzZuegeAnzeigen->isChecked());
        QVERIFY(wieder.Menue().MMNurLoesbare->isChecked());
        QVERIFY(wieder.Spiel.NurLoesbare);
    }

    void EinSchreibfehlerBeimBeendenStoertNicht() {
        // The settings file's folder is a plain file: nothing can be written there.
        const QString sperre = Ordner.filePath("gesperrt");
        QVERIFY(SchreibeDatei(sperre, "kein Ordner"));
        THauptOptionen optionen = Optionen();
        // The settings path lies below a plain file, so the folder cannot be created.
        optionen.IniDatei = sperre + "/Zellorin.ini";
        THauptForm haupt(optionen);
        haupt.show();
        // Closing still succeeds, and no settings file appears.
        QVERIFY(haupt.close());
        QVERIFY(!QFile::exists(optionen.IniDatei));
    }
};

// Widgets are created, so a full application object is needed.
QTEST_MAIN(TestHaupt)
#include "test_haupt.moc"
