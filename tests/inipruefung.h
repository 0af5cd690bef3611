// tests/inipruefung.h – the INI layer without a file: load bytes, see the bytes a save would write.
#pragma once

#include "storage/inidatei.h"

struct TIniPruefung {
    static void LadeInhalt(TIniDatei& ini, const QByteArray& bytes) { ini.Zeilen.Lade(bytes); }
    static QByteArray Inhalt(const TIniDatei& ini) { return ini.Zeilen.Inhalt(); }
    static bool Geaendert(const TIniDatei& ini) { return ini.Zeilen.Geaendert(); }
    static QStringList ReadSection(const TIniDatei& ini, const QString& abschnitt) {
        return ini.Zeilen.Schluessel(abschnitt);
    }
    static QStringList ReadSections(const TIniDatei& ini) { return ini.Zeilen.Abschnitte(); }
};

inline void LadeInhalt(TIniDatei& ini, const QByteArray& bytes) {
    TIniPruefung::LadeInhalt(ini, bytes);
}
inline QByteArray Inhalt(const TIniDatei& ini) {
    return TIniPruefung::Inhalt(ini);
}
inline bool Geaendert(const TIniDatei& ini) {
    return TIniPruefung::Geaendert(ini);
}
