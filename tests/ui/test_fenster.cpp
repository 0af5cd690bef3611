// tests/ui/test_fenster.cpp – every window's texts fit their boxes, whatever font stands in.
#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/fenster.h"
#include "ui/haupt.h"
#include "ui/spielregel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestFenster : public QObject {
    Q_OBJECT

    QTemporaryDir Ordner;

private slots:
    void AlleTexteHabenPlatz() {
        THauptForm haupt(THauptOptionen{Ordner.filePath("Zellorin.ini"), 1u, {}});
        TUeberForm ueber;
        TSpielregelForm spielregel;
        TBestlistForm best(haupt.Bestenliste, haupt.Regional);
        TBestlistenEintragForm eintrag;
        for (QWidget* fenster :
             std::initializer_list<QWidget*>{&ueber, &spielregel, &best, &eintrag}) {
            fenster->show(); // labels take their size from their text at the first showing
            for (QLabel* label : fenster->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                const QString wo = fenster->windowTitle() + " / " + label->objectName();
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                             qPrintable(wo));
                else
                    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(wo));
                QVERIFY2(fenster->rect().contains(label->geometry()), qPrintable(wo));
            }
        }
    }

    // Created at start, the dialogs have no controls until they are first shown (most are never
    // opened in a run); then each has all of them, shown with it, and keeps them, the same
    // objects, for every later showing.
    void DialogeErstellenIhreSteuerelementeBeimErstenZeigen() {
        THauptForm haupt(THauptOptionen{Ordner.filePath("Zellorin.ini"), 1u, {}});
        TUeberForm ueber(&haupt);
        TSpielregelForm spielregel(&haupt);
        TBestlistForm best(haupt.Bestenliste, haupt.Regional, &haupt);
        TBestlistenEintragForm eintrag(&haupt);
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&ueber, &spielregel, &best, &eintrag}) {
            const QByteArray wer = dialog->windowTitle().toUtf8();
            QVERIFY2(dialog->findChildren<QWidget*>().isEmpty(), wer);
            dialog->show();
            const QList<QWidget*> kinder = dialog->findChildren<QWidget*>();
            QVERIFY2(kinder.size() >= 5, wer);
            for (const QWidget* kind : kinder)
                QVERIFY2(kind->isVisible(), wer + " / " + kind->objectName().toUtf8());
            dialog->hide();
            dialog->show();
            QCOMPARE(dialog->findChildren<QWidget*>(), kinder);
            dialog->hide();
        }
    }

    // As the program opens it: exec() on a dialog without controls; the name typed is there,
    // selected, at the next opening.
    void NamenseingabeOhneSteuerelementeOeffnetUndBehaeltDenNamen() {
        TBestlistenEintragForm eintrag;
        QStringList gesehen;
        for (const QString& name : {QStringLiteral("Anna"), QString()}) {
            QTimer::singleShot(0, &eintrag, [&] {
                if (QApplication::activeModalWidget() != &eintrag || !eintrag.EdName) {
                    eintrag.reject();
                    return;
                }
                gesehen << eintrag.EdName->selectedText();
                QTest::keyClicks(eintrag.EdName, name);
                eintrag.BSchliessen->click();
            });
            QCOMPARE(eintrag.exec(), int(QDialog::Accepted));
        }
        QCOMPARE(gesehen, QStringList({QString(), "Anna"}));
        QCOMPARE(eintrag.EdName->text(), QStringLiteral("Anna"));
    }

    void ArbeitFuerDasErsteZeigenLaeuftEinmalUndInReihenfolge() {
        QWidget fenster;
        QStringList getan;
        BeimErstenZeigen(&fenster, [&] { getan << "a"; });
        BeimErstenZeigen(&fenster, [&] { getan << "b"; });
        QVERIFY(getan.isEmpty());
        fenster.show();
        QCOMPARE(getan, QStringList({"a", "b"}));
        fenster.hide();
        fenster.show();
        QCOMPARE(getan, QStringList({"a", "b"}));
        // A window already showing does the work at once.
        BeimErstenZeigen(&fenster, [&] { getan << "c"; });
        QCOMPARE(getan, QStringList({"a", "b", "c"}));
    }

    // Shown and hidden again before the event loop ran: work added then waits for the next
    // showing instead of being lost.
    void ArbeitNachZeigenUndVerbergenLaeuftBeimNaechstenZeigen() {
        QWidget fenster;
        QStringList getan;
        BeimErstenZeigen(&fenster, [&] { getan << "a"; });
        fenster.show();
        fenster.hide();
        BeimErstenZeigen(&fenster, [&] { getan << "b"; });
        QCOMPARE(getan, QStringList({"a"}));
        fenster.show();
        QCOMPARE(getan, QStringList({"a", "b"}));
    }

    void BreiteSchriftWirdVerkleinertBisAllesPasst() {
        QWidget eltern;
        QFont breit("DejaVu Sans");
        breit.setPointSize(11);
        eltern.setFont(breit);
        QLabel label("Du gehörst zu den Besten, die dieses Spiel auf diesem Computer bisher "
                     "gespielt haben.",
                     &eltern);
        label.setWordWrap(true);
        label.setGeometry(0, 0, 205, 26);
        QVERIFY(label.heightForWidth(205) > 26);
        PasseSchriftAn(&label);
        QVERIFY(label.heightForWidth(205) <= 26);
        QVERIFY(label.font().pointSizeF() < 11);
        QVERIFY(label.font().pointSizeF() >= 6);
    }
};

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
