// tests/testhilfe.h – small file helpers the tests share.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

inline QByteArray LiesDatei(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

inline bool SchreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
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
