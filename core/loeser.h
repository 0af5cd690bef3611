// core/loeser.h – the solver: can a position still be won, in how few moves, and by which move.
#pragma once

#include "core/regeln.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the solver says about one position.
struct TLoesung {
    bool Gewinnbar = false; // a win can still be reached in normal play
    int Zuege = 0;          // the fewest moves to a win; 0 on a won position
    int X = 0, Y = 0; // the first move of such a win (1-based); 0 when none is needed or possible
    friend bool operator==(const TLoesung&, const TLoesung&) = default;
};

// How the distances of one board size are spread, for tests and the benchmark.
struct TVerteilung {
    std::vector<std::size_t> Anzahl; // Anzahl[d]: positions whose shortest win takes d moves
    std::size_t Ungewinnbar = 0;     // positions in the winning classes with no way to a win
    std::size_t Stellungen = 0;      // positions in the winning classes, all told
};

// Answers for boards of 3 × 3, 4 × 4 and 5 × 5 cells. Whether a win can be reached needs no
// table (Gewinnbar). The shortest way needs one table per board size, built on first use: in
// slices (Weiterrechnen), so a window can keep drawing between them, or all at once (Frage does
// that when the table is not ready). Not thread-safe: use one object from one thread.
class TLoeser {
public:
    TLoeser();
    ~TLoeser();
    TLoeser(const TLoeser&) = delete;
    TLoeser& operator=(const TLoeser&) = delete;

    // Whether a win can still be reached from the board of size n, without a table. False when
    // a cell shows a face (the game has ended) or no cross is left.
    static bool Gewinnbar(const TFeld& feld, int n);

    // Builds on the table for size n for about the given time; true once it is ready.
    bool Weiterrechnen(int n, std::chrono::microseconds budget);
    bool Bereit(int n) const;

    // The answer for the board of size n in normal play. Finishes the table first if needed.
    TLoesung Frage(const TFeld& feld, int n);

    // Bytes held by the tables of all sizes (while a table is built, with its work space).
    std::size_t Speicher() const;

    // The spread of the distances for size n; finishes the table first if needed.
    TVerteilung Verteilung(int n);

private:
    class TTabelle;
    TTabelle& Tabelle(int n);
    std::array<std::unique_ptr<TTabelle>, 3> Tabellen;
};
