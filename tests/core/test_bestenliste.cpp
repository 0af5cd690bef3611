// tests/core/test_bestenliste.cpp – validity, ordering with ties and insertion of highscores.
#include "core/bestenliste.h"

#include <QTest>

namespace {

// Three entries named A, B, C (ranks 1 to 3) with the given move counts.
TBestDreier Dreier(std::int32_t m1, std::int32_t m2, std::int32_t m3) {
    // Each date equals the rank its letter starts at (A 1.0, B 2.0, C 3.0), so after a sort the
    // date still shows which entry a name came with.
    return {TBestEintrag{"A", 1.0, m1}, TBestEintrag{"B", 2.0, m2}, TBestEintrag{"C", 3.0, m3}};
}

// Joins the names in rank order and writes an empty name as "-", so "N--" is a list with only rank
// 1 filled.
QString Namen(const TBestDreier& dreier) {
    QString namen;
    for (const TBestEintrag& e : dreier)
        namen += e.Name.empty() ? QStringLiteral("-") : QString::fromStdString(e.Name);
    return namen;
}

} // namespace

// Each _data slot feeds the slot of the same name one row at a time through QFETCH.
class TTestBestenliste : public QObject {
    Q_OBJECT

private slots:
    void GueltigIstNurEinEintragMitNameDatumUndZuegen_data();
    void GueltigIstNurEinEintragMitNameDatumUndZuegen();
    void LeereListeLeertAlleNeunEintraege();
    void SortiereDreierPlatziertGleicheZahlenNachDenRegeln_data();
    void SortiereDreierPlatziertGleicheZahlenNachDenRegeln();
    void SortiereDreierTauschtGleicheRaengeZweiUndDreiJedesMal();
    void FuegeEinReihtStriktEin_data();
    void FuegeEinReihtStriktEin();
    void FuegeEinInLeereListeSetztRangEins();
    void KommtInListeNurUnterRangDrei_data();
    void KommtInListeNurUnterRangDrei();
};

// The rows set three conditions: a name that is not empty (spaces alone pass), a date other than
// zero (a negative one passes) and a count other than KeineZuege. Missing any one of them makes
// the entry invalid.
void TTestBestenliste::GueltigIstNurEinEintragMitNameDatumUndZuegen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("datum");
    QTest::addColumn<int>("zuege");
    QTest::addColumn<bool>("gueltig");
    QTest::newRow("leerer Eintrag") << "" << 0.0 << KeineZuege << false;
    QTest::newRow("ohne Name") << "" << 45000.5 << 7 << false;
    QTest::newRow("ohne Datum") << "Anna" << 0.0 << 7 << false;
    QTest::newRow("ohne Zuege") << "Anna" << 45000.5 << KeineZuege << false;
    QTest::newRow("vollstaendig") << "Anna" << 45000.5 << 7 << true;
    QTest::newRow("Name nur aus Leerzeichen") << "  " << 45000.5 << 7 << true;
    QTest::newRow("Datum vor 1899") << "Anna" << -3.25 << 1 << true;
}

void TTestBestenliste::GueltigIstNurEinEintragMitNameDatumUndZuegen() {
    QFETCH(QString, name);
    QFETCH(double, datum);
    QFETCH(int, zuege);
    QFETCH(bool, gueltig);
    QCOMPARE(IstGueltig(TBestEintrag{name.toStdString(), datum, zuege}), gueltig);
}

// All three lists are filled with valid entries first, so each field checked below must have been
// reset by LeereListe and not merely left over from construction.
void TTestBestenliste::LeereListeLeertAlleNeunEintraege() {
    TBestenliste liste;
    for (TBestDreier& dreier : liste.Dreier)
        dreier = Dreier(1, 2, 3);
    LeereListe(liste);
    for (int n = 3; n <= 5; ++n)
        for (const TBestEintrag& e : liste.Fuer(n)) {
            QVERIFY(e.Name.empty());
            QCOMPARE(e.Datum, 0.0);
            QCOMPARE(e.Zuege, KeineZuege);
        }
}

// The rows fix where ties land. Counts end ascending, with KeineZuege after any real count. A tie
// at ranks 1 and 2 keeps its order, and a tie at ranks 2 and 3 ends swapped.
void TTestBestenliste::SortiereDreierPlatziertGleicheZahlenNachDenRegeln_data() {
    QTest::addColumn<int>("m1");
    QTest::addColumn<int>("m2");
    QTest::addColumn<int>("m3");
    QTest::addColumn<QString>("ordnung");
    // Every order of three counts, with and without ties.
    QTest::newRow("1 2 3") << 1 << 2 << 3 << "ABC";
    QTest::newRow("1 3 2") << 1 << 3 << 2 << "ACB";
    QTest::newRow("2 1 3") << 2 << 1 << 3 << "BAC";
    QTest::newRow("3 1 2") << 3 << 1 << 2 << "BCA";
    QTest::newRow("2 3 1") << 2 << 3 << 1 << "CAB";
    QTest::newRow("3 2 1") << 3 << 2 << 1 << "CBA";
    QTest::newRow("1 1 1") << 1 << 1 << 1 << "ACB";
    QTest::newRow("1 1 2") << 1 << 1 << 2 << "ABC";
    // C with 1 goes to rank 1; A and B tie at ranks 2 and 3 and swap, giving CBA.
    QTest::newRow("2 2 1") << 2 << 2 << 1 << "CBA";
    QTest::newRow("1 2 1") << 1 << 2 << 1 << "ACB";
    QTest::newRow("2 1 2") << 2 << 1 << 2 << "BCA";
    QTest::newRow("2 1 1") << 2 << 1 << 1 << "BCA";
    QTest::newRow("1 2 2") << 1 << 2 << 2 << "ACB";
    // Only B has a real count and goes first; the two empty entries tie at ranks 2 and 3 and swap,
    // giving BCA.
    QTest::newRow("leer 5 leer") << KeineZuege << 5 << KeineZuege << "BCA";
    QTest::newRow("leer leer 5") << KeineZuege << KeineZuege << 5 << "CBA";
}

void TTestBestenliste::SortiereDreierPlatziertGleicheZahlenNachDenRegeln() {
    QFETCH(int, m1);
    QFETCH(int, m2);
    QFETCH(int, m3);
    QFETCH(QString, ordnung);
    TBestDreier dreier = Dreier(m1, m2, m3);
    SortiereDreier(dreier);
    QCOMPARE(Namen(dreier), ordnung);
    // Each entry moves whole: name, date and count stay together.
    for (const TBestEintrag& e : dreier)
        QCOMPARE(e.Datum, double(e.Name[0] - 'A' + 1));
    QVERIFY(dreier[0].Zuege <= dreier[1].Zuege && dreier[1].Zuege <= dreier[2].Zuege);
}

// The tie at ranks 2 and 3 swaps on every call, so sorting an already sorted list changes it
// again, and two calls return to the start.
void TTestBestenliste::SortiereDreierTauschtGleicheRaengeZweiUndDreiJedesMal() {
    TBestDreier dreier = Dreier(4, 9, 9);
    SortiereDreier(dreier);
    QCOMPARE(Namen(dreier), QStringLiteral("ACB"));
    SortiereDreier(dreier);
    QCOMPARE(Namen(dreier), QStringLiteral("ABC"));
}

// A new entry goes in only below every entry with the same or a smaller count, so a tie ranks
// behind the older entry. The old rank 3 drops out, and counts of zero or below are refused.
void TTestBestenliste::FuegeEinReihtStriktEin_data() {
    QTest::addColumn<int>("zuege");
    QTest::addColumn<QString>("ordnung");
    // Into A 10, B 12, C 15; the new entry is N.
    QTest::newRow("besser als alle") << 9 << "NAB";
    // 10 ties with A, so N goes behind A to rank 2, B moves to rank 3 and C drops out.
    QTest::newRow("gleich Rang 1") << 10 << "ANB";
    QTest::newRow("zwischen 1 und 2") << 11 << "ANB";
    QTest::newRow("gleich Rang 2") << 12 << "ABN";
    QTest::newRow("zwischen 2 und 3") << 13 << "ABN";
    QTest::newRow("gleich Rang 3") << 15 << "ABC";
    QTest::newRow("schlechter als alle") << 16 << "ABC";
    QTest::newRow("null") << 0 << "ABC";
    QTest::newRow("negativ") << -4 << "ABC";
}

void TTestBestenliste::FuegeEinReihtStriktEin() {
    QFETCH(int, zuege);
    QFETCH(QString, ordnung);
    TBestDreier dreier = Dreier(10, 12, 15);
    FuegeEin(dreier, TBestEintrag{"N", 99.0, zuege});
    QCOMPARE(Namen(dreier), ordnung);
    for (const TBestEintrag& e : dreier)
        if (e.Name == "N") {
            QCOMPARE(e.Zuege, zuege);
            QCOMPARE(e.Datum, 99.0);
        }
}

// An empty list takes the greatest real count at rank 1. Ranks 2 and 3 stay equal to a default
// entry and the 3 × 3 and 5 × 5 lists stay empty, so Fuer must hand out the stored triple itself.
void TTestBestenliste::FuegeEinInLeereListeSetztRangEins() {
    TBestenliste liste;
    LeereListe(liste);
    FuegeEin(liste.Fuer(4), TBestEintrag{"N", 99.0, 2147483646});
    QCOMPARE(Namen(liste.Fuer(4)), QStringLiteral("N--"));
    QCOMPARE(liste.Fuer(4)[1], TBestEintrag{});
    QCOMPARE(liste.Fuer(4)[2], TBestEintrag{});
    QCOMPARE(Namen(liste.Fuer(3)), QStringLiteral("---"));
    QCOMPARE(Namen(liste.Fuer(5)), QStringLiteral("---"));
}

// Only a count strictly below rank 3's gets in, and a tie at rank 3 stays out. A default
// TBestDreier counts as empty and takes any real count, but not KeineZuege.
void TTestBestenliste::KommtInListeNurUnterRangDrei_data() {
    QTest::addColumn<bool>("leer");
    QTest::addColumn<int>("zuege");
    QTest::addColumn<bool>("kommtRein");
    QTest::newRow("volle Liste, besser als Rang 3") << false << 14 << true;
    QTest::newRow("volle Liste, gleich Rang 3") << false << 15 << false;
    QTest::newRow("volle Liste, schlechter") << false << 16 << false;
    QTest::newRow("leere Liste, groesste echte Zahl") << true << 2147483646 << true;
    QTest::newRow("leere Liste, Zahl eines leeren Eintrags") << true << KeineZuege << false;
}

void TTestBestenliste::KommtInListeNurUnterRangDrei() {
    QFETCH(bool, leer);
    QFETCH(int, zuege);
    QFETCH(bool, kommtRein);
    const TBestDreier dreier = leer ? TBestDreier{} : Dreier(10, 12, 15);
    QCOMPARE(KommtInListe(dreier, zuege), kommtRein);
}

// Runs the slots with a console application object only, so the test needs no display.
QTEST_GUILESS_MAIN(TTestBestenliste)
#include "test_bestenliste.moc"
