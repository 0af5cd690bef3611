// tests/ui/test_tipp.cpp – the hint unit: its answers, its busy state and a hint made void.
#include "tests/brett.h"
#include "ui/tipp.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

struct TStumm : TFeldAnzeige, TRahmenAnzeige {
    void ZeigeFeld(Feldwert, int, int) override {}
    void ZeichneSpielfeld() override {}
    void ZeigeZuege() override {}
    void ZeigeTitel() override {}
    void SetzeZugZurueckMoeglich(bool) override {}
    void PruefeBestenliste(int, int) override {}
};

} // namespace

class TestTipp : public QObject {
    Q_OBJECT

private slots:
    // The first hint on 5 × 5 waits for the table: busy, then the hint, then no longer busy.
    void ErsterTippWartetBeschaeftigtAufDieTabelle() {
        TStumm anzeige;
        TSpiel spiel({anzeige, anzeige});
        SetzeBrett(spiel, "xxxxx/xx.xx/x.x.x/xx.xx/xxxxx");
        TTipp tipp(spiel, nullptr);
        QSignalSpy bereit(&tipp, &TTipp::TippBereit);
        QSignalSpy beschaeftigt(&tipp, &TTipp::BeschaeftigtGeaendert);
        QVERIFY(tipp.Moeglich());
        tipp.Frage();
        QVERIFY(tipp.Beschaeftigt());
        QCOMPARE(beschaeftigt.size(), 1);
        QCOMPARE(beschaeftigt[0][0].toBool(), true);
        QVERIFY(bereit.isEmpty()); // the answer comes from the event loop
        QTRY_COMPARE_WITH_TIMEOUT(bereit.size(), 1, 60000);
        QCOMPARE(bereit[0], (QList<QVariant>{3, 3, 1}));
        QVERIFY(!tipp.Beschaeftigt());
        QCOMPARE(beschaeftigt.size(), 2);
        QCOMPARE(beschaeftigt[1][0].toBool(), false);
        // With the table ready the next hint is immediate.
        tipp.Frage();
        QCOMPARE(bereit.size(), 2);
        QCOMPARE(beschaeftigt.size(), 2);
    }

    void UngewinnbarOderNichtMoeglich() {
        TStumm anzeige;
        TSpiel spiel({anzeige, anzeige});
        TTipp tipp(spiel, nullptr);
        QSignalSpy bereit(&tipp, &TTipp::TippBereit);
        QSignalSpy verloren(&tipp, &TTipp::NichtZuGewinnen);
        SetzeBrett(spiel, "..../..x./...x/.x.."); // crosses left, no win reachable
        tipp.Frage();
        QCOMPARE(verloren.size(), 1);
        QVERIFY(bereit.isEmpty());
        // Neither after the end nor in reverse play is there a hint to give.
        SetzeBrett(spiel, "---/---/---");
        QVERIFY(!tipp.Moeglich());
        tipp.Frage();
        spiel.Umkehrmodus = true;
        SetzeBrett(spiel, "x.x/.x./x.x");
        QVERIFY(!tipp.Moeglich());
        tipp.Frage();
        QTest::qWait(0);
        QCOMPARE(verloren.size(), 1);
        QVERIFY(bereit.isEmpty());
        QVERIFY(!tipp.Beschaeftigt());
    }

    // A move while the table is built makes the waiting hint void: busy ends without a hint.
    void EinZugMachtDenWartendenTippHinfaellig() {
        TStumm anzeige;
        TSpiel spiel({anzeige, anzeige});
        SetzeBrett(spiel, "xxxxx/xx.xx/x.x.x/xx.xx/xxxxx");
        TTipp tipp(spiel, nullptr);
        QSignalSpy bereit(&tipp, &TTipp::TippBereit);
        QSignalSpy beschaeftigt(&tipp, &TTipp::BeschaeftigtGeaendert);
        tipp.Frage();
        QVERIFY(tipp.Beschaeftigt());
        QVERIFY(spiel.Zug(1, 1).Gezogen);
        QTRY_VERIFY(!tipp.Beschaeftigt());
        QCOMPARE(beschaeftigt.size(), 2);
        QVERIFY(bereit.isEmpty());
        QVERIFY(!tipp.Loeser().Bereit(5)); // nothing more is built for a hint made void
    }
};

QTEST_GUILESS_MAIN(TestTipp)
#include "test_tipp.moc"
