// core/loeser.cpp – the solver: classes mod 2 for "can it be won", a distance table for the rest.
//
// A position of an n × n board is a bit vector s with one bit per cell (bit (y − 1)·n + (x − 1),
// so counting up the bits is reading order). A move on cell c needs a cross there and adds the
// fixed flip pattern P_c (the cell and its orthogonal neighbours) mod 2: s → s ⊕ P_c. However the
// moves are ordered, a position only ever moves inside its coset s + V, where V is the span of
// all P_c. The matrix whose columns are the P_c is symmetric, so V is the orthogonal complement
// of its kernel K: s and t lie in the same coset exactly when s·k = t·k for every k in K. These
// few parities (the "syndrome") name the class of a position without any search.
//
//   size   dim K   classes   winning classes   positions in them
//   3 × 3    0        1            1                   512
//   4 × 4    4       16           12                49 152
//   5 × 5    2        4            1             8 388 608
//
// A position can only be won if its class holds a win position (every cell crossed but the
// centre on 3 × 3 and 5 × 5, every cell but any one on 4 × 4). The converse is not automatic,
// since a move is only allowed on a cross, but the table below shows it: in every winning class
// each position with at least one cross reaches a win. The one exception is the empty board,
// which lies in the winning class of 3 × 3 and of 5 × 5 and is a lost game. So "can it still be
// won" is: at least one cross, and the syndrome of a winning class.
//
// The fewest moves do need a search. Legality makes the graph one-way (after a move on c the
// cell is empty, so the same move cannot undo it), so the distance to a win is found by a
// breadth-first search backwards from all win positions: a predecessor of v is v ⊕ P_c for
// every cell c that is empty in v (the move on c needed a cross there). A position that has
// won or lost ends the game, so it is never a predecessor; the win positions are seeded at
// distance 0 and the empty board has no cross to play.
//
// The search stays inside the winning classes, so the table only covers them. Inside a class,
// the bits at dim K "pivot" cells follow from the others and the syndrome (each kernel vector is
// reduced to hold exactly one pivot), so a position is indexed by its class number and its other
// cells: 2^23 entries on 5 × 5 instead of 2^25. Dropping the pivot bits is linear, so the index
// of s ⊕ P_c is the index of s XOR a fixed mask: the search never converts back and forth.
//
// Each entry holds the exact distance in 5 bits (31: no win), twelve to a 64-bit word: the
// longest shortest win is 27 moves on 5 × 5, so a distance mod 3 in 2 bits would not do. The
// moves are not reversible, so a successor of a position at distance d can be much farther
// away than d + 1, and a distance known only mod 3 could not tell d − 1 from d + 2. With exact
// distances the answer reads the distance D of the position and tries the crosses in reading
// order until one leads to distance D − 1: at most 25 lookups.
//
// The search goes layer by layer. A layer is found by scanning the table for its distance,
// twelve entries per word at once, in blocks of 4096 entries; a bitmap of one bit per entry
// (1 MiB on 5 × 5, freed afterwards) marks what has been reached. Within a block the layer is
// a bitmap too, and a move sends a whole 64-bit word of it to the predecessors at once: which
// of its entries have cell c empty is a fixed bit pattern, and XOR with the move's index mask
// maps the word onto another word (its bits above the sixth) while swapping its bits (the
// lower six). After any block the search can stop and later go on, so it runs in slices.
#include "core/loeser.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace {

using Bits = std::uint32_t;

// The linear algebra of one board size, worked out by the compiler.
struct TAlgebra {
    int N = 0;                      // cells
    int Zellen = 0;                 // N · N
    std::array<Bits, 25> Muster{};  // flip pattern of a move on cell c
    int Dim = 0;                    // dimension of the kernel
    std::array<Bits, 4> Kern{};     // kernel basis, each with exactly one pivot bit
    std::array<int, 4> Pivot{};     // the pivot cell of each kernel vector
    int Klassen = 0;                // classes that hold a win
    std::array<int, 16> Rang{};     // syndrome → number among the winning classes, or −1
    std::array<Bits, 16> Syndrom{}; // number of a winning class → its syndrome
    std::array<Bits, 16> Siege{};   // the win positions
    int AnzahlSiege = 0;
};

// Without a popcount instruction in the portable build, std::popcount is a library call.
constexpr Bits Paritaet(Bits b) {
    b ^= b >> 16;
    b ^= b >> 8;
    b ^= b >> 4;
    return (0x6996u >> (b & 15)) & 1;
}

constexpr Bits SyndromVon(const TAlgebra& a, Bits s) {
    Bits syndrom = 0;
    for (int i = 0; i < a.Dim; ++i)
        syndrom |= Paritaet(s & a.Kern[i]) << i;
    return syndrom;
}

constexpr TAlgebra Berechne(int n) {
    TAlgebra a;
    a.N = n;
    a.Zellen = n * n;
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            const Regeln::TKippzellen kipp = Regeln::Kippzellen(n, x, y);
            Bits p = 0;
            for (int i = 0; i < kipp.Anzahl; ++i)
                p |= Bits{1} << ((kipp.Y[i] - 1) * n + (kipp.X[i] - 1));
            a.Muster[(y - 1) * n + (x - 1)] = p;
        }

    // Kernel of the (symmetric) matrix with rows Muster: reduced row echelon form, then one
    // kernel vector per free column.
    std::array<Bits, 25> zeilen = a.Muster;
    std::array<int, 25> pivotSpalte{};
    int rang = 0;
    for (int spalte = 0; spalte < a.Zellen && rang < a.Zellen; ++spalte) {
        int z = rang;
        while (z < a.Zellen && !((zeilen[z] >> spalte) & 1))
            ++z;
        if (z == a.Zellen)
            continue;
        std::swap(zeilen[z], zeilen[rang]);
        for (int i = 0; i < a.Zellen; ++i)
            if (i != rang && ((zeilen[i] >> spalte) & 1))
                zeilen[i] ^= zeilen[rang];
        pivotSpalte[rang++] = spalte;
    }
    for (int frei = 0; frei < a.Zellen; ++frei) {
        bool istPivot = false;
        for (int r = 0; r < rang; ++r)
            istPivot = istPivot || pivotSpalte[r] == frei;
        if (istPivot)
            continue;
        Bits k = Bits{1} << frei;
        for (int r = 0; r < rang; ++r)
            if ((zeilen[r] >> frei) & 1)
                k |= Bits{1} << pivotSpalte[r];
        a.Kern[a.Dim++] = k;
    }
    // One pivot per kernel vector, its highest remaining bit, cleared from all the others.
    for (int i = 0; i < a.Dim; ++i) {
        a.Pivot[i] = 31 - std::countl_zero(a.Kern[i]);
        for (int j = 0; j < a.Dim; ++j)
            if (j != i && ((a.Kern[j] >> a.Pivot[i]) & 1))
                a.Kern[j] ^= a.Kern[i];
    }

    const Bits alle = (Bits{1} << a.Zellen) - 1;
    for (int c = 0; c < a.Zellen; ++c)
        if (Regeln::IstSiegluecke(n, c % n + 1, c / n + 1))
            a.Siege[a.AnzahlSiege++] = alle ^ (Bits{1} << c);
    a.Rang.fill(-1);
    for (Bits syndrom = 0; syndrom < (Bits{1} << a.Dim); ++syndrom)
        for (int i = 0; i < a.AnzahlSiege; ++i)
            if (SyndromVon(a, a.Siege[i]) == syndrom) {
                a.Syndrom[a.Klassen] = syndrom;
                a.Rang[syndrom] = a.Klassen++;
                break;
            }
    return a;
}

constexpr std::array<TAlgebra, 3> Algebren{Berechne(3), Berechne(4), Berechne(5)};

constexpr const TAlgebra& AlgebraFuer(int n) {
    return Algebren[std::clamp(n, 3, 5) - 3];
}

static_assert(Algebren[0].Dim == 0 && Algebren[0].Klassen == 1);
static_assert(Algebren[1].Dim == 4 && Algebren[1].Klassen == 12);
static_assert(Algebren[2].Dim == 2 && Algebren[2].Klassen == 1);
static_assert(Algebren[0].AnzahlSiege == 1 && Algebren[1].AnzahlSiege == 16 &&
              Algebren[2].AnzahlSiege == 1);

// The board as bits, or false when a cell shows a face.
bool AlsBits(const TFeld& feld, int n, Bits& s) {
    s = 0;
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            const Feldwert wert = feld[Regeln::Index(x, y)];
            if (wert > Kreuz)
                return false;
            s |= Bits{wert} << ((y - 1) * n + (x - 1));
        }
    return true;
}

constexpr std::uint8_t Unerreicht = 31;

} // namespace

class TLoeser::TTabelle {
public:
    explicit TTabelle(const TAlgebra& algebra) : A(algebra) {
        Breite = A.Zellen - A.Dim;
        Eintraege = std::size_t(A.Klassen) << Breite;
        BlockBits = std::min(Breite, 12);
        std::copy_n(A.Pivot.begin(), A.Dim, PivotsAuf.begin());
        std::sort(PivotsAuf.begin(), PivotsAuf.begin() + A.Dim);
        for (int c = 0; c < A.Zellen; ++c) {
            MusterIndex[c] = Zusammen(A.Muster[c]);
            // Cell c of entry i is Paritaet(i & Abhaengig[c]) XOR a bit of the class: the cell
            // itself, or for a pivot the other cells of its kernel vector.
            Abhaengig[c] = Zusammen(Bits{1} << c);
            for (int k = 0; k < A.Dim; ++k)
                if (A.Pivot[k] == c)
                    Abhaengig[c] = Zusammen(A.Kern[k] & ~(Bits{1} << c));
            for (int t = 0; t < 64; ++t) {
                Wortmuster[c] |= std::uint64_t(Paritaet(Bits(t) & Abhaengig[c])) << t;
                Wortparitaet[c] |= std::uint64_t(Paritaet(Bits(t << 6) & Abhaengig[c])) << t;
            }
        }
    }

    bool Fertig() const { return Schicht == Ende; }

    // Index of position s of the winning class with number rang.
    std::size_t Index(Bits s, int rang) const {
        return (std::size_t(rang) << Breite) | Zusammen(s);
    }

    int Entfernung(std::size_t i) const { return int((Werte[i / 12] >> (i % 12 * 5)) & 31); }

    std::size_t Speicher() const { return (WerteWoerter + BesuchtWoerter) * sizeof(std::uint64_t); }

    void Weiterrechnen(std::chrono::steady_clock::time_point bis) {
        if (Schicht == Ende)
            return;
        if (Schicht < 0 && !Beginne(bis))
            return;
        const std::size_t bloecke = Eintraege >> BlockBits;
        while (true) {
            ErweitereBlock(Block++);
            if (Block == bloecke) {
                if (!Gefunden) {
                    Schicht = Ende;
                    Besucht.reset();
                    BesuchtWoerter = 0;
                    return;
                }
                ++Schicht;
                Block = 0;
                Gefunden = false;
            }
            if (std::chrono::steady_clock::now() >= bis)
                return;
        }
    }

    const TAlgebra& A;
    std::array<Bits, 25> MusterIndex{};

private:
    static constexpr int Ende = 1000;

    Bits Zusammen(Bits s) const {
        // Drop the pivot bits, the highest first so the lower ones keep their places.
        for (int k = A.Dim - 1; k >= 0; --k) {
            const int p = PivotsAuf[k];
            s = (s & ((Bits{1} << p) - 1)) | ((s >> (p + 1)) << p);
        }
        return s;
    }

    void Setze(std::size_t i, int wert) {
        std::uint64_t& w = Werte[i / 12];
        const int verschiebung = int(i % 12 * 5);
        w = (w & ~(std::uint64_t{31} << verschiebung)) | (std::uint64_t(wert) << verschiebung);
    }

    // Takes the memory and fills it, a piece at a time (the first touch of each page costs),
    // then puts the win positions at distance 0. True when done.
    bool Beginne(std::chrono::steady_clock::time_point bis) {
        if (!Werte) {
            WerteWoerter = (Eintraege + 11) / 12;
            BesuchtWoerter = (Eintraege + 63) / 64;
            Werte = std::make_unique_for_overwrite<std::uint64_t[]>(WerteWoerter);
            Besucht = std::make_unique_for_overwrite<std::uint64_t[]>(BesuchtWoerter);
        }
        constexpr std::size_t stueck = 16384;
        while (Gefuellt < WerteWoerter + BesuchtWoerter) {
            if (Gefuellt < WerteWoerter) {
                const std::size_t bis_ = std::min(WerteWoerter, Gefuellt + stueck);
                std::fill(&Werte[Gefuellt], &Werte[0] + bis_, ~std::uint64_t{0});
                Gefuellt = bis_;
            } else {
                const std::size_t von = Gefuellt - WerteWoerter;
                const std::size_t bis_ = std::min(BesuchtWoerter, von + stueck);
                std::fill(&Besucht[von], &Besucht[0] + bis_, std::uint64_t{0});
                Gefuellt = WerteWoerter + bis_;
            }
            if (std::chrono::steady_clock::now() >= bis)
                return false;
        }
        for (int k = 0; k < A.AnzahlSiege; ++k) {
            const Bits sieg = A.Siege[k];
            const std::size_t i = Index(sieg, A.Rang[SyndromVon(A, sieg)]);
            Setze(i, 0);
            Besucht[i / 64] |= std::uint64_t{1} << (i % 64);
        }
        Schicht = 0;
        Block = 0;
        Gefunden = false;
        return true;
    }

    // Swaps the bits of a word as XOR with r (0 … 63) swaps their places.
    static std::uint64_t Vertausche(std::uint64_t x, Bits r) {
        constexpr std::array<std::uint64_t, 6> masken{0x5555555555555555, 0x3333333333333333,
                                                      0x0F0F0F0F0F0F0F0F, 0x00FF00FF00FF00FF,
                                                      0x0000FFFF0000FFFF, 0x00000000FFFFFFFF};
        for (int t = 0; t < 6; ++t)
            if ((r >> t) & 1) {
                const int weite = 1 << t;
                x = ((x & masken[t]) << weite) | ((x >> weite) & masken[t]);
            }
        return x;
    }

    // Every predecessor not reached yet of an entry of block b on the current layer lies one
    // move farther from a win. A block is an aligned run of 2^BlockBits entries, held as a
    // bitmap of 64-bit words while it is expanded. For one move on cell c the predecessors of
    // a word of entries are one word, found all at once: the entries whose cell c is empty
    // (the move needed a cross there) are a fixed bit pattern of the word, XOR with the
    // index mask of the move sends the word to another word (the bits above the sixth) and
    // swaps its bits (the lower six).
    void ErweitereBlock(std::size_t b) {
        const std::size_t erster = b << BlockBits;
        const std::size_t ende = erster + (std::size_t{1} << BlockBits);
        std::array<std::uint64_t, 64> front{};
        bool gefunden = false;
        // The entries on the current layer: fields equal to Schicht, found a word at a time (a
        // field is zero after the XOR exactly when its high bit stays clear in
        // (low four bits + 15) | field).
        const std::uint64_t schicht = std::uint64_t(Schicht) * Einsen;
        for (std::size_t wort = erster / 12; wort <= (ende - 1) / 12; ++wort) {
            const std::uint64_t x = Werte[wort] ^ schicht;
            std::uint64_t treffer = ~(((x & Niedrig) + Niedrig) | x) & Hoch;
            while (treffer) {
                const std::size_t i = wort * 12 + std::size_t(std::countr_zero(treffer) / 5);
                treffer &= treffer - 1;
                if (i >= erster && i < ende) {
                    front[(i - erster) / 64] |= std::uint64_t{1} << (i % 64);
                    gefunden = true;
                }
            }
        }
        if (!gefunden)
            return;
        assert(Schicht + 1 < Unerreicht);

        // The words of the block that hold any entry of the layer.
        std::array<std::uint8_t, 64> besetzt{};
        std::size_t anzahl = 0;
        for (std::size_t w = 0; w < (std::size_t{1} << (BlockBits - 6)); ++w)
            if (front[w])
                besetzt[anzahl++] = std::uint8_t(w);
        const std::size_t erstesWort = erster / 64;
        const Bits syndrom = A.Syndrom[erster >> Breite];
        for (int c = 0; c < A.Zellen; ++c) {
            // Cell c in the first word of the block; the other words differ by Wortparitaet.
            Bits blockbit = Paritaet(Bits(erster) & Abhaengig[c]);
            for (int k = 0; k < A.Dim; ++k)
                if (A.Pivot[k] == c)
                    blockbit ^= (syndrom >> k) & 1;
            const Bits maske = MusterIndex[c];
            for (std::size_t j = 0; j < anzahl; ++j) {
                const std::size_t w = besetzt[j];
                const std::size_t wort = erstesWort + w;
                const std::uint64_t hoch = ((Wortparitaet[c] >> w) & 1) ^ blockbit;
                const std::uint64_t kreuze = Wortmuster[c] ^ (std::uint64_t{0} - hoch);
                const std::uint64_t quellen = front[w] & ~kreuze;
                if (!quellen)
                    continue;
                const std::size_t ziel = wort ^ (maske >> 6);
                std::uint64_t neu = Vertausche(quellen, maske & 63) & ~Besucht[ziel];
                if (!neu)
                    continue;
                Besucht[ziel] |= neu;
                Gefunden = true;
                while (neu) {
                    Setze(ziel * 64 + std::size_t(std::countr_zero(neu)), Schicht + 1);
                    neu &= neu - 1;
                }
            }
        }
    }

    // One in the lowest bit of each of the twelve 5-bit fields of a word, and the masks of
    // their four low bits and of their high bit.
    static constexpr std::uint64_t Einsen = 0x0084210842108421;
    static constexpr std::uint64_t Niedrig = Einsen * 15;
    static constexpr std::uint64_t Hoch = Einsen * 16;

    int Breite = 0;                               // bits of the index within a class
    int BlockBits = 0;                            // entries of a block: 2^BlockBits
    std::array<int, 4> PivotsAuf{};               // the pivot cells in ascending order
    std::array<Bits, 25> Abhaengig{};             // which index bits cell c depends on
    std::array<std::uint64_t, 25> Wortmuster{};   // cell c over the 64 entries of a word
    std::array<std::uint64_t, 25> Wortparitaet{}; // bit w: cell c flips in word w of a block
    std::size_t Eintraege = 0;
    std::unique_ptr<std::uint64_t[]> Werte; // 5 bits per entry, twelve to a word
    std::size_t WerteWoerter = 0;
    std::unique_ptr<std::uint64_t[]> Besucht; // while built: one bit per entry, reached
    std::size_t BesuchtWoerter = 0;
    std::size_t Gefuellt = 0; // words filled so far, Werte before Besucht
    int Schicht = -1;         // distance of the layer being expanded; −1 before
    std::size_t Block = 0;    // next block to look at for that layer
    bool Gefunden = false;    // entries found for the next layer so far
};

TLoeser::TLoeser() = default;
TLoeser::~TLoeser() = default;

bool TLoeser::Gewinnbar(const TFeld& feld, int n) {
    Bits s = 0;
    if (n < 3 || n > 5 || !AlsBits(feld, n, s) || s == 0)
        return false;
    const TAlgebra& a = AlgebraFuer(n);
    return a.Rang[SyndromVon(a, s)] >= 0;
}

TLoeser::TTabelle& TLoeser::Tabelle(int n) {
    auto& tabelle = Tabellen[std::clamp(n, 3, 5) - 3];
    if (!tabelle)
        tabelle = std::make_unique<TTabelle>(AlgebraFuer(n));
    return *tabelle;
}

bool TLoeser::Weiterrechnen(int n, std::chrono::microseconds budget) {
    TTabelle& tabelle = Tabelle(n);
    tabelle.Weiterrechnen(std::chrono::steady_clock::now() + budget);
    return tabelle.Fertig();
}

bool TLoeser::Bereit(int n) const {
    const auto& tabelle = Tabellen[std::clamp(n, 3, 5) - 3];
    return tabelle && tabelle->Fertig();
}

TLoesung TLoeser::Frage(const TFeld& feld, int n) {
    if (!Gewinnbar(feld, n))
        return {};
    TTabelle& tabelle = Tabelle(n);
    while (!tabelle.Fertig())
        tabelle.Weiterrechnen(std::chrono::steady_clock::time_point::max());

    const TAlgebra& a = tabelle.A;
    Bits s = 0;
    AlsBits(feld, n, s);
    const std::size_t i = tabelle.Index(s, a.Rang[SyndromVon(a, s)]);
    const int d = tabelle.Entfernung(i);
    if (d == Unerreicht)
        return {};
    if (d == 0)
        return {true, 0, 0, 0};
    for (int c = 0; c < a.Zellen; ++c)
        if (((s >> c) & 1) && tabelle.Entfernung(i ^ tabelle.MusterIndex[c]) == d - 1)
            return {true, d, c % n + 1, c / n + 1};
    return {}; // not reached: a position at distance d has a move to distance d − 1
}

std::size_t TLoeser::Speicher() const {
    std::size_t bytes = 0;
    for (const auto& tabelle : Tabellen)
        if (tabelle)
            bytes += tabelle->Speicher();
    return bytes;
}

TVerteilung TLoeser::Verteilung(int n) {
    TTabelle& tabelle = Tabelle(n);
    while (!tabelle.Fertig())
        tabelle.Weiterrechnen(std::chrono::steady_clock::time_point::max());
    const TAlgebra& a = tabelle.A;
    TVerteilung verteilung;
    verteilung.Stellungen = std::size_t(a.Klassen) << (a.Zellen - a.Dim);
    for (std::size_t i = 0; i < verteilung.Stellungen; ++i) {
        const int d = tabelle.Entfernung(i);
        if (d == Unerreicht) {
            ++verteilung.Ungewinnbar;
            continue;
        }
        if (std::size_t(d) >= verteilung.Anzahl.size())
            verteilung.Anzahl.resize(std::size_t(d) + 1);
        ++verteilung.Anzahl[std::size_t(d)];
    }
    return verteilung;
}
