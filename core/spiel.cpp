// core/spiel.cpp – the rules of the flip puzzle: generator, move, undo, end test, solution.
#include "core/spiel.h"

#include "core/loeser.h"

#include <chrono>

TSpiel::TSpiel(TSpielAnzeige& anzeige) : Anzeige(anzeige) {}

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
    Anzeige.SetzeZugZurueckMoeglich(moeglich);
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

    Anzeige.ZeichneSpielfeld();
    AnzahlZuege = 0;
    TippBenutzt = false;
    SetzeZugZurueck(false);
    Anzeige.ZeigeTitel();
    SpielfeldVorher = Spielfeld;
}

void TSpiel::Zug(int x, int y) {
    const int n = Feldgroesse;
    if (x < 1 || y < 1 || x > n || y > n)
        return;
    const Feldwert erlaubt = Umkehrmodus ? Leer : Kreuz;
    if (Wert(x, y) != erlaubt)
        return;

    SpielfeldVorher = Spielfeld;
    SetzeZugZurueck(true);

    Umschalten(x, y);
    if (x > 1)
        Umschalten(x - 1, y);
    if (x < n)
        Umschalten(x + 1, y);
    if (y > 1)
        Umschalten(x, y - 1);
    if (y < n)
        Umschalten(x, y + 1);

    ++AnzahlZuege;
    Anzeige.ZeigeZuege();
    PruefeSpielende();
}

void TSpiel::Umschalten(int x, int y) {
    Feldwert wert = Wert(x, y);
    if (wert == Leer)
        wert = Kreuz;
    else if (wert == Kreuz)
        wert = Leer;
    SetzeWert(x, y, wert);
    Anzeige.ZeigeFeld(wert, x, y);
}

void TSpiel::PruefeSpielende() {
    const int n = Feldgroesse;
    const int kreuze = ZaehleKreuze();
    if (kreuze == 0) {
        FuelleAlle(Verloren);
        Anzeige.ZeichneSpielfeld();
        return;
    }

    bool gewonnen = false;
    if (n == 4) {
        gewonnen = kreuze == n * n - 1;
    } else {
        const int mitte = (n + 1) / 2;
        gewonnen = kreuze == n * n - 1 && Wert(mitte, mitte) == Leer;
    }
    if (!gewonnen)
        return;

    FuelleAlle(Gewonnen);
    Anzeige.ZeichneSpielfeld();
    // Not with a hint's help; a win again after undoing one is checked again.
    if (!TippBenutzt)
        Anzeige.PruefeBestenliste(n, AnzahlZuege);
}

void TSpiel::ZugZurueck() {
    --AnzahlZuege;
    Spielfeld = SpielfeldVorher;
    Anzeige.ZeichneSpielfeld();
    Anzeige.ZeigeZuege();
    SetzeZugZurueck(false);
}

void TSpiel::Loesungsstellung() {
    const int n = Feldgroesse;
    FuelleAlle(Kreuz);
    if (n == 3) {
        SetzeWert(2, 2, Leer);
    } else if (n == 4) {
        const int x = Wuerfle(1, 4);
        const int y = Wuerfle(1, 4);
        SetzeWert(x, y, Leer);
    } else {
        SetzeWert(3, 3, Leer);
    }
    Anzeige.ZeichneSpielfeld();
}
