// tests/brett.h – boards written as text for every test: "x.x/.x./x.x", one row per "/".
#pragma once

#include "core/spiel.h"

#include <QString>
#include <QStringList>

// "x" cross, "." empty, "o" smiling face (won), "-" frowning face (lost); n is the number of rows.
inline TFeld BrettAusText(const QString& text, int* n = nullptr) {
    const QStringList zeilen = text.split(u'/');
    if (n)
        *n = int(zeilen.size());
    TFeld feld{};
    for (int y = 1; y <= zeilen.size(); ++y)
        for (int x = 1; x <= zeilen[y - 1].size(); ++x) {
            const QChar c = zeilen[y - 1][x - 1];
            feld[Regeln::Index(x, y)] = c == u'x'   ? Kreuz
                                        : c == u'o' ? Gewonnen
                                        : c == u'-' ? Verloren
                                                    : Leer;
        }
    return feld;
}

// The cells x ≤ n, y ≤ n of a board in the same notation.
inline QString BrettAlsText(const TFeld& feld, int n) {
    QStringList zeilen;
    for (int y = 1; y <= n; ++y) {
        QString zeile;
        for (int x = 1; x <= n; ++x)
            zeile += QChar(".xo-"[feld[Regeln::Index(x, y)] & 3]);
        zeilen << zeile;
    }
    return zeilen.join(u'/');
}

// Puts the board on the game, its state read from the text: faces mean the game has ended.
inline void SetzeBrett(TSpiel& spiel, const QString& text) {
    int n = 0;
    const TFeld feld = BrettAusText(text, &n);
    const TSpielstand stand = text.contains(u'o')   ? TSpielstand::Gewonnen
                              : text.contains(u'-') ? TSpielstand::Verloren
                                                    : TSpielstand::Laeuft;
    spiel.SetzeStellung(feld, n, stand);
}

inline QString BrettAlsText(const TSpiel& spiel) {
    return BrettAlsText(spiel.Spielfeld, spiel.Feldgroesse);
}
