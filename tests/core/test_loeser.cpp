// tests/core/test_loeser.cpp – the solver against plain breadth-first searches of the game.
#include "core/loeser.h"
#include "tests/brett.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cstdint>
#include <vector>

namespace {

using Bits = std::uint32_t;

// Positions as bits, cell (x, y) at bit (y − 1) · n + (x − 1): reading order.
Bits Bit(int n, int x, int y) {
    return Bits{1} << ((y - 1) * n + (x - 1));
}

// The move on the cross at cell c, as the game plays it: the cell and its neighbours flip.
Bits Zug(Bits s, int n, int c) {
    const int x = c % n + 1, y = c / n + 1;
    s ^= Bit(n, x, y);
    if (x > 1)
        s ^= Bit(n, x - 1, y);
    if (x < n)
        s ^= Bit(n, x + 1, y);
    if (y > 1)
        s ^= Bit(n, x, y - 1);
    if (y < n)
        s ^= Bit(n, x, y + 1);
    return s;
}

bool IstSieg(Bits s, int n) {
    const int mitte = (n + 1) / 2;
    return std::popcount(s) == n * n - 1 && (n == 4 || !(s & Bit(n, mitte, mitte)));
}

TFeld AlsFeld(Bits s, int n) {
    TFeld feld{};
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x)
            feld[Regeln::Index(x, y)] = (s & Bit(n, x, y)) ? Kreuz : Leer;
    return feld;
}

// Breadth-first from s over the game's moves until the first win. Each position keeps the
// first move of the path that found it; the moves from s are tried in reading order, so the
// queue stays ordered by that move and the first win found carries the smallest one.
TLoesung Vorwaerts(Bits s, int n) {
    if (s == 0)
        return {};
    if (IstSieg(s, n))
        return {true, 0, 0, 0};
    // The first move per position; kept between calls, only the positions visited are reset.
    static std::vector<std::int8_t> erster;
    static std::vector<Bits> besucht;
    erster.resize(std::size_t{1} << 25, -1);
    for (Bits t : besucht)
        erster[t] = -1;
    besucht.assign(1, s);
    erster[s] = 99;
    std::vector<Bits> schicht{s};
    for (int tiefe = 1; !schicht.empty(); ++tiefe) {
        std::vector<Bits> naechste;
        for (Bits u : schicht)
            for (int c = 0; c < n * n; ++c) {
                if (!((u >> c) & 1))
                    continue;
                const Bits t = Zug(u, n, c);
                if (erster[t] >= 0)
                    continue;
                erster[t] = std::int8_t(tiefe == 1 ? c : erster[u]);
                besucht.push_back(t);
                if (IstSieg(t, n))
                    return {true, tiefe, erster[t] % n + 1, erster[t] / n + 1};
                if (t != 0)
                    naechste.push_back(t);
            }
        schicht.swap(naechste);
    }
    return {};
}

// Distance to a win of every position (255: none), breadth-first backwards from the wins: u
// comes before v when u has a cross on c and the move there gives v. Won and lost positions
// end the game, so they come before nothing.
std::vector<std::uint8_t> Rueckwaerts(int n) {
    const Bits alle = (Bits{1} << (n * n)) - 1;
    std::vector<Bits> muster(std::size_t(n * n));
    for (int c = 0; c < n * n; ++c)
        muster[c] = Zug(0, n, c);
    std::vector<std::uint8_t> d(std::size_t{alle} + 1, 255);
    std::vector<Bits> schlange;
    for (int c = 0; c < n * n; ++c)
        if (IstSieg(alle ^ (Bits{1} << c), n)) {
            d[alle ^ (Bits{1} << c)] = 0;
            schlange.push_back(alle ^ (Bits{1} << c));
        }
    for (std::size_t k = 0; k < schlange.size(); ++k) {
        const Bits v = schlange[k];
        for (int c = 0; c < n * n; ++c) {
            const Bits u = v ^ muster[c];
            if (!((u >> c) & 1) || IstSieg(u, n) || d[u] != 255)
                continue;
            d[u] = std::uint8_t(d[v] + 1);
            schlange.push_back(u);
        }
    }
    return d;
}

// The answer the distances give: the first cross in reading order one step closer.
TLoesung Erwartet(const std::vector<std::uint8_t>& d, Bits s, int n) {
    if (s == 0 || d[s] == 255)
        return {};
    if (d[s] == 0)
        return {true, 0, 0, 0};
    for (int c = 0; c < n * n; ++c)
        if (((s >> c) & 1) && d[Zug(s, n, c)] == d[s] - 1)
            return {true, d[s], c % n + 1, c / n + 1};
    return {true, -1, 0, 0};
}

QByteArray Text(const TLoesung& l) {
    return QByteArray::number(l.Gewinnbar) + " " + QByteArray::number(l.Zuege) + " (" +
           QByteArray::number(l.X) + "," + QByteArray::number(l.Y) + ")";
}

} // namespace

class TestLoeser : public QObject {
    Q_OBJECT

private slots:
    void StimmtAufJederKleinenStellungMitDerSucheUeberein() {
        for (int n : {3, 4}) {
            const auto d = Rueckwaerts(n);
            TLoeser loeser;
            for (Bits s = 0; s < (Bits{1} << (n * n)); ++s) {
                const TFeld feld = AlsFeld(s, n);
                const TLoesung erwartet = Erwartet(d, s, n);
                const TLoesung l = loeser.Frage(feld, n);
                if (!(l == erwartet))
                    QFAIL(qPrintable(QString("%1x%1, Stellung %2: %3 statt %4")
                                         .arg(n)
                                         .arg(s, 0, 16)
                                         .arg(Text(l), Text(erwartet))));
                QCOMPARE(TLoeser::Gewinnbar(feld, n), erwartet.Gewinnbar);
            }
        }
    }

    // The search forward from the position itself, as a player would: every 3 × 3 position,
    // some of 4 × 4 and a few of 5 × 5, the nearer ones cheap, a few farther ones dear.
    void StimmtMitDerSucheVonDerStellungAusUeberein() {
        const auto startwert = QRandomGenerator::global()->generate();
        qInfo("Startwert %u", startwert);
        std::mt19937 zufall(startwert);
        TLoeser loeser;
        for (Bits s = 0; s < 512; ++s)
            QCOMPARE(Text(loeser.Frage(AlsFeld(s, 3), 3)), Text(Vorwaerts(s, 3)));
        for (int i = 0; i < 300; ++i) {
            const Bits s = zufall() & 0xFFFF;
            QCOMPARE(Text(loeser.Frage(AlsFeld(s, 4), 4)), Text(Vorwaerts(s, 4)));
        }
        // From the win backwards: k moves back is at most k moves away.
        for (int i = 0; i < 10; ++i) {
            Bits s = (Bits{1} << 25) - 1 - Bit(5, 3, 3);
            const int schritte = i < 8 ? 4 + i : 25;
            for (int k = 0; k < schritte; ++k) {
                const int c = int(zufall() % 25);
                if (!((s >> c) & 1))
                    s = Zug(s, 5, c); // puts a cross on c
            }
            QCOMPARE(Text(loeser.Frage(AlsFeld(s, 5), 5)), Text(Vorwaerts(s, 5)));
        }
    }

    // The table built in slices, against a plain search over every 5 × 5 position, compared
    // on a large random sample.
    void StimmtAuf5x5MitDerSucheUeberein() {
        const auto startwert = QRandomGenerator::global()->generate();
        qInfo("Startwert %u", startwert);
        std::mt19937 zufall(startwert);
        TLoeser loeser;
        int scheiben = 1;
        while (!loeser.Weiterrechnen(5, std::chrono::milliseconds(2)))
            ++scheiben;
        QVERIFY(loeser.Bereit(5));
        QVERIFY(!loeser.Bereit(4));
        QVERIFY(scheiben > 1);

        const auto d = Rueckwaerts(5);
        int gewinnbar = 0;
        for (int i = 0; i < 300000; ++i) {
            const Bits s = zufall() & ((Bits{1} << 25) - 1);
            const TFeld feld = AlsFeld(s, 5);
            const TLoesung erwartet = Erwartet(d, s, 5);
            const TLoesung l = loeser.Frage(feld, 5);
            if (!(l == erwartet))
                QFAIL(qPrintable(QString("Stellung %1: %2 statt %3")
                                     .arg(s, 0, 16)
                                     .arg(Text(l), Text(erwartet))));
            QCOMPARE(TLoeser::Gewinnbar(feld, 5), erwartet.Gewinnbar);
            gewinnbar += erwartet.Gewinnbar;
        }
        // About a quarter of all positions can be won: the sample reaches both kinds.
        QVERIFY(gewinnbar > 60000 && gewinnbar < 90000);

        // The farthest positions and the spread of all distances.
        std::vector<std::size_t> anzahl;
        for (Bits s = 0; s < (Bits{1} << 25); ++s) {
            if (d[s] == 255)
                continue;
            if (d[s] >= anzahl.size())
                anzahl.resize(d[s] + 1u);
            ++anzahl[d[s]];
            if (d[s] >= 25)
                QCOMPARE(Text(loeser.Frage(AlsFeld(s, 5), 5)), Text(Erwartet(d, s, 5)));
        }
        const TVerteilung v = loeser.Verteilung(5);
        QVERIFY(v.Anzahl == anzahl);
        // Of the winning class, only the empty board (a lost game) has no way to a win.
        QCOMPARE(v.Ungewinnbar, std::size_t{1});
        QCOMPARE(v.Stellungen, std::size_t{1} << 23);
    }

    void WirdInScheibenGebautWieAmStueck() {
        TLoeser scheiben, amStueck;
        QVERIFY(!scheiben.Bereit(4));
        QCOMPARE(scheiben.Speicher(), std::size_t{0});
        int anzahl = 1;
        while (!scheiben.Weiterrechnen(4, std::chrono::microseconds(0)))
            ++anzahl;
        QVERIFY(anzahl > 10);
        QVERIFY(scheiben.Bereit(4));
        for (Bits s = 0; s < (Bits{1} << 16); ++s) {
            const TFeld feld = AlsFeld(s, 4);
            QVERIFY(scheiben.Frage(feld, 4) == amStueck.Frage(feld, 4));
        }
        QVERIFY(scheiben.Weiterrechnen(4, std::chrono::microseconds(0)));
    }

    void FesteStellungen_data() {
        QTest::addColumn<QString>("brett");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("ein Zug zum Gewinn") << "x.x/.x./x.x"
                                            << "1 1 (2,2)";
        QTest::newRow("schon gewonnen") << "xxx/x.x/xxx"
                                        << "1 0 (0,0)";
        QTest::newRow("kein Kreuz mehr") << ".../.../..."
                                         << "0 0 (0,0)";
        QTest::newRow("lachende Gesichter") << "ooo/ooo/ooo"
                                            << "0 0 (0,0)";
        QTest::newRow("traurige Gesichter") << "---/---/---"
                                            << "0 0 (0,0)";
        QTest::newRow("4x4 ein Zug, Ecke leer") << "xxxx/xxxx/.xxx/x.xx"
                                                << "1 1 (1,4)";
        QTest::newRow("4x4 alle Kreuze") << "xxxx/xxxx/xxxx/xxxx"
                                         << "0 0 (0,0)";
        QTest::newRow("5x5 Gewinn in der Mitte") << "xxxxx/xx.xx/x.x.x/xx.xx/xxxxx"
                                                 << "1 1 (3,3)";
        QTest::newRow("5x5 falsche Klasse") << "x..../...../...../...../....."
                                            << "0 0 (0,0)";
    }
    void FesteStellungen() {
        QFETCH(QString, brett);
        QFETCH(QString, antwort);
        int n = 0;
        const TFeld feld = BrettAusText(brett, &n);
        TLoeser loeser;
        QCOMPARE(QString(Text(loeser.Frage(feld, n))), antwort);
        QCOMPARE(TLoeser::Gewinnbar(feld, n), antwort.startsWith('1'));
    }
};

QTEST_GUILESS_MAIN(TestLoeser)
#include "test_loeser.moc"
