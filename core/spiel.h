// core/spiel.h – one game: its board and state, the move, undo, a new game and the solution.
#pragma once

#include "core/regeln.h"

#include <cstdint>
#include <random>

// The board's part of the display: the cells. The rules never draw; they call these.
class TFeldAnzeige {
public:
    virtual ~TFeldAnzeige() = default;
    virtual void ZeigeFeld(Feldwert wert, int x, int y) = 0;
    // Shows every cell of the board.
    virtual void ZeichneSpielfeld() = 0;
};

// The window's part of the display: the caption, undo availability, the highscore check.
class TRahmenAnzeige {
public:
    virtual ~TRahmenAnzeige() = default;
    virtual void ZeigeZuege() = 0;
    // The caption becomes the plain program name.
    virtual void ZeigeTitel() = 0;
    virtual void SetzeZugZurueckMoeglich(bool moeglich) = 0;
    // Runs after a win, with the board size and the move count.
    virtual void PruefeBestenliste(int n, int zuege) = 0;
};

// What the game needs from its window: the board's part and the frame's part.
struct TSpielAnzeige {
    TFeldAnzeige& Feld;
    TRahmenAnzeige& Rahmen;
};

enum class TSpielstand { Laeuft, Gewonnen, Verloren };

// What a move did.
struct TZugErgebnis {
    bool Gezogen = false;                    // false: the cell could not be played, nothing changed
    TSpielstand Stand = TSpielstand::Laeuft; // the state after it: its end, if any
    friend bool operator==(const TZugErgebnis&, const TZugErgebnis&) = default;
};

// The game state of one run. Coordinates are 1-based: x the column, y the row.
class TSpiel {
public:
    using Zufall = std::mt19937;
    using Feld = TFeld;

    // The display is only called by the operations. The generator starts with its fixed
    // default seed: start-up seeds it once from the clock (SaeZufallAusUhr).
    explicit TSpiel(TSpielAnzeige anzeige);

    // Replaces the random generator, e.g. by a seeded one in tests.
    void SetzeZufall(Zufall zufall) { Zufallsgenerator = zufall; }
    void SaeZufallAusUhr();

    // A new game of the current size, or of size n (3, 4 or 5; another n keeps the size).
    void NeuesSpiel();
    void NeuesSpiel(int n);
    TZugErgebnis Zug(int x, int y);
    // Takes back the last move; false, and nothing changes, when there is none to take back.
    bool ZugZurueck();
    void Loesungsstellung();

    // Puts a position on the board without showing it, e.g. a test's; the undo snapshot and
    // the move count stay.
    void SetzeStellung(const Feld& feld, int n, TSpielstand stand = TSpielstand::Laeuft);

    Feldwert Wert(int x, int y) const { return Spielfeld[Index(x, y)]; }
    void SetzeWert(int x, int y, Feldwert wert) { Spielfeld[Index(x, y)] = wert; }
    TSpielstand Stand() const { return Spielstand; }
    bool Laeuft() const { return Spielstand == TSpielstand::Laeuft; }

    static constexpr int Index(int x, int y) { return Regeln::Index(x, y); }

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
    void Umschalten(int x, int y);
    void PruefeSpielende();

    TSpielAnzeige Anzeige;
    Zufall Zufallsgenerator;
    TSpielstand Spielstand = TSpielstand::Laeuft;
};
