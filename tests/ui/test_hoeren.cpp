// tests/ui/test_hoeren.cpp – what a screen reader hears in the windows: a move's changes, the
// keys that ask for the state and a row, no silence where a key does nothing, the highscore
// list by entries and the rules by sentences.
#include "tests/brett.h"
#include "ui/ansage.h"
#include "ui/best.h"
#include "ui/haupt.h"
#include "ui/spielfeld.h"
#include "ui/spielregel.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void Setze(THauptForm& haupt, const QString& brett) {
    SetzeBrett(haupt.Spiel, brett);
    haupt.PHintergrund->ZeichneSpielfeld();
}

} // namespace

class TTestHoeren : public QObject {
    Q_OBJECT

    QTemporaryDir Ordner;

    THauptOptionen Optionen() const {
        return {.IniDatei = Ordner.filePath("Zellorin.ini"), .Startwert = 4711, .Locale = {}};
    }
    static QString Gesagt(const THauptForm& haupt) { return haupt.PHintergrund->Ansage()->Text(); }

private slots:
    // A move on the board says what it flipped, in reading order, the counts last.
    void ZugSagtWasErAenderte() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        Setze(haupt, "xx./x.x/..x");
        haupt.PHintergrund->Knopf(2, 2)->click(); // an empty cell: nothing played
        QCOMPARE(Gesagt(haupt), QString("Nur Kreuze können gespielt werden."));
        haupt.PHintergrund->Knopf(1, 2)->click();
        QCOMPARE(Gesagt(haupt), QString("leer. Jetzt Kreuz: Zeile 2, Spalte 2 und Zeile 3, "
                                        "Spalte 1. Jetzt leer: Zeile 1, Spalte 1. 5 Kreuze, "
                                        "1 Zug."));
        // The state on demand, the row of the cursor, and the hint's row first.
        haupt.PHintergrund->SetzeCursor(3, 2, true);
        haupt.Menue().MMStand->trigger();
        QCOMPARE(Gesagt(haupt), QString("3 x 3, 5 Kreuze, 1 Zug"));
        haupt.Menue().MMZeile->trigger();
        QCOMPARE(Gesagt(haupt), QString("Zeile 2: leer, Kreuz, Kreuz"));
        QCOMPARE(haupt.Menue().MMStand->shortcut(), QKeySequence(Qt::Key_S));
        QCOMPARE(haupt.Menue().MMZeile->shortcut(), QKeySequence(Qt::Key_Z));
        QCOMPARE(haupt.Menue().MMStand->parent(),
                 haupt.Menue().MMNeuesSpiel->parent()); // in the Spiel menu
    }

    // Keys that do nothing else are not silent: the edge, undo without a move, Tipp at the
    // end; the options say how they were switched; a win after Tipp says it enters nothing.
    void KeineStilleWoDasOhrWartet() {
        THauptForm haupt(Optionen());
        haupt.show();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        haupt.PHintergrund->SetzeCursor(1, 1, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(Gesagt(haupt), QString("Rand"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(haupt.PHintergrund->Cursor().X, 2);
        QVERIFY(!haupt.Menue().MMZugZurueck->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Gesagt(haupt), QString("Kein Zug zum Zurücknehmen."));

        const bool zuege = haupt.ZuegeAnzeigen();
        haupt.Menue().MMAnzZuegeAnzeigen->trigger();
        QCOMPARE(Gesagt(haupt), QString("Anzahl Züge anzeigen ") + (zuege ? "aus" : "an"));
        haupt.Menue().MMNurLoesbare->trigger();
        QCOMPARE(Gesagt(haupt), QString("Nur lösbare Spiele an"));
        haupt.Menue().MMNurLoesbare->trigger();
        QCOMPARE(Gesagt(haupt), QString("Nur lösbare Spiele aus"));

        // A hint, then the winning move.
        Setze(haupt, "x.x/.x./x.x");
        haupt.Menue().MMTipp->trigger();
        QTRY_VERIFY(Gesagt(haupt).startsWith("Tipp: Zeile 2, Spalte 2, noch 1 Zug"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Gesagt(haupt), QString("Gewonnen nach 1 Zug. Mit Tipp gewonnen: kein Eintrag "
                                        "in die Bestenliste."));
        QVERIFY(!haupt.Menue().MMTipp->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QCOMPARE(Gesagt(haupt), QString("Das Spiel ist vorbei. Neues Spiel mit Strg+N."));
        // A press on a face after the end says the end again, without the note.
        haupt.PHintergrund->Knopf(1, 1)->click();
        QCOMPARE(Gesagt(haupt), QString("Gewonnen nach 1 Zug"));
        // In reverse play Tipp is off, and H says nothing of an end.
        haupt.Spiel.Umkehrmodus = true;
        haupt.Menue().MMNeuesSpiel->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QVERIFY(Gesagt(haupt).startsWith("Neues Spiel, 3 x 3, "));
    }

    // The list: nine entries after the buttons in the tab order, one per row, Up and Down go
    // through them; the labels the eye reads stay out of a screen reader's way.
    void BestenlisteZeileFuerZeile() {
        THauptForm haupt(Optionen());
        TBestlistForm liste(haupt.Bestenliste, haupt.Regional);
        haupt.Bestenliste.Fuer(3)[0] = TBestEintrag{"Anna", 45001.5, 8};
        liste.show();
        QVERIFY(QTest::qWaitForWindowActive(&liste));
        QCOMPARE(QApplication::focusWidget(), liste.BSchliessen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), liste.ZeilenEintrag(3, 1));
        QAccessibleInterface* eintrag =
            QAccessible::queryAccessibleInterface(liste.ZeilenEintrag(3, 1));
        QCOMPARE(eintrag->role(), QAccessible::ListItem);
        QCOMPARE(eintrag->parent()->role(), QAccessible::List);
        QCOMPARE(eintrag->text(QAccessible::Name),
                 "3 x 3, 1. Anna, 8 Züge, " + haupt.Regional.DatumZeitText(45001.5));
        const struct {
            Qt::Key Taste;
            int N, Rang;
            QString Name;
        } schritte[] = {
            {Qt::Key_Down, 3, 2, "3 x 3, 2. kein Eintrag"},
            {Qt::Key_Down, 3, 3, "3 x 3, 3. kein Eintrag"},
            {Qt::Key_Down, 4, 1, "4 x 4, 1. kein Eintrag"},
            {Qt::Key_Up, 3, 3, "3 x 3, 3. kein Eintrag"},
        };
        for (const auto& schritt : schritte) {
            QTest::keyClick(QApplication::focusWidget(), schritt.Taste);
            QCOMPARE(QApplication::focusWidget(), liste.ZeilenEintrag(schritt.N, schritt.Rang));
            QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                         ->text(QAccessible::Name),
                     schritt.Name);
        }
        // Shift+Tab leaves the list, Tab comes back to the entry walked to last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), liste.BListeLoeschen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), liste.ZeilenEintrag(3, 3));
        // The last entry stays at the end.
        liste.ZeilenEintrag(5, 3)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), liste.ZeilenEintrag(5, 3));
        // The rank labels ("2.:") are not read on their own.
        QVERIFY(QAccessible::queryAccessibleInterface(liste.Zeile(3, 2).Rang)->state().invisible);
        liste.close();
    }

    // The rules reach a screen reader as sentences; the box shows its lines as before.
    void RegelnInGanzenSaetzen() {
        TSpielregelForm form;
        form.BaueInhalt();
        const QString sichtbar = form.MemoRegeln->toPlainText();
        QCOMPARE(sichtbar, TSpielregelForm::Regeltext().join('\n'));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.MemoRegeln);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(form.MemoRegeln)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), sichtbar.size());
        const QStringList saetze{
            "Geklickt werden darf nur auf die Kreuze. ",
            "Wenn du auf ein Kreuz klickst, dann  wird dieses gelöscht und die Felder, die direkt "
            "benachbart sind, ändern ihr  Symbol. ",
            "Leere Felder erhalten ein Kreuz, bei Feldern mit Kreuz wird dieses gelöscht.\n",
            "Ziel des Spiels:\n",
            "3x3 und 5x5 großes Spielfeld:\n",
            "Hier musst du erreichen, dass alle Felder bis auf das Mittelfeld angekreuzt sind. \n",
            "4x4 großes Spielfeld:\n",
            "Hier musst du erreichen, dass alle Felder bis auf ein beliebiges angekreuzt sind.\n",
            "Immer gilt:\n",
            "Wenn alle Felder leer sein sollten, hast du verloren!\n",
            "Wenn du magst, kannst du natürlich auch versuchen so zu spielen, dass du  verlierst, "
            "dass du also nur noch leere Felder hast. ",
            "Auch das ist nicht ganz leicht!",
        };
        QStringList gelesen;
        int anfang = 0, ende = 0;
        for (int mal = 0; mal < saetze.size() + 1; ++mal) {
            const QString satz = text->textAtOffset(-2, QAccessible::LineBoundary, &anfang, &ende);
            QCOMPARE(anfang, text->cursorPosition());
            if (gelesen.isEmpty() || gelesen.last() != satz)
                gelesen << satz;
            QTest::keyClick(form.MemoRegeln, Qt::Key_Down);
        }
        QCOMPARE(gelesen, saetze);
        QTest::keyClick(form.MemoRegeln, Qt::Key_Up);
        QCOMPARE(text->textAtOffset(-2, QAccessible::SentenceBoundary, &anfang, &ende),
                 saetze[saetze.size() - 2]);
        QCOMPARE(text->textBeforeOffset(-2, QAccessible::LineBoundary, &anfang, &ende),
                 saetze[saetze.size() - 3]);
        QCOMPARE(form.MemoRegeln->toPlainText(), sichtbar); // the eye's text is unchanged
        QCOMPARE(form.MemoRegeln->accessibleName(), QString("Spielregeln"));
    }
};

QTEST_MAIN(TTestHoeren)
#include "test_hoeren.moc"
