// tests/core/test_spiel.cpp – the move rule, undo, the end-of-game test and the generator.
#include "core/spiel.h"

#include "core/loeser.h"
#include "tests/brett.h"

#include <QtTest>
#include <string>
#include <vector>

namespace {

// Records what the rules ask the window to show.
struct TProtokoll : TFeldAnzeige, TRahmenAnzeige {
    // Holds each display call in the order the game made it. Field changes carry their coordinates
    // and the numeric cell value, so a test can compare the exact sequence.
    std::vector<std::string> Aufrufe;
    // Last value passed to SetzeZugZurueckMoeglich, to check that the window is told and not just
    // the game's own flag.
    bool ZugZurueck = false;
    // How often the game asked for a highscore check, with the size and move count of the last
    // request.
    int Bestenliste = 0, BestN = 0, BestZuege = 0;

    void ZeigeFeld(Feldwert wert, int x, int y) override {
        Aufrufe.push_back("Feld " + std::to_string(x) + "," + std::to_string(y) + "=" +
                          std::to_string(wert));
    }
    void ZeichneSpielfeld() override { Aufrufe.push_back("Spielfeld"); }
    void ZeigeZuege() override { Aufrufe.push_back("Zuege"); }
    void ZeigeTitel() override { Aufrufe.push_back("Titel"); }
    void SetzeZugZurueckMoeglich(bool moeglich) override { ZugZurueck = moeglich; }
    void PruefeBestenliste(int n, int zuege) override {
        ++Bestenliste;
        BestN = n;
        BestZuege = zuege;
    }
    // Lets a TProtokoll go where the game wants its displays. The same object serves as both field
    // and frame display, so every call lands in one record.
    operator TSpielAnzeige() { return {*this, *this}; }
};

} // namespace

// Registers TSpielstand with Qt's type system so it can be a data column and be read with QFETCH.
Q_DECLARE_METATYPE(TSpielstand)

class TestSpiel : public QObject {
    Q_OBJECT

private slots:
    // Cells are stored column by column with a stride of five, whatever the board size: (x, y)
    // maps to (x − 1) · 5 + (y − 1), so (2,1) is 5 and (1,2) is 1.
    void ZellenWerdenSpaltenweiseGespeichert() {
        QCOMPARE(TSpiel::Index(1, 1), 0);
        QCOMPARE(TSpiel::Index(1, 2), 1);
        QCOMPARE(TSpiel::Index(2, 1), 5);
        QCOMPARE(TSpiel::Index(5, 5), 24);
    }

    // A move on a cross clears it and flips each orthogonal neighbour that lies on the board. In
    // reverse mode the move is made on an empty cell, which becomes a cross. Every row is one
    // counted move that makes undo possible.
    void EinZugKipptDasFeldUndSeineNachbarn_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<bool>("umkehr");
        QTest::newRow("Ecke") << "x../.../..x" << 1 << 1 << ".x./x../..x" << false;
        // (2,1) is on the top edge: its cross clears, while the left and right neighbours and the
        // cell below gain crosses.
        QTest::newRow("Rand, Nachbarn kippen") << ".x./.../..." << 2 << 1 << "x.x/.x./..." << false;
        QTest::newRow("Mitte") << ".../.x./..." << 2 << 2 << ".x./x.x/.x." << false;
        QTest::newRow("Mitte 4x4")
            << "..../.x../..../...." << 2 << 2 << ".x../x.x./.x../...." << false;
        QTest::newRow("Ecke unten rechts 5x5") << "...../...../...../...../....x" << 5 << 5
                                               << "...../...../...../....x/...x." << false;
        // Reverse mode at the empty centre: the centre gains a cross and its four empty neighbours
        // fill, completing the board.
        QTest::newRow("Umkehrzug auf leerem Feld")
            << "x.x/.../x.x" << 2 << 2 << "xxx/xxx/xxx" << true;
    }
    void EinZugKipptDasFeldUndSeineNachbarn() {
        QFETCH(QString, vorher);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, nachher);
        QFETCH(bool, umkehr);
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, vorher);
        spiel.Umkehrmodus = umkehr;
        QCOMPARE(spiel.Zug(x, y), (TZugErgebnis{true, TSpielstand::Laeuft}));
        QCOMPARE(BrettAlsText(spiel), nachher);
        QCOMPARE(spiel.AnzahlZuege, 1);
        QVERIFY(spiel.ZugZurueckMoeglich);
        QVERIFY(anzeige.ZugZurueck);
    }

    // The centre is reported first as empty (0), then its neighbours left, right, above and below
    // as crosses (1). The move count is shown only after all cells.
    void DieReihenfolgeDerKippungenIstFest() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, ".../.x./...");
        spiel.Zug(2, 2);
        const std::vector<std::string> erwartet{"Feld 2,2=0", "Feld 1,2=1", "Feld 3,2=1",
                                                "Feld 2,1=1", "Feld 2,3=1", "Zuege"};
        QCOMPARE(anzeige.Aufrufe, erwartet);
    }

    // These are clicks the move rule refuses: an empty cell in normal mode, a cross in reverse
    // mode and any face once the game has ended.
    void UngueltigeKlicksAendernNichts_data() {
        QTest::addColumn<QString>("brett");
        QTest::addColumn<bool>("umkehr");
        QTest::newRow("leeres Feld") << "x.x/.../x.x" << false;
        QTest::newRow("Kreuz im Umkehrmodus") << "x.x/.x./x.x" << true;
        QTest::newRow("lachendes Gesicht") << "ooo/ooo/ooo" << false;
        QTest::newRow("trauriges Gesicht") << "---/---/---" << false;
        QTest::newRow("Gesicht im Umkehrmodus") << "---/---/---" << true;
    }
    void UngueltigeKlicksAendernNichts() {
        QFETCH(QString, brett);
        QFETCH(bool, umkehr);
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, brett);
        spiel.Umkehrmodus = umkehr;
        // The move count and the backup board get marker values, so any write by a refused move
        // would show in the checks below.
        spiel.AnzahlZuege = 4;
        spiel.SpielfeldVorher.fill(7);
        const auto vorher = spiel.SpielfeldVorher;
        const TSpielstand stand = spiel.Stand();
        // A refused move reports false together with the state the game already had.
        QCOMPARE(spiel.Zug(2, 2), (TZugErgebnis{false, stand}));
        QCOMPARE(spiel.Stand(), stand);
        QCOMPARE(BrettAlsText(spiel), brett);
        QCOMPARE(spiel.AnzahlZuege, 4);
        QVERIFY(spiel.SpielfeldVorher == vorher);
        QVERIFY(!spiel.ZugZurueckMoeglich);
        QVERIFY(anzeige.Aufrufe.empty());
    }

    // Each row decides in one move whether the game ends. After a win or a loss every cell shows
    // the face for that outcome.
    void SpielendeNachDemZug_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<int>("bestenliste");
        QTest::addColumn<TSpielstand>("stand");
        // 3x3: eight crosses with the empty cell in the centre win, in a corner they don't.
        QTest::newRow("3x3 gewonnen")
            << "x.x/.x./x.x" << 2 << 2 << "ooo/ooo/ooo" << 1 << TSpielstand::Gewonnen;
        QTest::newRow("3x3 Ecke leer, geht weiter")
            << "x.x/.xx/xxx" << 1 << 1 << ".xx/xxx/xxx" << 0 << TSpielstand::Laeuft;
        // The move at (1,4) clears the bottom-left corner and fills (2,4) and (1,3). Fifteen
        // crosses with the corner empty win on 4 × 4, which has no centre.
        QTest::newRow("4x4 gewonnen, Ecke leer")
            << "xxxx/xxxx/.xxx/x.xx" << 1 << 4 << "oooo/oooo/oooo/oooo" << 1
            << TSpielstand::Gewonnen;
        QTest::newRow("5x5 gewonnen")
            << "xxxxx/xx.xx/x.x.x/xx.xx/xxxxx" << 3 << 3 << "ooooo/ooooo/ooooo/ooooo/ooooo" << 1
            << TSpielstand::Gewonnen;
        // (1,1) clears itself and empties (2,1) and (1,2). No cross is left, which loses the game.
        QTest::newRow("verloren im ersten Zug")
            << "xx./x../..." << 1 << 1 << "---/---/---" << 0 << TSpielstand::Verloren;
        QTest::newRow("5x5 verloren")
            << "...../...../...../....x/...xx" << 5 << 5 << "-----/-----/-----/-----/-----" << 0
            << TSpielstand::Verloren;
    }
    void SpielendeNachDemZug() {
        QFETCH(QString, vorher);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, nachher);
        QFETCH(int, bestenliste);
        QFETCH(TSpielstand, stand);
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, vorher);
        QCOMPARE(spiel.Zug(x, y), (TZugErgebnis{true, stand}));
        QCOMPARE(spiel.Stand(), stand);
        QCOMPARE(BrettAlsText(spiel), nachher);
        // Only a win asks for the highscore check, once, with the board size and the one move
        // made.
        QCOMPARE(anzeige.Bestenliste, bestenliste);
        if (bestenliste) {
            QCOMPARE(anzeige.BestN, spiel.Feldgroesse);
            QCOMPARE(anzeige.BestZuege, 1);
        }
    }

    // Only the position before the last move is kept. After two moves, undo goes back one step to
    // the board after the first move, and then it is refused.
    void ZugZuruecknehmenGehtNurEinmal() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, ".../.x./...");
        spiel.Zug(2, 2);
        spiel.Zug(1, 2);
        // (1,2) clears, and (1,1), (2,2) and (1,3) gain crosses, starting from the board after the
        // first move.
        QCOMPARE(BrettAlsText(spiel), "xx./.xx/xx.");
        spiel.ZugZurueck();
        QCOMPARE(BrettAlsText(spiel), ".x./x.x/.x.");
        QCOMPARE(spiel.AnzahlZuege, 1);
        QVERIFY(!spiel.ZugZurueckMoeglich);
        QVERIFY(!anzeige.ZugZurueck);
    }

    // When there is no move to take back, undo reports failure, changes nothing and calls no
    // display. This holds at the start and right after one undo.
    void ZugZuruecknehmenOhneZugAendertNichts() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        spiel.SetzeZufall(TSpiel::Zufall(5));
        spiel.NeuesSpiel();
        const QString brett = BrettAlsText(spiel);
        anzeige.Aufrufe.clear();
        QVERIFY(!spiel.ZugZurueck());
        QCOMPARE(BrettAlsText(spiel), brett);
        QCOMPARE(spiel.AnzahlZuege, 0);
        QVERIFY(!spiel.ZugZurueckMoeglich);
        QVERIFY(anzeige.Aufrufe.empty());
        // The second undo after one move is refused the same way.
        int x = 1, y = 1;
        // Scans row by row for the first cross, wrapping after column 3, so that the move below is
        // a legal one.
        while (spiel.Wert(x, y) != Kreuz)
            (x < 3) ? ++x : (x = 1, ++y);
        spiel.Zug(x, y);
        QVERIFY(spiel.ZugZurueck());
        const QString danach = BrettAlsText(spiel);
        anzeige.Aufrufe.clear();
        QVERIFY(!spiel.ZugZurueck());
        QCOMPARE(BrettAlsText(spiel), danach);
        QCOMPARE(spiel.AnzahlZuege, 0);
        QVERIFY(anzeige.Aufrufe.empty());
    }

    // The sizes 3 to 5 are taken, and the game runs again even after a loss.
    void NeuesSpielMitGroesse() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        spiel.SetzeZufall(TSpiel::Zufall(11));
        SetzeBrett(spiel, "---/---/---");
        spiel.NeuesSpiel(5);
        QCOMPARE(spiel.Feldgroesse, 5);
        QCOMPARE(spiel.Stand(), TSpielstand::Laeuft);
        QVERIFY(!BrettAlsText(spiel).contains('-'));
        // Sizes the game does not know keep the size it has.
        for (int n : {0, 2, 6, -4}) {
            spiel.NeuesSpiel(n);
            QCOMPARE(spiel.Feldgroesse, 5);
        }
        spiel.NeuesSpiel(4);
        QCOMPARE(spiel.Feldgroesse, 4);
    }

    void ZugZuruecknehmenHoltGewinnUndVerlustZurueck_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("nach Gewinn") << "x.x/.x./x.x" << 2 << 2;
        QTest::newRow("nach Verlust") << "xx./x../..." << 1 << 1;
    }
    // Undo after a win or a loss brings back the board and the running state, and takes the move
    // off the count.
    void ZugZuruecknehmenHoltGewinnUndVerlustZurueck() {
        QFETCH(QString, vorher);
        QFETCH(int, x);
        QFETCH(int, y);
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, vorher);
        spiel.SpielfeldVorher = spiel.Spielfeld;
        spiel.Zug(x, y);
        QVERIFY(spiel.ZugZurueckMoeglich);
        QVERIFY(spiel.Stand() != TSpielstand::Laeuft);
        QVERIFY(spiel.ZugZurueck());
        QCOMPARE(spiel.Stand(), TSpielstand::Laeuft);
        QCOMPARE(BrettAlsText(spiel), vorher);
        QCOMPARE(spiel.AnzahlZuege, 0);
        // Play goes on: the same winning or losing move counts again.
        spiel.Zug(x, y);
        QCOMPARE(spiel.AnzahlZuege, 1);
        // No cross and no empty cell remain: the whole board shows faces again.
        QVERIFY(!BrettAlsText(spiel).contains('x') && !BrettAlsText(spiel).contains('.'));
    }

    // Every win asks for the highscore check, including one replayed after undo, and undo stays
    // possible after a win.
    void JederSiegNachZugZurueckKommtZurBestenliste() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, "x.x/.x./x.x");
        spiel.SpielfeldVorher = spiel.Spielfeld;
        spiel.Zug(2, 2);
        QCOMPARE(anzeige.Bestenliste, 1);
        // Undo stays possible and the same move wins again: checked again.
        spiel.ZugZurueck();
        spiel.Zug(2, 2);
        QCOMPARE(BrettAlsText(spiel), "ooo/ooo/ooo");
        QCOMPARE(anzeige.Bestenliste, 2);
        QVERIFY(spiel.ZugZurueckMoeglich);

        // The next game counts again.
        spiel.SetzeZufall(TSpiel::Zufall(3));
        spiel.NeuesSpiel();
        SetzeBrett(spiel, "x.x/.x./x.x");
        spiel.Zug(2, 2);
        QCOMPARE(anzeige.Bestenliste, 3);
    }

    // MerkeTipp marks the game. A marked game never asks for the highscore check, not even after
    // undo and a new win, and only NeuesSpiel clears the mark.
    void NachEinemTippKommtDasSpielNichtInDieBestenliste() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        spiel.SetzeZufall(TSpiel::Zufall(3));
        spiel.NeuesSpiel();
        QVERIFY(!spiel.TippBenutzt);
        SetzeBrett(spiel, "x.x/.x./x.x");
        spiel.MerkeTipp();
        spiel.Zug(2, 2);
        QCOMPARE(BrettAlsText(spiel), "ooo/ooo/ooo");
        QCOMPARE(anzeige.Bestenliste, 0);
        // Nor after undoing the win and winning again.
        spiel.ZugZurueck();
        spiel.Zug(2, 2);
        QCOMPARE(BrettAlsText(spiel), "ooo/ooo/ooo");
        QCOMPARE(anzeige.Bestenliste, 0);

        spiel.NeuesSpiel();
        QVERIFY(!spiel.TippBenutzt);
        SetzeBrett(spiel, "x.x/.x./x.x");
        spiel.Zug(2, 2);
        QCOMPARE(anzeige.Bestenliste, 1);
    }

    // Without the option the generator gives what it always gave for a seed.
    void StartwertGibtDieBekannteStellung() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        // With seed 2024 the generator deals these six boards, two per size, from one continuing
        // sequence. Any change in how many numbers a deal draws, or in how they are used, changes
        // every later board.
        spiel.SetzeZufall(TSpiel::Zufall(2024));
        const QStringList erwartet{".x./x.x/x..",
                                   "xxx/.x./.xx",
                                   ".xx./.xx./..../....",
                                   ".x../x.x./x.x./....",
                                   "xx.x./..x../xxxxx/...xx/....x",
                                   "....x/.xxx./....x/..xxx/...xx"};
        QStringList stellungen;
        for (int n : {3, 4, 5}) {
            // The size is set directly, so NeuesSpiel without an argument deals at the current
            // size.
            spiel.Feldgroesse = n;
            for (int i = 0; i < 2; ++i) {
                spiel.NeuesSpiel();
                stellungen << BrettAlsText(spiel);
            }
        }
        QCOMPARE(stellungen, erwartet);
    }

    // With the option on, each new game is the next winnable one the plain generator deals.
    void NurLoesbareSpieleSindGewinnbar() {
        // The seed is logged so a failing run can be repeated with it.
        const auto startwert = QRandomGenerator::global()->generate();
        qInfo("Startwert %u", startwert);
        TProtokoll anzeige;
        // Both games share a seed. The plain game is dealt again until the solver accepts its
        // board, and the result must match the filtered game. So filtering may only skip deals,
        // and it must draw random numbers exactly as the plain generator does.
        TSpiel loesbar(anzeige), alle(anzeige);
        loesbar.SetzeZufall(TSpiel::Zufall(startwert));
        alle.SetzeZufall(TSpiel::Zufall(startwert));
        loesbar.NurLoesbare = true;
        TLoeser loeser;
        for (int n : {3, 4, 5}) {
            loesbar.Feldgroesse = alle.Feldgroesse = n;
            int verworfen = 0;
            for (int i = 0; i < 400; ++i) {
                loesbar.NeuesSpiel();
                QVERIFY2(loeser.Frage(loesbar.Spielfeld, n).Gewinnbar,
                         qPrintable(BrettAlsText(loesbar)));
                do {
                    alle.NeuesSpiel();
                    verworfen += !TLoeser::Gewinnbar(alle.Spielfeld, n);
                } while (!TLoeser::Gewinnbar(alle.Spielfeld, n));
                QCOMPARE(BrettAlsText(loesbar), BrettAlsText(alle));
            }
            // Every 3 × 3 start can be won; most 5 × 5 starts cannot.
            QVERIFY(n == 3 ? verworfen == 0 : verworfen > 40);
        }
    }

    // The goal position fills every cell except the centre. It keeps the move count, asks for no
    // highscore check and only redraws the whole board.
    void LoesungsstellungZeigtDasZielOhneSpielende() {
        for (int n : {3, 5}) {
            TProtokoll anzeige;
            TSpiel spiel(anzeige);
            spiel.Feldgroesse = n;
            spiel.AnzahlZuege = 6;
            spiel.Loesungsstellung();
            const int mitte = (n + 1) / 2;
            for (int x = 1; x <= n; ++x)
                for (int y = 1; y <= n; ++y)
                    QCOMPARE(spiel.Wert(x, y), (x == mitte && y == mitte) ? Leer : Kreuz);
            QCOMPARE(spiel.AnzahlZuege, 6);
            QCOMPARE(anzeige.Bestenliste, 0);
            QCOMPARE(anzeige.Aufrufe, std::vector<std::string>{"Spielfeld"});
        }
    }

    // After a lost game the goal position sets the game running again, so a reverse move on the
    // empty centre is accepted.
    void LoesungsstellungNachDemSpielendeSpieltWeiter() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        SetzeBrett(spiel, "---/---/---");
        spiel.Loesungsstellung();
        QCOMPARE(spiel.Stand(), TSpielstand::Laeuft);
        spiel.Umkehrmodus = true;
        QCOMPARE(spiel.Zug(2, 2), (TZugErgebnis{true, TSpielstand::Laeuft}));
    }

    // 4 × 4 has no centre, so the one empty cell is drawn at random. Over 400 draws with seed 42,
    // every one of the 16 cells turns up.
    void LoesungsstellungAuf4x4LostDieLeereZelleAus() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        spiel.SetzeZufall(TSpiel::Zufall(42));
        spiel.Feldgroesse = 4;
        QSet<int> leere;
        for (int i = 0; i < 400; ++i) {
            spiel.Loesungsstellung();
            int anzahl = 0;
            for (int x = 1; x <= 4; ++x)
                for (int y = 1; y <= 4; ++y)
                    if (spiel.Wert(x, y) == Leer) {
                        ++anzahl;
                        leere.insert(TSpiel::Index(x, y));
                    }
            QCOMPARE(anzahl, 1);
        }
        QCOMPARE(leere.size(), 16);
    }

    void NeueSpieleHaltenIhreGrenzenEin() {
        const auto startwert = QRandomGenerator::global()->generate();
        qInfo("Startwert %u", startwert);
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        spiel.SetzeZufall(TSpiel::Zufall(startwert));
        for (int n : {3, 4, 5}) {
            spiel.Feldgroesse = n;
            // Starting values that any real count replaces, used to track the smallest and largest
            // number of crosses dealt.
            int mindestens = n * n, hoechstens = 0;
            for (int i = 0; i < 3000; ++i) {
                // Set before each deal so the check below shows that NeuesSpiel resets the count
                // to zero.
                spiel.AnzahlZuege = 3;
                spiel.NeuesSpiel();
                int kreuze = 0;
                for (int x = 1; x <= n; ++x)
                    for (int y = 1; y <= n; ++y) {
                        // Fresh boards hold only empty cells and crosses. Adding up the values
                        // counts the crosses, because an empty cell is 0 and a cross is 1.
                        QVERIFY(spiel.Wert(x, y) <= Kreuz);
                        kreuze += spiel.Wert(x, y);
                    }
                // A deal has at least one cross and at most n · n − 2, so it never starts without
                // crosses or with n · n − 1 of them.
                QVERIFY2(kreuze >= 1 && kreuze <= n * n - 2, qPrintable(BrettAlsText(spiel)));
                mindestens = std::min(mindestens, kreuze);
                hoechstens = std::max(hoechstens, kreuze);
                QCOMPARE(spiel.AnzahlZuege, 0);
                QVERIFY(!spiel.ZugZurueckMoeglich);
                // After a deal the backup board holds the dealt position itself.
                QVERIFY(spiel.SpielfeldVorher == spiel.Spielfeld);
            }
            // About a third of the cells carry a cross.
            QVERIFY(mindestens <= 2);
            // For 3 × 3 this asks for at least 4 crosses in some deal, since 9 / 2 rounds down.
            QVERIFY(hoechstens >= n * n / 2);
        }
    }

    // A new game redraws the board and then the title, and nothing else: no field-by-field calls
    // and no move count.
    void NeuesSpielZeigtBrettUndSchlichtenTitel() {
        TProtokoll anzeige;
        TSpiel spiel(anzeige);
        spiel.SetzeZufall(TSpiel::Zufall(7));
        spiel.NeuesSpiel();
        QCOMPARE(anzeige.Aufrufe, (std::vector<std::string>{"Spielfeld", "Titel"}));
    }

    // Two games with the same seed deal the same 5 × 5 board, so each game holds its own random
    // state.
    void GleicherStartwertGibtGleicheStellung() {
        TProtokoll anzeige;
        TSpiel a(anzeige), b(anzeige);
        a.SetzeZufall(TSpiel::Zufall(99));
        b.SetzeZufall(TSpiel::Zufall(99));
        a.Feldgroesse = b.Feldgroesse = 5;
        a.NeuesSpiel();
        b.NeuesSpiel();
        QCOMPARE(BrettAlsText(a), BrettAlsText(b));
    }
};

QTEST_GUILESS_MAIN(TestSpiel)
#include "test_spiel.moc"
