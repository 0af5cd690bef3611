// tests/ui/test_ueber.cpp – the About dialog: layout, fitting texts, links and the hidden gestures.
#include "core/programminfo.h"
#include "ui/Ueber.h"
#include "ui/foto.h"
#include "ui/haupt.h"
#include "ui/klicklabel.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Stands in for the default browser: records every address handed to it.
class TBrowserAttrappe : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Geoeffnet;

public slots:
    void Oeffne(const QUrl& adresse) { Geoeffnet << adresse; }
};

class TTestUeber : public QObject {
    Q_OBJECT

    QTemporaryDir Ordner;

    THauptOptionen Optionen() const {
        THauptOptionen optionen;
        optionen.IniDatei = Ordner.filePath("Zellorin.ini");
        optionen.Startwert = 1;
        return optionen;
    }

private slots:
    void initTestCase() { QVERIFY(Ordner.isValid()); }

    void SteuerelementeSitzenAnIhremPlatz_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("platz"); // width and height 0: sized to its text
        QTest::newRow("Foto") << "Foto" << QRect(6, 6, 135, 160);
        QTest::newRow("Label1") << "Label1" << QRect(150, 6, 0, 16);
        QTest::newRow("Label2") << "Label2" << QRect(150, 36, 206, 52);
        QTest::newRow("Label7") << "Label7" << QRect(150, 96, 214, 26);
        QTest::newRow("Label5") << "Label5" << QRect(150, 134, 0, 0);
        QTest::newRow("Label6") << "Label6" << QRect(150, 148, 0, 0);
        QTest::newRow("Label3") << "Label3" << QRect(5, 170, 0, 0);
        QTest::newRow("Label4") << "Label4" << QRect(6, 188, 0, 0);
        QTest::newRow("BSchliessen") << "BSchliessen" << QRect(264, 171, 99, 25);
    }

    void SteuerelementeSitzenAnIhremPlatz() {
        QFETCH(QString, name);
        QFETCH(QRect, platz);
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        QCOMPARE(form.windowTitle(), QString("Über Zellorin"));
        QCOMPARE(form.size(), QSize(368, 202));
        auto* steuerelement = form.findChild<QWidget*>(name);
        QVERIFY(steuerelement);
        QCOMPARE(steuerelement->pos(), platz.topLeft());
        if (platz.width() > 0)
            QCOMPARE(steuerelement->width(), platz.width());
        if (platz.height() > 0)
            QCOMPARE(steuerelement->height(), platz.height());
    }

    void KopfzeileFotoUndKnopf() {
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        QCOMPARE(form.Label1->text(), QString("Zellorin V 1.0"));
        QVERIFY(form.Label1->font().bold());
        QCOMPARE(form.BSchliessen->text(), QString("&OK"));
        // The photograph is decoded when the dialog is shown, not at the program's start.
        QVERIFY(form.Foto->pixmap().isNull());
        form.show();
        QCOMPARE(form.Foto->pixmap().size(), QSize(135, 160));
        QCOMPARE(form.Foto->pixmap().toImage().pixelColor(67, 80),
                 LadeJpeg(QStringLiteral(":/about-photo.jpg")).pixelColor(67, 80));
        QVERIFY(form.Label2->text().contains(QString::fromUtf8(Programm::Autor)));
        QVERIFY(form.Label3->text().contains(QString::fromUtf8(Programm::IdeeVon)));
    }

    // Every text stays inside its box and clear of its neighbours at the dialog font.
    void TextePassenInIhreFelder() {
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        form.show(); // the texts are fitted at the first showing
        for (QLabel* block : {static_cast<QLabel*>(form.Label2), static_cast<QLabel*>(form.Label7)})
            QVERIFY2(block->heightForWidth(block->width()) <= block->height(),
                     qPrintable(block->objectName()));
        QVERIFY(form.Label7->heightForWidth(form.Label7->width()) >
                form.fontMetrics().height()); // two lines, as the notice is meant to be
        for (QLabel* zeile : {form.Label5, static_cast<QLabel*>(form.Label6)})
            QVERIFY2(zeile->geometry().right() < form.width(), qPrintable(zeile->objectName()));
        // The credit line and the idea's address run beside the OK button.
        for (QLabel* zeile : {form.Label3, static_cast<QLabel*>(form.Label4)})
            QVERIFY2(zeile->geometry().right() < form.BSchliessen->x(),
                     qPrintable(zeile->objectName()));
        QVERIFY(form.Label4->geometry().bottom() < form.height());
        QVERIFY(form.Label1->sizeHint().height() <= form.Label1->height());
    }

    void VerweiseGehenAnDenBrowser_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("geoeffnet"); // times each address reaches the browser
        QTest::newRow("Klick") << "Klick" << 1;
        QTest::newRow("Doppelklick") << "Doppelklick" << 1;
        QTest::newRow("gedrueckt, woanders losgelassen") << "Daneben" << 0;
        QTest::newRow("Eingabetaste") << "Return" << 1;
        QTest::newRow("Eingabetaste des Ziffernblocks") << "Enter" << 1;
        QTest::newRow("Leertaste") << "Space" << 1;
        QTest::newRow("Screenreader") << "Press" << 1;
    }

    void VerweiseGehenAnDenBrowser() {
        QFETCH(QString, weg);
        QFETCH(int, geoeffnet);
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        TBrowserAttrappe browser;
        QDesktopServices::setUrlHandler("https", &browser, "Oeffne");
        QDesktopServices::setUrlHandler("http", &browser, "Oeffne");

        QList<QUrl> erwartet;
        for (const char* name : {"Label6", "Label4"}) {
            auto* verweis = form.findChild<TKlickLabel*>(name);
            QVERIFY(verweis);
            QCOMPARE(verweis->cursor().shape(), Qt::PointingHandCursor);
            for (int mal = 0; mal < geoeffnet; ++mal)
                erwartet << QUrl(verweis->text());
            if (weg == "Klick") {
                QTest::mouseClick(verweis, Qt::LeftButton);
            } else if (weg == "Doppelklick") {
                // As a double click arrives: the second press comes with a double-click event.
                QTest::mouseClick(verweis, Qt::LeftButton);
                QTest::mousePress(verweis, Qt::LeftButton);
                QTest::mouseDClick(verweis, Qt::LeftButton);
                QTest::mouseRelease(verweis, Qt::LeftButton);
            } else if (weg == "Daneben") {
                QTest::mousePress(verweis, Qt::LeftButton);
                QTest::mouseRelease(verweis, Qt::LeftButton, {}, QPoint(-5, -5));
            } else if (weg == "Press") {
                QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(verweis);
                QVERIFY(zugang && zugang->actionInterface());
                zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } else {
                // Reached with Tab from the OK button, then the key goes where the focus is.
                for (int tab = 0; tab < 3 && QApplication::focusWidget() != verweis; ++tab)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), verweis);
                if (weg == "Return")
                    QTest::keyClick(verweis, Qt::Key_Return);
                else if (weg == "Enter")
                    QTest::keyClick(verweis, Qt::Key_Enter, Qt::KeypadModifier);
                else
                    QTest::keyClick(verweis, Qt::Key_Space);
            }
        }

        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(browser.Geoeffnet, erwartet);
        QVERIFY(form.isVisible()); // Return did not reach the OK button
    }

    void VerweiseSindFuerTastaturUndScreenreaderDa() {
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.BSchliessen);

        // Tab walks the links from the top, then back to OK; the focused link shows it.
        const QImage ohneFokus = form.Label6->grab().toImage();
        QList<QWidget*> reihe;
        for (int tab = 0; tab < 3; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reihe << QApplication::focusWidget();
        }
        QCOMPARE(reihe, (QList<QWidget*>{form.Label6, form.Label4, form.BSchliessen}));
        form.Label6->setFocus(Qt::TabFocusReason);
        QVERIFY(form.Label6->grab().toImage() != ohneFokus);
        // A mouse click opens the link without taking the focus.
        form.BSchliessen->setFocus();
        QTest::mouseClick(form.Label4, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form.BSchliessen);

        for (QLabel* verweis :
             {static_cast<QLabel*>(form.Label6), static_cast<QLabel*>(form.Label4)}) {
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(verweis);
            QVERIFY(zugang);
            QCOMPARE(zugang->role(), QAccessible::Link);
            QCOMPARE(zugang->text(QAccessible::Name), verweis->text());
            QVERIFY(zugang->state().focusable);
            QVERIFY(zugang->actionInterface());
            QVERIFY(zugang->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
        // The other texts stay plain text, the photograph has a name.
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label7)->role(),
                 QAccessible::StaticText);
        QAccessibleInterface* foto = QAccessible::queryAccessibleInterface(form.Foto);
        QCOMPARE(foto->role(), QAccessible::Graphic);
        QVERIFY(foto->text(QAccessible::Name).startsWith(QStringLiteral("Foto: ")));
        QVERIFY(foto->text(QAccessible::Name).contains(QStringLiteral("Katze")));
    }

    void DoppelklickAufDieWidmungTutNichtsOhneUmkehrspiel() {
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        const TSpiel::Feld vorher = haupt.Spiel.Spielfeld;
        QTest::mouseDClick(form.Label2, Qt::LeftButton);
        QCOMPARE(haupt.Spiel.Spielfeld, vorher);
        QVERIFY(!haupt.Spiel.Umkehrmodus);
    }

    void DoppelklicksAufDenHinweisSchaltenDasUmkehrspiel() {
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage bild = form.grab().toImage();

        QTest::mouseDClick(form.Label7, Qt::LeftButton);
        QVERIFY(haupt.Spiel.Umkehrmodus);
        QTest::mouseDClick(form.Label7, Qt::LeftButton);
        QVERIFY(!haupt.Spiel.Umkehrmodus);
        // The gesture leaves no trace in the dialog.
        QCOMPARE(form.grab().toImage(), bild);
        QVERIFY(form.isVisible());
    }

    void UmkehrspielVonDerLoesungsstellungAus() {
        THauptForm haupt(Optionen());
        TUeberForm form(haupt);
        QCOMPARE(haupt.Spiel.Feldgroesse, 3);
        const int zuege = haupt.Spiel.AnzahlZuege;

        QTest::mouseDClick(form.Label7, Qt::LeftButton);
        QTest::mouseDClick(form.Label2, Qt::LeftButton);
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 3; ++y)
                QCOMPARE(haupt.Spiel.Wert(x, y), (x == 2 && y == 2) ? Leer : Kreuz);
        QCOMPARE(haupt.Spiel.AnzahlZuege, zuege);

        haupt.PHintergrund->Knopf(2, 2)->click();
        const char* erwartet = "x.x/.x./x.x"; // rows from the top, columns from the left
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 3; ++x)
                QCOMPARE(haupt.Spiel.Wert(x, y),
                         erwartet[(y - 1) * 4 + (x - 1)] == 'x' ? Kreuz : Leer);
        QCOMPARE(haupt.Spiel.AnzahlZuege, zuege + 1);
    }
};

QTEST_MAIN(TTestUeber)
#include "test_ueber.moc"
