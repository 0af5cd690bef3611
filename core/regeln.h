// core/regeln.h – the rules once, for the game and the solver: cells, neighbours, flip, win test.
#pragma once

#include <array>
#include <cstdint>

using Feldwert = std::uint8_t;

inline constexpr Feldwert Leer = 0;
inline constexpr Feldwert Kreuz = 1;
inline constexpr Feldwert Gewonnen = 2;
inline constexpr Feldwert Verloren = 3;

// 25 cells of a 5 × 5 board, stored column by column; an n × n game uses x, y ≤ n.
using TFeld = std::array<Feldwert, 25>;

namespace Regeln {

// Element (x − 1) · 5 + (y − 1): coordinates are 1-based, x the column, y the row.
constexpr int Index(int x, int y) {
    return (x - 1) * 5 + (y - 1);
}

// The cells a move on (x, y) of an n × n board flips, in the order they flip: the cell itself,
// then left, right, above, below where the board has them. Diagonals never flip.
struct TKippzellen {
    std::array<int, 5> X{}, Y{};
    int Anzahl = 0;
};
constexpr TKippzellen Kippzellen(int n, int x, int y) {
    TKippzellen k;
    auto dazu = [&k](int kx, int ky) {
        k.X[k.Anzahl] = kx;
        k.Y[k.Anzahl++] = ky;
    };
    dazu(x, y);
    if (x > 1)
        dazu(x - 1, y);
    if (x < n)
        dazu(x + 1, y);
    if (y > 1)
        dazu(x, y - 1);
    if (y < n)
        dazu(x, y + 1);
    return k;
}

// A flip turns empty into cross and back; a face stays.
constexpr Feldwert Gekippt(Feldwert wert) {
    return wert == Leer ? Kreuz : wert == Kreuz ? Leer : wert;
}

constexpr int Mitte(int n) {
    return (n + 1) / 2;
}

// On 4 × 4 every cell may be the one empty cell of a win; on 3 × 3 and 5 × 5 only the centre.
constexpr bool JedeLueckeGewinnt(int n) {
    return n == 4;
}

// Whether a board of n × n cells, all crossed but (x, y), is won: the solution positions.
constexpr bool IstSiegluecke(int n, int x, int y) {
    return JedeLueckeGewinnt(n) || (x == Mitte(n) && y == Mitte(n));
}

// The win test: n² − 1 crosses, and the one empty cell at (leerX, leerY) is allowed.
constexpr bool IstSieg(int n, int kreuze, int leerX, int leerY) {
    return kreuze == n * n - 1 && IstSiegluecke(n, leerX, leerY);
}

} // namespace Regeln
