// tests/ui/test_ansage.cpp – every spoken text from the facts it speaks of, as one table.
#include "ui/ansage.h"

#include <QtTest>
#include <functional>

namespace {

// Fills TSpielLage in field order: state, board size, crosses, moves and the reverse-move flag.
// Fields after these keep their defaults, and two rows set MitTipp afterwards.
TSpielLage Lage(TSpielstand stand, int n, int kreuze, int zuege, bool umkehr = false) {
    return TSpielLage{stand, n, kreuze, zuege, umkehr};
}
constexpr auto Laeuft = TSpielstand::Laeuft;

} // namespace

// Lets a QTest column hold a callable, so each row stores a deferred call that runs only inside
// the test slot.
Q_DECLARE_METATYPE(std::function<QString()>)

class TestAnsage : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a lambda producing a spoken text with the exact text expected.
    void TexteAusDenSpielfakten_data() {
        QTest::addColumn<std::function<QString()>>("text");
        QTest::addColumn<QString>("erwartet");
        // The expected texts hold umlauts, so they are decoded from UTF-8.
        auto zeile = [](const char* name, std::function<QString()> text, const char* erwartet) {
            QTest::newRow(name) << text << QString::fromUtf8(erwartet);
        };
        // ZellBeschreibung takes the column before the row but speaks the row first.
        zeile(
            "Zelle Kreuz", [] { return ZellBeschreibung(Kreuz, 2, 3); },
            "Zeile 3, Spalte 2: Kreuz");
        zeile(
            "Zelle leer", [] { return ZellBeschreibung(Leer, 5, 1); }, "Zeile 1, Spalte 5: leer");
        zeile(
            "Zelle gewonnen", [] { return ZellBeschreibung(Gewonnen, 1, 3); },
            "Zeile 3, Spalte 1: lachendes Gesicht");
        zeile(
            "Zelle verloren", [] { return ZellBeschreibung(Verloren, 3, 1); },
            "Zeile 1, Spalte 3: trauriges Gesicht");
        // A cell value outside the known ones is spoken as empty.
        zeile(
            "Zelle unbekannt", [] { return ZellInhalt(9); }, "leer");
        zeile(
            "Stand im Spiel", [] { return SpielBeschreibung(Lage(Laeuft, 3, 5, 2)); },
            "3 x 3, 5 Kreuze, 2 Züge");
        // A count of exactly 1 takes the singular forms Kreuz and Zug.
        zeile(
            "Stand Einzahl", [] { return SpielBeschreibung(Lage(Laeuft, 4, 1, 1)); },
            "4 x 4, 1 Kreuz, 1 Zug");
        // The second argument adds the note that the game cannot be won, but only while it runs; a
        // won game reads just the result.
        zeile(
            "Stand ungewinnbar", [] { return SpielBeschreibung(Lage(Laeuft, 5, 7, 0), true); },
            "5 x 5, 7 Kreuze, 0 Züge, nicht zu gewinnen");
        zeile(
            "Stand gewonnen",
            [] { return SpielBeschreibung(Lage(TSpielstand::Gewonnen, 3, 0, 8), true); },
            "Gewonnen nach 8 Zügen");
        zeile(
            "Stand verloren einzahl",
            [] { return SpielBeschreibung(Lage(TSpielstand::Verloren, 3, 0, 1)); },
            "Verloren nach 1 Zug");
        // The third argument tells whether the move was allowed. An allowed move speaks the cell's
        // new value and the counts; a refused one says which cells may be played, depending on the
        // reverse flag.
        zeile(
            "Zug", [] { return ZugAnsage(Lage(Laeuft, 3, 4, 1), Leer, true); },
            "leer. 4 Kreuze, 1 Zug.");
        zeile(
            "Umkehrzug", [] { return ZugAnsage(Lage(Laeuft, 3, 4, 2, true), Kreuz, true); },
            "Kreuz. 4 Kreuze, 2 Züge.");
        zeile(
            "Zug auf leeres Feld", [] { return ZugAnsage(Lage(Laeuft, 3, 4, 2), Leer, false); },
            "Nur Kreuze können gespielt werden.");
        zeile(
            "Umkehrzug auf Kreuz",
            [] { return ZugAnsage(Lage(Laeuft, 3, 4, 2, true), Kreuz, false); },
            "Nur leere Felder können gespielt werden.");
        zeile(
            "Siegzug",
            [] { return ZugAnsage(Lage(TSpielstand::Gewonnen, 3, 0, 8), Gewonnen, true); },
            "Gewonnen nach 8 Zügen");
        // After a win with a hint, an allowed move adds that no list entry is made, while pressing
        // the face (refused) repeats only the result.
        zeile(
            "Siegzug nach Tipp",
            [] {
                TSpielLage lage = Lage(TSpielstand::Gewonnen, 3, 0, 8);
                lage.MitTipp = true;
                return ZugAnsage(lage, Gewonnen, true);
            },
            "Gewonnen nach 8 Zügen. Mit Tipp gewonnen: kein Eintrag in die Bestenliste.");
        zeile(
            "Druck auf Gesicht nach Tipp",
            [] {
                TSpielLage lage = Lage(TSpielstand::Gewonnen, 3, 0, 8);
                lage.MitTipp = true;
                return ZugAnsage(lage, Gewonnen, false);
            },
            "Gewonnen nach 8 Zügen");
        zeile(
            "Druck auf Gesicht",
            [] { return ZugAnsage(Lage(TSpielstand::Verloren, 3, 0, 5), Verloren, false); },
            "Verloren nach 5 Zügen");
        zeile(
            "Neues Spiel", [] { return NeuesSpielAnsage(Lage(Laeuft, 3, 4, 0)); },
            "Neues Spiel, 3 x 3, 4 Kreuze");
        zeile(
            "Neues Spiel Einzahl", [] { return NeuesSpielAnsage(Lage(Laeuft, 5, 1, 0)); },
            "Neues Spiel, 5 x 5, 1 Kreuz");
        // The first list holds cells that are crosses again and the second those empty again. Each
        // cell is a (column, row) pair and is spoken in list order.
        zeile(
            "Zurueck",
            [] {
                return ZurueckAnsage(Lage(Laeuft, 3, 4, 2), {{{2, 1}, {1, 1}}, {{1, 2}}});
            },
            "Zug zurückgenommen. Wieder Kreuz: Zeile 1, Spalte 2 und Zeile 1, Spalte 1. Wieder "
            "leer: Zeile 2, Spalte 1. 4 Kreuze, 2 Züge.");
        // With no changed cells but row texts given, each row becomes its own sentence before the
        // counts.
        zeile(
            "Zurueck nach dem Ende",
            [] {
                return ZurueckAnsage(Lage(Laeuft, 3, 1, 0), {},
                                     {"Zeile 1: Kreuz, leer, leer", "Zeile 2: leer, leer, leer"});
            },
            "Zug zurückgenommen. Zeile 1: Kreuz, leer, leer. Zeile 2: leer, leer, leer. 1 Kreuz, "
            "0 Züge.");
        zeile(
            "Eintrag", [] { return EintragAnsage("Anna", 2, 3); }, "Anna: Platz 2 auf 3 x 3");
        zeile(
            "Tipp", [] { return TippAnsage(2, 3, 5); }, "Tipp: Zeile 3, Spalte 2, noch 5 Züge");
        zeile(
            "Tipp Einzahl", [] { return TippAnsage(1, 1, 1); },
            "Tipp: Zeile 1, Spalte 1, noch 1 Zug");
        // Cells changed by a move follow the cell's value and are introduced with "Jetzt" instead
        // of "Wieder".
        zeile(
            "Zug mit Folgen",
            [] {
                return ZugAnsage(Lage(Laeuft, 3, 4, 1), Leer, true, {{{2, 1}, {1, 2}}, {{3, 2}}});
            },
            "leer. Jetzt Kreuz: Zeile 1, Spalte 2 und Zeile 2, Spalte 1. Jetzt leer: Zeile 2, "
            "Spalte 3. 4 Kreuze, 1 Zug.");
        // Three or more cells are joined by commas, with "und" before the last.
        zeile(
            "Zug mit drei neuen Kreuzen",
            [] {
                return ZugAnsage(Lage(Laeuft, 3, 1, 2), Leer, true, {{{1, 1}, {3, 1}, {2, 2}}, {}});
            },
            "leer. Jetzt Kreuz: Zeile 1, Spalte 1, Zeile 1, Spalte 3 und Zeile 2, Spalte 2. 1 "
            "Kreuz, 2 Züge.");
        // An empty list is left out entirely, so only the emptied cells are spoken.
        zeile(
            "Zug nur geleert",
            [] {
                return ZugAnsage(Lage(Laeuft, 3, 2, 3), Leer, true, {{}, {{2, 1}}});
            },
            "leer. Jetzt leer: Zeile 1, Spalte 2. 2 Kreuze, 3 Züge.");
        zeile(
            "Zeile",
            [] {
                return ZeilenAnsage(2, {Kreuz, Leer, Kreuz});
            },
            "Zeile 2: Kreuz, leer, Kreuz");
        zeile(
            "Vorbei", [] { return SpielVorbeiAnsage(); },
            "Das Spiel ist vorbei. Neues Spiel mit Strg+N.");
        zeile(
            "Nichts zurück", [] { return NichtsZurueckAnsage(); }, "Kein Zug zum Zurücknehmen.");
        zeile(
            "Rand", [] { return RandAnsage(); }, "Rand");
        zeile(
            "Option an", [] { return OptionAnsage("Nur lösbare Spiele", true); },
            "Nur lösbare Spiele an");
        zeile(
            "Option aus", [] { return OptionAnsage("Anzahl Züge anzeigen", false); },
            "Anzahl Züge anzeigen aus");
        zeile(
            "Listeneintrag",
            [] { return BestenlistenZeile(3, 1, "Anna", "8 Züge", "14.12.26 12:45"); },
            "3 x 3, 1. Anna, 8 Züge, 14.12.26 12:45");
        // Empty move and date fields are dropped together with their commas.
        zeile(
            "Listeneintrag leer", [] { return BestenlistenZeile(4, 2, "kein Eintrag", "", ""); },
            "4 x 4, 2. kein Eintrag");
        // This text keeps a CRLF between its two sentences.
        zeile(
            "Ungewinnbar", [] { return UngewinnbarText(); },
            "Dieses Spiel ist nicht zu gewinnen.\r\nBeginne ein neues Spiel.");
    }
    // Calls the stored lambda and compares its text exactly.
    void TexteAusDenSpielfakten() {
        QFETCH(std::function<QString()>, text);
        QFETCH(QString, erwartet);
        QCOMPARE(text(), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestAnsage)
#include "test_ansage.moc"
