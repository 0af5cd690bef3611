// core/spiel.h – the board, the move rule, undo, the end-of-game test and the solution position.
#pragma once

#include <array>
#include <cstdint>
#include <random>

using Feldwert = std::uint8_t;

inline constexpr Feldwert Leer = 0;
inline constexpr Feldwert Kreuz = 1;
inline constexpr Feldwert Gewonnen = 2;
inline constexpr Feldwert Verloren = 3;

// What the game needs from its window. The rules never draw; they call these.
class TSpielAnzeige {
public:
    virtual ~TSpielAnzeige() = default;
    virtual void ZeigeFeld(Feldwert wert, int x, int y) = 0;
    virtual void ZeichneSpielfeld() = 0;
    virtual void ZeigeZuege() = 0;
    // The caption becomes the plain program name.
    virtual void ZeigeTitel() = 0;
    virtual void SetzeZugZurueckMoeglich(bool moeglich) = 0;
    // Runs after a win, with the board size and the move count.
    virtual void PruefeBestenliste(int n, int zuege) = 0;
};

// The game state of one run. Coordinates are 1-based: x the column, y the row.
class TSpiel {
public:
    using Zufall = std::mt19937;
    using Feld = std::array<Feldwert, 25>;

    // The display is only called by the operations. The generator starts with its fixed
    // default seed: start-up seeds it once from the clock (SaeZufallAusUhr).
    explicit TSpiel(TSpielAnzeige& anzeige);

    // Replaces the random generator, e.g. by a seeded one in tests.
    void SetzeZufall(Zufall zufall) { Zufallsgenerator = zufall; }
    void SaeZufallAusUhr();

    void NeuesSpiel();
    void Zug(int x, int y);
    void ZugZurueck();
    void Loesungsstellung();
    void Umschalten(int x, int y);
    void PruefeSpielende();

    Feldwert Wert(int x, int y) const { return Spielfeld[Index(x, y)]; }
    void SetzeWert(int x, int y, Feldwert wert) { Spielfeld[Index(x, y)] = wert; }

    // Element (x − 1) · 5 + (y − 1): the board is stored column by column.
    static constexpr int Index(int x, int y) { return (x - 1) * 5 + (y - 1); }

    std::int32_t Feldgroesse = 3;
    Feld Spielfeld{};
    Feld SpielfeldVorher{};
    std::int32_t AnzahlZuege = 0;
    bool ZugZurueckMoeglich = false;
    bool Umkehrmodus = false;
    // A new game draws again until a win can be reached.
    bool NurLoesbare = false;
    // The player asked for a hint in this game: its win enters no highscore.
    bool TippBenutzt = false;
    void MerkeTipp() { TippBenutzt = true; }
    // The crosses on the board of the current size.
    int ZaehleKreuze() const;

private:
    int Wuerfle(int von, int bis);
    void SetzeZugZurueck(bool moeglich);
    void FuelleAlle(Feldwert wert);

    TSpielAnzeige& Anzeige;
    Zufall Zufallsgenerator;
};
