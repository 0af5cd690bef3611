// ui/woerter.h – counted words as the windows show and speak them: "1 Zug", "3 Züge".
#pragma once

#include <QString>

// The count and the singular or plural form: Gezaehlt(2, "Kreuz", "Kreuze") gives "2 Kreuze".
QString Gezaehlt(int anzahl, const char* einzahl, const char* mehrzahl);

// "1 Zug", "7 Züge": the caption, the board's summary and the highscore list.
inline QString ZuegeText(int zuege) {
    return Gezaehlt(zuege, "Zug", "Züge");
}
// "1 Zug", "7 Zügen": after "nach".
inline QString ZuegeTextDativ(int zuege) {
    return Gezaehlt(zuege, "Zug", "Zügen");
}
