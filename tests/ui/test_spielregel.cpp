// tests/ui/test_spielregel.cpp – the rules dialog: text, layout, a text box that drops the focus.
#include "ui/spielregel.h"

#include <QAccessible>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>

// Tests of TSpielregelForm; every slot builds its own form on the stack, so no focus, scroll
// position or text carries over from one test to the next.
class TTestSpielregel : public QObject {
    Q_OBJECT

private slots:
    // One row per line of the rules text; the trailing spaces at the ends of some lines belong to
    // the expected text, and each empty string is a blank line between paragraphs.
    void TextStehtZeileFuerZeileImTextfeld_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("text");
        const QStringList zeilen = {
            "Geklickt werden darf nur auf die Kreuze. Wenn du auf ein Kreuz klickst, dann ",
            "wird dieses gelöscht und die Felder, die direkt benachbart sind, ändern ihr ",
            "Symbol. Leere Felder erhalten ein Kreuz, bei Feldern mit Kreuz wird dieses gelöscht.",
            "",
            "Ziel des Spiels:",
            "",
            "3x3 und 5x5 großes Spielfeld:",
            "Hier musst du erreichen, dass alle Felder bis auf das Mittelfeld angekreuzt sind. ",
            "",
            "4x4 großes Spielfeld:",
            "Hier musst du erreichen, dass alle Felder bis auf ein beliebiges angekreuzt sind.",
            "",
            "Immer gilt:",
            "Wenn alle Felder leer sein sollten, hast du verloren!",
            "",
            "Wenn du magst, kannst du natürlich auch versuchen so zu spielen, dass du ",
            "verlierst, dass du also nur noch leere Felder hast. Auch das ist nicht ganz leicht!",
        };
        // Row names count from 1 while `zeile` counts from 0, as findBlockByNumber expects: row
        // "Zeile 4" checks block 3, the first empty line.
        for (int i = 0; i < zeilen.size(); ++i)
            QTest::addRow("Zeile %d", i + 1) << i << zeilen[i];
    }

    void TextStehtZeileFuerZeileImTextfeld() {
        QFETCH(int, zeile);
        QFETCH(QString, text);
        TSpielregelForm form;
        form.BaueInhalt();
        // Seventeen blocks, one per entry of the data list; a changed count fails every row here
        // before its own line is compared.
        QCOMPARE(form.MemoRegeln->document()->blockCount(), 17);
        QCOMPARE(form.MemoRegeln->document()->findBlockByNumber(zeile).text(), text);
    }

    void SteuerelementeSitzenAnIhremPlatz() {
        TSpielregelForm form;
        form.BaueInhalt();
        QCOMPARE(form.windowTitle(), QString("Spielregeln"));
        QCOMPARE(form.size(), QSize(403, 266));
        // Each control is looked up by its object name and compared with the form's member, so the
        // name and the member must point at the same widget.
        QCOMPARE(form.findChild<QLabel*>("Label1"), form.LUeberschrift);
        QCOMPARE(form.LUeberschrift->text(), QString("Spielregeln"));
        QVERIFY(form.LUeberschrift->font().bold());
        QCOMPARE(form.LUeberschrift->geometry().topLeft(), QPoint(6, 6));
        QCOMPARE(form.LUeberschrift->height(), 16);
        QCOMPARE(form.findChild<QPushButton*>("BSchliessen"), form.BSchliessen);
        QCOMPARE(form.BSchliessen->text(), QString("&OK"));
        QCOMPARE(form.BSchliessen->geometry(), QRect(324, 4, 75, 25));
        QCOMPARE(form.findChild<QPlainTextEdit*>("Memo1"), form.MemoRegeln);
        QCOMPARE(form.MemoRegeln->geometry(), QRect(0, 33, 403, 233));
        QCOMPARE(form.MemoRegeln->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // The text box is compared against the dialog's button colour, so its background must use
        // the Button role rather than the usual Base.
        QCOMPARE(form.MemoRegeln->palette().color(QPalette::Base),
                 form.palette().color(QPalette::Button));
    }

    void TextfeldGibtDenFokusAnOkWeiter() {
        TSpielregelForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.focusWidget(), form.BSchliessen);

        // Focus given by code, and later by a mouse click, must both end on BSchliessen, not on
        // the text box.
        form.MemoRegeln->setFocus();
        QCOMPARE(QApplication::focusWidget(), form.BSchliessen);

        // The click goes to the viewport, the widget inside the QPlainTextEdit that receives mouse
        // events, at a point within the text.
        QTest::mouseClick(form.MemoRegeln->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(QApplication::focusWidget(), form.BSchliessen);
    }

    // The arrows go from sentence to sentence, as a screen reader reads the text.
    void TabFuehrtInDenTextDenDiePfeileSatzweiseLesen() {
        TSpielregelForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Said with the dialog when it opens: the way to the text.
        QCOMPARE(QAccessible::queryAccessibleInterface(&form)->text(QAccessible::Description),
                 QStringLiteral("Mit Tab zum Text, mit Pfeil ab und Pfeil auf von Satz zu Satz."));
        // Tab is the one way into the text. The first Down moves to "Wenn du auf", still in block
        // 0; the second moves to "Leere Felder" in block 2, passing over the rest of block 1.
        QTest::keyClick(form.BSchliessen, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.MemoRegeln);
        const QString text = form.MemoRegeln->toPlainText();
        QCOMPARE(form.MemoRegeln->textCursor().blockNumber(), 0);
        QTest::keyClick(form.MemoRegeln, Qt::Key_Down);
        QCOMPARE(form.MemoRegeln->textCursor().position(), text.indexOf("Wenn du auf"));
        QTest::keyClick(form.MemoRegeln, Qt::Key_Down);
        QCOMPARE(form.MemoRegeln->textCursor().position(), text.indexOf("Leere Felder"));
        QCOMPARE(form.MemoRegeln->textCursor().blockNumber(), 2);
        // Typed letters leave the text as it was, and Escape closes the dialog even while the text
        // box has focus.
        QTest::keyClicks(form.MemoRegeln, "abc");
        QCOMPARE(form.MemoRegeln->toPlainText(), text);
        QTest::keyClick(form.MemoRegeln, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void TastenRollenDenTextOhneIhmDenFokusZuGeben() {
        TSpielregelForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QScrollBar* leiste = form.MemoRegeln->verticalScrollBar();
        QVERIFY2(leiste->maximum() > 0, "the text should need scrolling");
        QCOMPARE(leiste->value(), 0);

        struct TSchritt {
            Qt::Key Taste;
            std::function<bool(int vorher, int nachher)> Erwartet;
        };
        // The end of the scroll range is read before any key is pressed, as the target that End
        // must reach.
        const int ende = leiste->maximum();
        const auto weiter = [](int vorher, int nachher) { return nachher > vorher; };
        const auto zurueck = [](int vorher, int nachher) { return nachher < vorher; };
        const TSchritt schritte[] = {
            {Qt::Key_Down, weiter},
            {Qt::Key_PageDown, weiter},
            {Qt::Key_End, [&](int, int nachher) { return nachher == ende; }},
            {Qt::Key_Up, zurueck},
            {Qt::Key_PageUp, zurueck},
            {Qt::Key_Home, [](int, int nachher) { return nachher == 0; }},
        };
        for (const TSchritt& schritt : schritte) {
            const int vorher = leiste->value();
            // Keys go to whatever has focus, the OK button, so each step checks that the text
            // scrolls in the expected direction while the focus stays on the button.
            QTest::keyClick(QApplication::focusWidget(), schritt.Taste);
            const QString was = QKeySequence(schritt.Taste).toString();
            QVERIFY2(schritt.Erwartet(vorher, leiste->value()), qPrintable(was));
            QVERIFY2(QApplication::focusWidget() == form.BSchliessen, qPrintable(was));
        }
        QVERIFY(form.isVisible());
        QCOMPARE(form.MemoRegeln->accessibleName(), QStringLiteral("Spielregeln"));
    }

    void TastendruckeAendernDenTextNicht() {
        TSpielregelForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QString vorher = form.MemoRegeln->toPlainText();
        // Letters, Backspace and Ctrl+V, which would paste, must all leave the text unchanged.
        QTest::keyClicks(form.MemoRegeln, "abc");
        QTest::keyClick(form.MemoRegeln, Qt::Key_Backspace);
        QTest::keyClick(form.MemoRegeln, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.MemoRegeln->toPlainText(), vorher);
    }

    void OkSchliesstUndDerDialogKommtUnveraendertWieder() {
        TSpielregelForm form;
        form.BaueInhalt();
        const QString text = form.MemoRegeln->toPlainText();
        // Two passes show that a dialog closed with OK can be opened again and still shows the
        // same text.
        for (int mal = 1; mal <= 2; ++mal) {
            bool geklickt = false;
            // The zero timer fires once exec has started its event loop. If the form is the active
            // modal widget it clicks OK; otherwise it rejects, so exec returns Rejected and the
            // comparison fails.
            QTimer::singleShot(0, &form, [&] {
                if (QApplication::activeModalWidget() == &form) {
                    geklickt = true;
                    form.BSchliessen->click();
                } else {
                    form.reject();
                }
            });
            // Should the button fail to close it, the dialog is rejected instead of hanging.
            QTimer notfall;
            notfall.setSingleShot(true);
            connect(&notfall, &QTimer::timeout, &form, &QDialog::reject);
            notfall.start(2000);
            QCOMPARE(form.exec(), int(QDialog::Accepted));
            QVERIFY(geklickt);
            QCOMPARE(form.MemoRegeln->toPlainText(), text);
        }
    }

    void ErscheintInDerMitteDesBildschirms() {
        TSpielregelForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The centre of the frame, window decoration included, is compared with the centre of the
        // screen's available area; up to 2 px of Manhattan distance allows for rounding when a
        // size is odd.
        const QPoint mitte = form.screen()->availableGeometry().center();
        const QPoint abstand = form.frameGeometry().center() - mitte;
        QVERIFY2(abstand.manhattanLength() <= 2,
                 qPrintable(QString("Abstand %1,%2").arg(abstand.x()).arg(abstand.y())));
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TTestSpielregel)
#include "test_spielregel.moc"
