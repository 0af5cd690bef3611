// tests/ui/test_haupt.cpp – the main window: board view, window sizes, caption, menu commands.
#include "tests/testhilfe.h"
#include "ui/haupt.h"
#include "ui/zellknopf.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Boards as strings, rows separated by "/": "x" cross, "." empty.
void Setze(THauptForm& haupt, const QString& brett) {
    const QStringList zeilen = brett.split('/');
    for (int y = 1; y <= zeilen.size(); ++y)
        for (int x = 1; x <= zeilen[y - 1].size(); ++x)
            haupt.Spiel.SetzeWert(x, y, zeilen[y - 1][x - 1] == 'x' ? Kreuz : Leer);
    haupt.ZeichneSpielfeld();
}

// What the buttons show, in the same notation: "x" cross, "." blank, "o" smiling, "-" frowning.
QString Anzeige(const THauptForm& haupt) {
    QStringList zeilen;
    const int n = haupt.Spiel.Feldgroesse;
    for (int y = 1; y <= n; ++y) {
        QString zeile;
        for (int x = 1; x <= n; ++x)
            zeile += QString("xo-."[static_cast<int>(haupt.Knopf(x, y)->Symbol())]);
        zeilen << zeile;
    }
    return zeilen.join('/');
}

} // namespace

class TestHaupt : public QObject {
    Q_OBJECT

    QTemporaryDir Ordner;
    QString Ini() const { return Ordner.filePath("Zellorin.ini"); }
    THauptOptionen Optionen() const { return THauptOptionen{Ini(), 17u, QLocale(QLocale::German)}; }

private slots:
    void init() { QFile::remove(Ini()); }

    void StartMitVoreinstellungen() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QCOMPARE(haupt.Spiel.Feldgroesse, 3);
        QVERIFY(haupt.MMdreiMalDrei->isChecked());
        QVERIFY(haupt.MMAnzZuegeAnzeigen->isChecked());
        QVERIFY(!haupt.MMZugZurueck->isEnabled());
        QVERIFY(!haupt.MMBestenlisteAnsehen->isEnabled());
        QVERIFY(!haupt.Spiel.Umkehrmodus);
        QCOMPARE(haupt.PHintergrund->size(), QSize(245, 245));
        QCOMPARE(haupt.height(), 245 + haupt.menuBar()->height());
        QVERIFY(!haupt.menuBar()->isNativeMenuBar());
    }

    void FenstersymbolIstGezeichnetInVierGroessen() {
        THauptForm haupt(Optionen());
        const QIcon symbol = haupt.windowIcon();
        QCOMPARE(symbol.availableSizes(),
                 QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        // The image itself, not an empty square: black cell borders, white cells.
        const QImage bild = symbol.pixmap(QSize(32, 32)).toImage();
        QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(5, 5), QColor(Qt::white));
    }

    void KnoepfeSitzenImRasterUndNehmenKeinenFokus() {
        THauptForm haupt(Optionen());
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) {
                auto* knopf = haupt.findChild<TZellKnopf*>(QString("SpB%1_%2").arg(x).arg(y));
                QVERIFY(knopf);
                QCOMPARE(knopf, haupt.Knopf(x, y));
                QCOMPARE(knopf->geometry(), QRect(5 + 80 * (x - 1), 5 + 80 * (y - 1), 75, 75));
                QCOMPARE(knopf->focusPolicy(), Qt::NoFocus);
                QCOMPARE(knopf->parentWidget(), haupt.PHintergrund);
            }
    }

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
        if (n == 3) // from 5 × 5 back to 3 × 3
            haupt.MMFuenfMalFuenf->trigger();
        haupt.findChild<QAction*>(aktion)->trigger();
        QCoreApplication::processEvents();
        const int seite = 5 + 80 * n;
        QCOMPARE(haupt.Spiel.Feldgroesse, n);
        QCOMPARE(haupt.PHintergrund->size(), QSize(seite, seite));
        QCOMPARE(haupt.size(), QSize(seite, seite + haupt.menuBar()->height()));
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) {
                QCOMPARE(haupt.Knopf(x, y)->isVisibleTo(&haupt), x <= n && y <= n);
                // Cells that come into view say what they show.
                if (x <= n && y <= n)
                    QCOMPARE(haupt.Knopf(x, y)->accessibleName(),
                             ZellBeschreibung(haupt.Spiel.Wert(x, y), x, y));
            }
        // Centred on the desktop again.
        const QRect flaeche = haupt.screen()->availableGeometry();
        QVERIFY(qAbs(haupt.frameGeometry().center().x() - flaeche.center().x()) <= 1);
        QVERIFY(qAbs(haupt.frameGeometry().center().y() - flaeche.center().y()) <= 1);
        QVERIFY(haupt.findChild<QAction*>(aktion)->isChecked());
        QVERIFY(!haupt.MMZugZurueck->isEnabled());
    }

    void DasFensterBehaeltSeineGroesse() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        const QSize vorher = haupt.size();
        haupt.resize(600, 600);
        QCoreApplication::processEvents();
        QCOMPARE(haupt.size(), vorher);
        QCOMPARE(haupt.PHintergrund->size(), QSize(245, 245));
    }

    void TitelZaehltDieZuege() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        QSignalSpy titel(&haupt, &QWidget::windowTitleChanged);
        haupt.Knopf(2, 2)->click();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        QCOMPARE(Anzeige(haupt), ".x./x.x/.x.");
        QVERIFY(haupt.MMZugZurueck->isEnabled());
        haupt.Knopf(1, 2)->click();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   2 Züge"));
        haupt.MMZugZurueck->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        QVERIFY(!haupt.MMZugZurueck->isEnabled());
        QCOMPARE(Anzeige(haupt), ".x./x.x/.x.");
        haupt.Knopf(2, 1)->click();
        haupt.MMZugZurueck->trigger();
        haupt.Knopf(1, 2)->click();
        haupt.MMZugZurueck->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        QVERIFY(titel.count() >= 4);
    }

    void ZurueckAufNullZeigtDenSchlichtenNamen() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        haupt.Knopf(2, 2)->click();
        haupt.MMZugZurueck->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QCOMPARE(Anzeige(haupt), ".../.x./...");
    }

    void ZugAnzeigeUmschalten() {
        THauptForm haupt(Optionen());
        haupt.MMAnzZuegeAnzeigen->trigger(); // off at count 0
        QVERIFY(!haupt.MMAnzZuegeAnzeigen->isChecked());
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        Setze(haupt, ".../.x./...");
        haupt.Knopf(2, 2)->click();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        haupt.MMAnzZuegeAnzeigen->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        haupt.MMAnzZuegeAnzeigen->trigger();
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
    }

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
        haupt.Knopf(x, y)->click();
        QCOMPARE(Anzeige(haupt), anzeige);
        QCOMPARE(haupt.windowTitle(), QString("Zellorin   1 Zug"));
        // Faces take no clicks.
        haupt.Knopf(3, 3)->click();
        QCOMPARE(haupt.Spiel.AnzahlZuege, 1);
    }

    void ZellenSagenWoSieSindUndWasSieZeigen() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        QCOMPARE(haupt.Knopf(2, 2)->accessibleName(), QString("Feld 2, 2: Kreuz"));
        QCOMPARE(haupt.Knopf(2, 3)->accessibleName(), QString("Feld 2, 3: leer"));
        haupt.Knopf(2, 2)->click();
        QCOMPARE(haupt.Knopf(2, 3)->accessibleName(), QString("Feld 2, 3: Kreuz"));
        QCOMPARE(haupt.Knopf(2, 2)->accessibleName(), QString("Feld 2, 2: leer"));
        QCOMPARE(ZellBeschreibung(Gewonnen, 1, 3), QString("Feld 1, 3: lachendes Gesicht"));
        QCOMPARE(ZellBeschreibung(Verloren, 3, 1), QString("Feld 3, 1: trauriges Gesicht"));
    }

    void SymboleWerdenInVollerGroesseGezeichnet() {
        // The 100 × 100 symbol sits centred on the 75 × 75 button: the cross reaches close to
        // the button's edges instead of being scaled down into it.
        for (qreal verhaeltnis : {1.0, 1.5, 2.0}) {
            const QPixmap bild = SymbolBild(TSymbol::Kreuz, verhaeltnis);
            QCOMPARE(bild.deviceIndependentSize(), QSizeF(100, 100));
            QCOMPARE(bild.width(), qCeil(100 * verhaeltnis));
        }
        QVERIFY(SymbolBild(TSymbol::Leer, 1).toImage().pixelColor(50, 50).alpha() == 0);

        THauptForm haupt(Optionen());
        Setze(haupt, "x../.../...");
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        const QImage knopf = haupt.Knopf(1, 1)->grab().toImage();
        QCOMPARE(knopf.size(), QSize(75, 75) * knopf.devicePixelRatio());
        int blauLinks = 75, blauRechts = 0;
        for (int y = 0; y < knopf.height(); ++y)
            for (int x = 0; x < knopf.width(); ++x) {
                const QColor c = knopf.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 60 && c.green() < 100) {
                    blauLinks = std::min(blauLinks, x);
                    blauRechts = std::max(blauRechts, x);
                }
            }
        // The cross is about 60 pixels wide at full size; scaled into 75 it would be ~45.
        QVERIFY2(blauRechts - blauLinks >= 50, qPrintable(QString::number(blauRechts - blauLinks)));
        const QImage leer = haupt.Knopf(2, 2)->grab().toImage();
        const QColor mitte = leer.pixelColor(leer.width() / 2, leer.height() / 2);
        QVERIFY(!(mitte.blue() > 150 && mitte.red() < 60));
    }

    // The symbols the build drew for pixel ratios 1 and 2 are those their vector images give.
    void FertigeSymbolbilderGleichenDenVektorbildern() {
        const std::pair<TSymbol, const char*> symbole[] = {{TSymbol::Kreuz, ":/kreuz.svg"},
                                                           {TSymbol::Lachen, ":/lachen.svg"},
                                                           {TSymbol::Weinen, ":/weinen.svg"}};
        for (const auto& [symbol, datei] : symbole)
            for (const int verhaeltnis : {1, 2}) {
                const int seite = 100 * verhaeltnis;
                QImage erwartet(seite, seite, QImage::Format_ARGB32_Premultiplied);
                erwartet.fill(Qt::transparent);
                QPainter maler(&erwartet);
                QSvgRenderer(QString(datei)).render(&maler, QRectF(0, 0, seite, seite));
                maler.end();
                const QImage bild = SymbolBild(symbol, verhaeltnis)
                                        .toImage()
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QVERIFY2(bild == erwartet,
                         qPrintable(QString("%1 bei %2").arg(datei).arg(verhaeltnis)));
            }
    }

    void GleicheGroesseWaehlenBehaeltDasSpiel() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        haupt.Knopf(2, 2)->click();
        haupt.MMdreiMalDrei->trigger();
        QVERIFY(haupt.MMdreiMalDrei->isChecked());
        QCOMPARE(haupt.Spiel.AnzahlZuege, 1);
        QCOMPARE(Anzeige(haupt), ".x./x.x/.x.");
        QVERIFY(haupt.MMZugZurueck->isEnabled());
    }

    void NeuesSpielSetztZurueck() {
        THauptForm haupt(Optionen());
        Setze(haupt, ".../.x./...");
        haupt.Knopf(2, 2)->click();
        haupt.MMNeuesSpiel->trigger();
        QCOMPARE(haupt.Spiel.AnzahlZuege, 0);
        QCOMPARE(haupt.windowTitle(), QString("Zellorin"));
        QVERIFY(!haupt.MMZugZurueck->isEnabled());
        QVERIFY(Anzeige(haupt).contains('x'));
    }

    void MenueHatAlleEintraegeInIhrerOrdnung() {
        THauptForm haupt(Optionen());
        QStringList texte;
        for (QAction* menue : haupt.menuBar()->actions()) {
            texte << menue->text();
            for (QAction* eintrag : menue->menu()->actions())
                texte << (eintrag->isSeparator() ? QString("-") : "  " + eintrag->text());
        }
        const QStringList erwartet{"&Spiel",
                                   "  &Neues Spiel",
                                   "  &Zug zurück nehmen",
                                   "  &Bestenliste ansehen...",
                                   "-",
                                   "  &Programm beenden",
                                   "&Optionen",
                                   "  &3x3",
                                   "  &4x4",
                                   "  &5x5",
                                   "-",
                                   "  &Anzahl Züge anzeigen",
                                   "&Hilfe",
                                   "  Spiel&regeln...",
                                   "  Ü&ber..."};
        QCOMPARE(texte, erwartet);
        QVERIFY(haupt.MMdreiMalDrei->actionGroup()->isExclusive());
        QVERIFY(haupt.MMAnzZuegeAnzeigen->isCheckable());
    }

    void EinstellungenBeimStart_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("zuege");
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
        if (!datei.isEmpty())
            QVERIFY(SchreibeDatei(Ini(), datei));
        THauptForm haupt(Optionen());
        QCOMPARE(haupt.Spiel.Feldgroesse, n);
        QCOMPARE(haupt.PHintergrund->size(), QSize(5 + 80 * n, 5 + 80 * n));
        QVERIFY(haupt
                    .findChild<QAction*>(n == 3   ? "MMdreiMalDrei"
                                         : n == 4 ? "MMViermalVier"
                                                  : "MMFuenfMalFuenf")
                    ->isChecked());
        QCOMPARE(haupt.MMAnzZuegeAnzeigen->isChecked(), zuege);
        QCOMPARE(haupt.ZuegeAnzeigen, zuege);
    }

    void EinstellungenBeimBeenden() {
        QVERIFY(SchreibeDatei(Ini(), "; eigene Zeile\r\n[Zellorin]\r\nboard=3\r\n"));
        {
            THauptForm haupt(Optionen());
            haupt.show();
            haupt.MMViermalVier->trigger();
            haupt.MMAnzZuegeAnzeigen->trigger();
            haupt.MMBeenden->trigger();
            QVERIFY(!haupt.isVisible());
        }
        QFile datei(Ini());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY2(inhalt.startsWith("; eigene Zeile\r\n[Zellorin]\r\nboard=4\r\nauthor="),
                 inhalt.constData());
        QVERIFY(inhalt.contains("\r\nshowMoves=0\r\n"));
        QVERIFY(inhalt.indexOf("author=") < inhalt.indexOf("homepage="));
        QVERIFY(inhalt.indexOf("homepage=") < inhalt.indexOf("showMoves="));

        THauptForm wieder(Optionen());
        QCOMPARE(wieder.Spiel.Feldgroesse, 4);
        QVERIFY(!wieder.MMAnzZuegeAnzeigen->isChecked());
    }

    void EinSchreibfehlerBeimBeendenStoertNicht() {
        // The settings file's folder is a plain file: nothing can be written there.
        const QString sperre = Ordner.filePath("gesperrt");
        QVERIFY(SchreibeDatei(sperre, "kein Ordner"));
        THauptOptionen optionen = Optionen();
        optionen.IniDatei = sperre + "/Zellorin.ini";
        THauptForm haupt(optionen);
        haupt.show();
        QVERIFY(haupt.close());
        QVERIFY(!QFile::exists(optionen.IniDatei));
    }
};

QTEST_MAIN(TestHaupt)
#include "test_haupt.moc"
