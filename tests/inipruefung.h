// tests/inipruefung.h – the INI layer without a file: load bytes, see the bytes a save would write.
#pragma once

#include "storage/inidatei.h"

// Static forwarders to the INI layer's loading, serialising, change flag and listings, so a test
// can fill a TIniDatei from bytes and compare exactly the bytes a save would write.
struct TIniPruefung {
    static void LadeInhalt(TIniDatei& ini, const QByteArray& bytes) { ini.Lade(bytes); }
    static QByteArray Inhalt(const TIniDatei& ini) { return ini.Inhalt(); }
    static bool Geaendert(const TIniDatei& ini) { return ini.Geaendert(); }
    static QStringList ReadSection(const TIniDatei& ini, const QString& abschnitt) {
        return ini.Schluessel(abschnitt);
    }
    static QStringList ReadSections(const TIniDatei& ini) { return ini.Abschnitte(); }
};

// Free forms of the same three calls, so tests can write LadeInhalt(ini, bytes) without naming the
// struct.
inline void LadeInhalt(TIniDatei& ini, const QByteArray& bytes) {
    TIniPruefung::LadeInhalt(ini, bytes);
}
inline QByteArray Inhalt(const TIniDatei& ini) {
    return TIniPruefung::Inhalt(ini);
}
inline bool Geaendert(const TIniDatei& ini) {
    return TIniPruefung::Geaendert(ini);
}
