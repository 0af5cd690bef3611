// tests/testhilfe.h – small file helpers the tests share.
#pragma once

#include "storage/plattform.h"
#include "storage/tagzahl.h"
#include "storage/werte.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// The date and time of a day count; invalid outside 1.1.1 .. 31.12.9999.
inline QDateTime AusTagZahl(double datum) {
    QDate tag;
    QTime zeit;
    return ZerlegeTagZahl(datum, tag, zeit) ? QDateTime(tag, zeit) : QDateTime();
}

// A path named by Qt, for the storage functions.
inline std::filesystem::path Pfad(const QString& pfad) {
    return Plattform::AlsPfad(pfad);
}

inline QByteArray LiesDatei(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

inline bool SchreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

inline QByteArray LiesDatei(const std::filesystem::path& pfad) {
    return LiesDatei(Plattform::AlsText(pfad));
}

inline bool SchreibeDatei(const std::filesystem::path& pfad, const QByteArray& inhalt) {
    return SchreibeDatei(Plattform::AlsText(pfad), inhalt);
}

// What a value reads back as after it was written to the file and read again.
inline QString GespeicherteForm(const QString& wert) {
    return WertAusZeile(AusWindows1252(AlsWindows1252(WertFuerZeile(wert))));
}

// While alive, no file of this process may grow beyond one byte: writes come up short with
// EFBIG, as on a full or write-protected medium, for root as well.
class TSchreibsperre {
public:
    TSchreibsperre() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Alt);
        rlimit neu = Alt;
        neu.rlim_cur = 1;
        Aktiv = setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~TSchreibsperre() {
        if (Aktiv)
            setrlimit(RLIMIT_FSIZE, &Alt);
    }
    TSchreibsperre(const TSchreibsperre&) = delete;
    TSchreibsperre& operator=(const TSchreibsperre&) = delete;
    bool Aktiv = false;

private:
    rlimit Alt{};
};

// While alive, a save waits this long for the lock instead of a second.
class TSperrWarte {
public:
    explicit TSperrWarte(int ms) { Plattform::SetzeSperrWarteMs(ms); }
    ~TSperrWarte() { Plattform::SetzeSperrWarteMs(Plattform::SperrWarteNormalMs); }
    TSperrWarte(const TSperrWarte&) = delete;
    TSperrWarte& operator=(const TSperrWarte&) = delete;
};
