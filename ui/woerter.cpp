// ui/woerter.cpp – counted words as the windows show and speak them.
#include "ui/woerter.h"

QString Gezaehlt(int anzahl, const char* einzahl, const char* mehrzahl) {
    return QString::number(anzahl) + u' ' + QString::fromUtf8(anzahl == 1 ? einzahl : mehrzahl);
}
