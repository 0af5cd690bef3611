// core/spiel.cpp – one game: generator, move, undo, end test, solution position.
#include "core/spiel.h"

#include "core/loeser.h"

#include <chrono>

TSpiel::TSpiel(TSpielAnzeige anzeige) : Anzeige(anzeige) {}

void TSpiel::SaeZufallAusUhr() {
    const auto jetzt = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    Zufallsgenerator.seed(static_cast<Zufall::result_type>(jetzt));
}

int TSpiel::Wuerfle(int von, int bis) {
    return std::uniform_int_distribution<int>(von, bis)(Zufallsgenerator);
}

void TSpiel::SetzeZugZurueck(bool moeglich) {
    ZugZurueckMoeglich = moeglich;
    Anzeige.Rahmen.SetzeZugZurueckMoeglich(moeglich);
}

int TSpiel::ZaehleKreuze() const {
    int kreuze = 0;
    for (int x = 1; x <= Feldgroesse; ++x)
        for (int y = 1; y <= Feldgroesse; ++y)
            if (Wert(x, y) == Kreuz)
                ++kreuze;
    return kreuze;
}

void TSpiel::FuelleAlle(Feldwert wert) {
    for (int x = 1; x <= Feldgroesse; ++x)
        for (int y = 1; y <= Feldgroesse; ++y)
            SetzeWert(x, y, wert);
}

void TSpiel::SetzeStellung(const Feld& feld, int n, TSpielstand stand) {
    Spielfeld = feld;
    Feldgroesse = n;
    Spielstand = stand;
}

void TSpiel::NeuesSpiel(int n) {
    if (n >= 3 && n <= 5)
        Feldgroesse = n;
    NeuesSpiel();
}

// Each cell is a cross with probability 1/3. Positions with no cross (already lost) or with
// n² − 1 or more crosses (already won, or one move from a 4 × 4 win at most) are drawn again,
// so a new game always needs at least one real move. With NurLoesbare, positions from which
// no win can be reached are drawn again as well.
void TSpiel::NeuesSpiel() {
    const int n = Feldgroesse;
    do {
        int kreuze = 0;
        do {
            kreuze = 0;
            for (int x = 1; x <= n; ++x)
                for (int y = 1; y <= n; ++y) {
                    const Feldwert wert = Wuerfle(0, 2) == 2 ? Kreuz : Leer;
                    SetzeWert(x, y, wert);
                    kreuze += wert;
                }
        } while (kreuze < 1 || kreuze >= n * n - 1);
    } while (NurLoesbare && !TLoeser::Gewinnbar(Spielfeld, n));

    Spielstand = TSpielstand::Laeuft;
    Anzeige.Feld.ZeichneSpielfeld();
    AnzahlZuege = 0;
    TippBenutzt = false;
    SetzeZugZurueck(false);
    Anzeige.Rahmen.ZeigeTitel();
    SpielfeldVorher = Spielfeld;
}

TZugErgebnis TSpiel::Zug(int x, int y) {
    const int n = Feldgroesse;
    const Feldwert erlaubt = Umkehrmodus ? Leer : Kreuz;
    if (!Laeuft() || x < 1 || y < 1 || x > n || y > n || Wert(x, y) != erlaubt)
        return {false, Spielstand};

    SpielfeldVorher = Spielfeld;
    SetzeZugZurueck(true);

    const Regeln::TKippzellen kipp = Regeln::Kippzellen(n, x, y);
    for (int i = 0; i < kipp.Anzahl; ++i)
        Umschalten(kipp.X[i], kipp.Y[i]);

    ++AnzahlZuege;
    Anzeige.Rahmen.ZeigeZuege();
    PruefeSpielende();
    return {true, Spielstand};
}

void TSpiel::Umschalten(int x, int y) {
    const Feldwert wert = Regeln::Gekippt(Wert(x, y));
    SetzeWert(x, y, wert);
    Anzeige.Feld.ZeigeFeld(wert, x, y);
}

void TSpiel::PruefeSpielende() {
    const int n = Feldgroesse;
    const int kreuze = ZaehleKreuze();
    if (kreuze == 0) {
        Spielstand = TSpielstand::Verloren;
        FuelleAlle(Verloren);
        Anzeige.Feld.ZeichneSpielfeld();
        return;
    }

    int leerX = 0, leerY = 0;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            if (Wert(x, y) == Leer) {
                leerX = x;
                leerY = y;
            }
    if (!Regeln::IstSieg(n, kreuze, leerX, leerY))
        return;

    Spielstand = TSpielstand::Gewonnen;
    FuelleAlle(Gewonnen);
    Anzeige.Feld.ZeichneSpielfeld();
    // Not with a hint's help; a win again after undoing one is checked again.
    if (!TippBenutzt)
        Anzeige.Rahmen.PruefeBestenliste(n, AnzahlZuege);
}

// The position before a move was one in play: undo always leads back into the game.
bool TSpiel::ZugZurueck() {
    if (!ZugZurueckMoeglich)
        return false;
    --AnzahlZuege;
    Spielfeld = SpielfeldVorher;
    Spielstand = TSpielstand::Laeuft;
    Anzeige.Feld.ZeichneSpielfeld();
    Anzeige.Rahmen.ZeigeZuege();
    SetzeZugZurueck(false);
    return true;
}

// The finished pattern as crosses, not faces: the game goes on from it, no end test runs.
void TSpiel::Loesungsstellung() {
    const int n = Feldgroesse;
    FuelleAlle(Kreuz);
    if (Regeln::JedeLueckeGewinnt(n)) {
        const int x = Wuerfle(1, n);
        const int y = Wuerfle(1, n);
        SetzeWert(x, y, Leer);
    } else {
        SetzeWert(Regeln::Mitte(n), Regeln::Mitte(n), Leer);
    }
    Spielstand = TSpielstand::Laeuft;
    Anzeige.Feld.ZeichneSpielfeld();
}
