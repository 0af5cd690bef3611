// tests/ui/test_ueber.cpp – the About dialog: layout, fitting texts, links and the hidden gestures.
#include "core/programminfo.h"
#include "tests/brett.h"
#include "ui/Ueber.h"
#include "ui/foto.h"
#include "ui/haupt.h"
#include "ui/klicklabel.h"
#include "ui/spielfeld.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

// One way of following a link: mouse, keyboard or screen reader.
using TVerweisWeg = std::function<void(TVerweisLabel*)>;
// Registers the function type with Qt's meta-type system, which QTest::addColumn<TVerweisWeg> and
// QFETCH need to carry it as a data column.
Q_DECLARE_METATYPE(TVerweisWeg)

// Stands in for the default browser: records every address handed to it.
class TBrowserAttrappe : public QObject {
    Q_OBJECT

public:
    // Addresses in order of arrival; the link test compares this list with the expected one, so a
    // link opened twice shows up as an extra entry.
    QList<QUrl> Geoeffnet;

public slots:
    // The name "Oeffne" must stay as it is: QDesktopServices::setUrlHandler finds the slot by that
    // string and calls it with the address being opened.
    void Oeffne(const QUrl& adresse) { Geoeffnet << adresse; }
};

// Each test builds its own dialog; the temporary folder is shared so that any main window under
// test writes its ini file there.
class TTestUeber : public QObject {
    Q_OBJECT

    QTemporaryDir Ordner;

    // Options for a THauptForm under test: the ini file inside the temporary folder and Startwert
    // fixed at 1, so each test that builds the main window starts from the same value.
    THauptOptionen Optionen() const {
        THauptOptionen optionen;
        optionen.IniDatei = Ordner.filePath("Zellorin.ini");
        optionen.Startwert = 1;
        return optionen;
    }

    // Tab from the OK button until the focus is on `verweis`.
    static void TabBis(QWidget* verweis) {
        // At most three Tab presses: from OK the order is LHomepage, LIdeeHomepage, OK, so three
        // steps reach either link. The loop stops as soon as the target holds the focus.
        for (int tab = 0; tab < 3 && QApplication::focusWidget() != verweis; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // On failure QCOMPARE returns only from this helper, so callers must check
        // QTest::currentTestFailed themselves.
        QCOMPARE(QApplication::focusWidget(), verweis);
    }

private slots:
    // Stops the whole run early if the temporary folder could not be made, since Optionen builds
    // its ini path from it.
    void initTestCase() { QVERIFY(Ordner.isValid()); }

    // Expected place of each control, looked up by object name. A width or height of 0 skips that
    // check: Label5 at (150, 134, 0, 0) is tested for its position only.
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

    // BaueInhalt lays out the controls without showing the dialog; the title and the 368 × 202
    // size come from the TUeberForm constructor.
    void SteuerelementeSitzenAnIhremPlatz() {
        QFETCH(QString, name);
        QFETCH(QRect, platz);
        TUeberForm form;
        form.BaueInhalt();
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
        TUeberForm form;
        form.BaueInhalt();
        QCOMPARE(form.LTitel->text(), QString("Zellorin V 1.0"));
        QVERIFY(form.LTitel->font().bold());
        QCOMPARE(form.BSchliessen->text(), QString("&OK"));
        // The photograph is decoded when the dialog is shown, not at the program's start.
        QVERIFY(form.Foto->pixmap().isNull());
        form.show();
        // 135 × 160 holds only while the Foto label keeps its width of 135, i.e. the dialog did
        // not grow for a larger font; the centre pixel (67, 80) must then match the resource
        // decoded directly, unscaled.
        QCOMPARE(form.Foto->pixmap().size(), QSize(135, 160));
        QCOMPARE(form.Foto->pixmap().toImage().pixelColor(67, 80),
                 LadeJpeg(QStringLiteral(":/about-photo.jpg")).pixelColor(67, 80));
        // Only containment is checked, so the wording around the program info strings may change
        // without breaking this.
        QVERIFY(form.LWidmung->text().contains(QString::fromUtf8(Programm::Autor)));
        QVERIFY(form.LIdee->text().contains(QString::fromUtf8(Programm::IdeeVon)));
    }

    // Every text stays inside its box and clear of its neighbours at the dialog font.
    void TextePassenInIhreFelder() {
        TUeberForm form;
        // show() and not BaueInhalt, because the sizes checked below are only final after the
        // first showing.
        form.show(); // the texts are fitted at the first showing
        // heightForWidth at the label's own width is the height its wrapped text needs; it must
        // fit the box the label has.
        for (QLabel* block :
             {static_cast<QLabel*>(form.LWidmung), static_cast<QLabel*>(form.LHinweis)})
            QVERIFY2(block->heightForWidth(block->width()) <= block->height(),
                     qPrintable(block->objectName()));
        // More than one line's height at the label's width means the notice wraps onto at least
        // two lines.
        QVERIFY(form.LHinweis->heightForWidth(form.LHinweis->width()) >
                form.fontMetrics().height()); // two lines, as the notice is meant to be
        // Single-line labels must end left of the dialog's right edge.
        for (QLabel* zeile : {form.LWeitereProgramme, static_cast<QLabel*>(form.LHomepage)})
            QVERIFY2(zeile->geometry().right() < form.width(), qPrintable(zeile->objectName()));
        // The credit line and the idea's address run beside the OK button.
        for (QLabel* zeile : {form.LIdee, static_cast<QLabel*>(form.LIdeeHomepage)})
            QVERIFY2(zeile->geometry().right() < form.BSchliessen->x(),
                     qPrintable(zeile->objectName()));
        // The last line must end above the dialog's bottom edge, and the bold title must get the
        // full height its font asks for.
        QVERIFY(form.LIdeeHomepage->geometry().bottom() < form.height());
        QVERIFY(form.LTitel->sizeHint().height() <= form.LTitel->height());
    }

    // Each row pairs a way of following a link with how many times each of the two addresses must
    // reach the browser.
    void VerweiseGehenAnDenBrowser_data() {
        QTest::addColumn<TVerweisWeg>("weg");
        QTest::addColumn<int>("geoeffnet"); // times each address reaches the browser
        // Builds a keyboard way: TabBis first, so the key acts on a link that holds the focus, as
        // a user would reach it.
        const auto taste = [](Qt::Key k, Qt::KeyboardModifiers mit = {}) {
            return TVerweisWeg([k, mit](TVerweisLabel* verweis) {
                TabBis(verweis); // the key goes where the focus is
                QTest::keyClick(verweis, k, mit);
            });
        };
        QTest::newRow("Klick") << TVerweisWeg([](TVerweisLabel* verweis) {
            QTest::mouseClick(verweis, Qt::LeftButton);
        }) << 1;
        // As a double click arrives: the second press comes with a double-click event.
        QTest::newRow("Doppelklick") << TVerweisWeg([](TVerweisLabel* verweis) {
            QTest::mouseClick(verweis, Qt::LeftButton);
            QTest::mousePress(verweis, Qt::LeftButton);
            QTest::mouseDClick(verweis, Qt::LeftButton);
            QTest::mouseRelease(verweis, Qt::LeftButton);
        }) << 1;
        // Released at (-5, -5), outside the label: a press alone opens nothing, so 0 opens are
        // expected.
        QTest::newRow("gedrueckt, woanders losgelassen") << TVerweisWeg([](TVerweisLabel* verweis) {
            QTest::mousePress(verweis, Qt::LeftButton);
            QTest::mouseRelease(verweis, Qt::LeftButton, {}, QPoint(-5, -5));
        }) << 0;
        QTest::newRow("Eingabetaste") << taste(Qt::Key_Return) << 1;
        QTest::newRow("Eingabetaste des Ziffernblocks")
            << taste(Qt::Key_Enter, Qt::KeypadModifier) << 1;
        QTest::newRow("Leertaste") << taste(Qt::Key_Space) << 1;
        // The press action of the label's accessible interface, as a screen reader triggers it.
        QTest::newRow("Screenreader") << TVerweisWeg([](TVerweisLabel* verweis) {
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(verweis);
            QVERIFY(zugang && zugang->actionInterface());
            zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }) << 1;
    }

    // For Label6 and then Label4: the pointing-hand cursor is checked, then the label's text is
    // added as expected address `geoeffnet` times, so each label must show exactly the address it
    // opens.
    void VerweiseGehenAnDenBrowser() {
        QFETCH(TVerweisWeg, weg);
        QFETCH(int, geoeffnet);
        TUeberForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        TBrowserAttrappe browser;
        QDesktopServices::setUrlHandler("https", &browser, "Oeffne");
        QDesktopServices::setUrlHandler("http", &browser, "Oeffne");

        QList<QUrl> erwartet;
        for (const char* name : {"Label6", "Label4"}) {
            auto* verweis = form.findChild<TVerweisLabel*>(name);
            QVERIFY(verweis);
            QCOMPARE(verweis->cursor().shape(), Qt::PointingHandCursor);
            for (int mal = 0; mal < geoeffnet; ++mal)
                erwartet << QUrl(verweis->text());
            weg(verweis);
            // A failed check inside `weg` returns only from the lambda, so the loop stops itself
            // before trying the second link.
            if (QTest::currentTestFailed())
                break;
        }

        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(browser.Geoeffnet, erwartet);
        // Return on a link must not also reach the default OK button, which would close the
        // dialog.
        QVERIFY(form.isVisible()); // Return did not reach the OK button
    }

    void VerweiseSindFuerTastaturUndScreenreaderDa() {
        TUeberForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.BSchliessen);

        // Tab walks the links from the top, then back to OK; the focused link shows it.
        const QImage ohneFokus = form.LHomepage->grab().toImage();
        QList<QWidget*> reihe;
        for (int tab = 0; tab < 3; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reihe << QApplication::focusWidget();
        }
        // Expected order from OK: the author's link, the idea's link, then back to OK.
        QCOMPARE(reihe, (QList<QWidget*>{form.LHomepage, form.LIdeeHomepage, form.BSchliessen}));
        form.LHomepage->setFocus(Qt::TabFocusReason);
        // The focused link must be drawn differently from the same label without focus.
        QVERIFY(form.LHomepage->grab().toImage() != ohneFokus);
        // A mouse click opens the link without taking the focus.
        form.BSchliessen->setFocus();
        QTest::mouseClick(form.LIdeeHomepage, Qt::LeftButton);
        // A click follows the link but leaves the focus on OK.
        QCOMPARE(QApplication::focusWidget(), form.BSchliessen);

        for (QLabel* verweis :
             {static_cast<QLabel*>(form.LHomepage), static_cast<QLabel*>(form.LIdeeHomepage)}) {
            // Each link must look to a screen reader like a link: Link role, its text as name,
            // focusable, with a press action.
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
        QCOMPARE(QAccessible::queryAccessibleInterface(form.LHinweis)->role(),
                 QAccessible::StaticText);
        // The photograph is a graphic whose accessible name starts with "Foto: " and mentions the
        // cat.
        QAccessibleInterface* foto = QAccessible::queryAccessibleInterface(form.Foto);
        QCOMPARE(foto->role(), QAccessible::Graphic);
        QVERIFY(foto->text(QAccessible::Name).startsWith(QStringLiteral("Foto: ")));
        QVERIFY(foto->text(QAccessible::Name).contains(QStringLiteral("Katze")));
    }

    void DoppelklickAufDieWidmungTutNichtsOhneUmkehrspiel() {
        // Through SetzeDialoge the main window reacts to the form's double-click signals, as the
        // following tests show; with reverse play off the board must stay unchanged.
        THauptForm haupt(Optionen());
        TUeberForm form;
        form.BaueInhalt();
        haupt.SetzeDialoge(&form, nullptr, nullptr, nullptr);
        const TSpiel::Feld vorher = haupt.Spiel.Spielfeld;
        QTest::mouseDClick(form.LWidmung, Qt::LeftButton);
        QCOMPARE(haupt.Spiel.Spielfeld, vorher);
        QVERIFY(!haupt.Spiel.Umkehrmodus);
    }

    void DoppelklicksAufDenHinweisSchaltenDasUmkehrspiel() {
        THauptForm haupt(Optionen());
        TUeberForm form;
        haupt.SetzeDialoge(&form, nullptr, nullptr, nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Taken before the gestures, to prove below that they change nothing visible in the
        // dialog.
        const QImage bild = form.grab().toImage();

        // Two double-clicks: the first turns reverse play on, the second off again.
        QTest::mouseDClick(form.LHinweis, Qt::LeftButton);
        QVERIFY(haupt.Spiel.Umkehrmodus);
        QTest::mouseDClick(form.LHinweis, Qt::LeftButton);
        QVERIFY(!haupt.Spiel.Umkehrmodus);
        // The gesture leaves no trace in the dialog.
        QCOMPARE(form.grab().toImage(), bild);
        QVERIFY(form.isVisible());
    }

    void UmkehrspielVonDerLoesungsstellungAus() {
        THauptForm haupt(Optionen());
        TUeberForm form;
        form.BaueInhalt();
        haupt.SetzeDialoge(&form, nullptr, nullptr, nullptr);
        QCOMPARE(haupt.Spiel.Feldgroesse, 3);
        const int zuege = haupt.Spiel.AnzahlZuege;

        // Order matters: the notice turns reverse play on first, and only then does the dedication
        // set the solution position "xxx/x.x/xxx", without counting a move.
        QTest::mouseDClick(form.LHinweis, Qt::LeftButton);
        QTest::mouseDClick(form.LWidmung, Qt::LeftButton);
        QCOMPARE(BrettAlsText(haupt.Spiel), QStringLiteral("xxx/x.x/xxx"));
        QCOMPARE(haupt.Spiel.AnzahlZuege, zuege);

        // A reverse-play move on the centre (2, 2): the centre becomes a cross and its four
        // neighbours empty, giving "x.x/.x./x.x", and the move count rises by one.
        haupt.PHintergrund->Knopf(2, 2)->click();
        QCOMPARE(BrettAlsText(haupt.Spiel), QStringLiteral("x.x/.x./x.x"));
        QCOMPARE(haupt.Spiel.AnzahlZuege, zuege + 1);
    }
};

// QTEST_MAIN with a full QApplication, since these tests show windows, grab images, move focus and
// query accessibility.
QTEST_MAIN(TTestUeber)
#include "test_ueber.moc"
