// storage/plattform.cpp – reading and replacing the settings file with the system's own calls.
#include "storage/plattform.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <QFileInfo>
#include <QSaveFile>
#else
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Plattform {

std::filesystem::path AlsPfad(const QString& pfad) {
    return std::filesystem::path(pfad.toStdU16String());
}

QString AlsText(const std::filesystem::path& pfad) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(pfad.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(pfad.native()));
#endif
}

#ifdef Q_OS_WIN

std::filesystem::path ProgrammVerzeichnis() {
    return QCoreApplication::applicationDirPath().toStdWString();
}

// Windows: Qt's own calls, which take UTF-16 names; no groups, FIFOs or in-place writing.
TLesen LiesDatei(const std::filesystem::path& pfad, QByteArray& inhalt) {
    inhalt.clear();
    const QFileInfo info(AlsText(pfad));
    if (!info.exists())
        return info.isSymLink() ? TLesen::Abgelehnt : TLesen::Fehlt;
    if (!info.isFile() || info.size() > MaxDateiGroesse)
        return TLesen::Abgelehnt;
    QFile datei(info.filePath());
    if (!datei.open(QIODevice::ReadOnly))
        return TLesen::Abgelehnt;
    inhalt = datei.read(MaxDateiGroesse + 1);
    if (datei.error() != QFileDevice::NoError || inhalt.size() > MaxDateiGroesse) {
        inhalt.clear();
        return TLesen::Abgelehnt;
    }
    return TLesen::Gelesen;
}

QString SpeichereDatei(const std::filesystem::path& pfad, QByteArrayView inhalt) {
    const QFileInfo info(AlsText(pfad));
    if (info.exists() && !info.isFile())
        return QStringLiteral("sie ist keine gewoehnliche Datei");
    constexpr QFileDevice::Permissions schreibRechte =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && !(info.permissions() & schreibRechte))
        return QStringLiteral("sie ist schreibgeschuetzt");
    QSaveFile datei(info.filePath());
    datei.setDirectWriteFallback(false);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return datei.errorString();
    if (datei.write(inhalt.data(), inhalt.size()) != inhalt.size()) {
        const QString grund = datei.errorString();
        datei.cancelWriting();
        return grund;
    }
    if (!datei.commit())
        return datei.errorString();
    return {};
}

#else

namespace {

QString Fehlertext(int fehler) {
    return QString::fromLocal8Bit(std::strerror(fehler));
}

// The six letters after "<name>." that our temporaries carry; Qt's QSaveFile, which wrote the
// file before, uses the same form, so its leftovers are ours as well.
constexpr int ZufallsLaenge = 6;

const QString KeineDatei = QStringLiteral("sie ist keine gewoehnliche Datei");

bool IstBuchstabe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool SchreibeAlles(int fd, QByteArrayView inhalt) {
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::pwrite(fd, inhalt.data() + geschrieben,
                                   static_cast<std::size_t>(inhalt.size() - geschrieben),
                                   static_cast<off_t>(geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        geschrieben += n;
    }
    return true;
}

// Flushes a folder so that a rename in it survives a power cut. Where the file system cannot,
// the file is replaced all the same: that is as much as it offers.
void SpuleOrdner(const std::filesystem::path& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Removes complete copies that a kill during an earlier save left beside the file.
void RaeumeResteAuf(const std::filesystem::path& ordner, const std::string& name) {
    DIR* verzeichnis = ::opendir(ordner.c_str());
    if (!verzeichnis)
        return;
    const int ordnerFd = ::dirfd(verzeichnis);
    const std::time_t grenze = std::time(nullptr) - 60;
    while (const dirent* eintrag = ::readdir(verzeichnis)) {
        const std::string_view kandidat(eintrag->d_name);
        if (kandidat.size() != name.size() + 1 + ZufallsLaenge || !kandidat.starts_with(name) ||
            kandidat[name.size()] != '.')
            continue;
        const std::string_view zufall = kandidat.substr(name.size() + 1);
        if (!std::all_of(zufall.begin(), zufall.end(), IstBuchstabe))
            continue;
        struct stat info {};
        if (::fstatat(ordnerFd, eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < grenze)
            ::unlinkat(ordnerFd, eintrag->d_name, 0);
    }
    ::closedir(verzeichnis);
}

// Writes the file over its old contents, for a folder that refuses new files. The inode stays,
// and with it owner, group and permission bits; a crash in between can leave it damaged.
QString SchreibeAnOrt(const std::filesystem::path& ziel, QByteArrayView inhalt,
                      const QString& ordnerFehler) {
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ordnerFehler;
    struct stat info {};
    QString fehler;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        fehler = KeineDatei;
    else if (!SchreibeAlles(fd, inhalt) ||
             ::ftruncate(fd, static_cast<off_t>(inhalt.size())) != 0 || ::fsync(fd) != 0)
        fehler = Fehlertext(errno);
    if (::close(fd) != 0 && fehler.isEmpty())
        fehler = Fehlertext(errno);
    return fehler;
}

} // namespace

std::filesystem::path ProgrammVerzeichnis() {
#ifdef Q_OS_LINUX
    // Qt decodes this link into a QString, which loses bytes that are not valid UTF-8.
    std::error_code fehler;
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (!fehler && programm.is_absolute())
        return programm.parent_path();
#endif
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

TLesen LiesDatei(const std::filesystem::path& pfad, QByteArray& inhalt) {
    inhalt.clear();
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0)
        return TLesen::Fehlt;
    // Only a regular file is opened at all: opening a FIFO waits for a writer, and a device
    // may do anything. O_NONBLOCK guards the moment between the check and the open.
    if (::stat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > MaxDateiGroesse)
        return TLesen::Abgelehnt;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return TLesen::Abgelehnt;
    bool gut = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxDateiGroesse;
    if (gut) {
        inhalt.reserve(static_cast<qsizetype>(info.st_size));
        char block[65536];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                break;
            // A file that grows beyond the limit while it is read counts as too large.
            if (n < 0 || inhalt.size() + n > MaxDateiGroesse) {
                gut = false;
                break;
            }
            inhalt.append(block, n);
        }
    }
    ::close(fd);
    if (!gut) {
        inhalt.clear();
        return TLesen::Abgelehnt;
    }
    return TLesen::Gelesen;
}

QString SpeichereDatei(const std::filesystem::path& pfad, QByteArrayView inhalt) {
    struct stat alt {};
    const bool vorhanden = ::stat(pfad.c_str(), &alt) == 0;
    if (!vorhanden) {
        const int grund = errno; // a link loop gives ELOOP
        struct stat link {};
        if (grund != ENOENT)
            return Fehlertext(grund);
        if (::lstat(pfad.c_str(), &link) == 0)
            return KeineDatei; // a dangling link
    } else if (!S_ISREG(alt.st_mode)) {
        return KeineDatei;
    } else if ((alt.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
               ::faccessat(AT_FDCWD, pfad.c_str(), W_OK, AT_EACCESS) != 0) {
        // A file the user may not write stays, even where the folder would allow replacing it;
        // one without any write permission bit also for root, who may write anything.
        return QStringLiteral("sie ist schreibgeschuetzt");
    }

    // The replace happens where a symbolic link points, so the link stays.
    std::filesystem::path ziel = pfad;
    if (vorhanden) {
        std::error_code fehler;
        ziel = std::filesystem::canonical(pfad, fehler);
        if (fehler)
            return QString::fromStdString(fehler.message());
    }
    const std::filesystem::path ordner =
        ziel.has_parent_path() ? ziel.parent_path() : std::filesystem::path(".");
    const std::string name = ziel.filename().native();

    std::filesystem::path temp;
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        std::string zufall(ZufallsLaenge, 'a');
        for (char& c : zufall) {
            const int n = static_cast<int>(QRandomGenerator::global()->bounded(52));
            c = static_cast<char>(n < 26 ? 'A' + n : 'a' + n - 26);
        }
        temp = ordner / (name + '.' + zufall);
        // Private until it has the old file's bits; a new file gets the usual ones (umask).
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, vorhanden ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            const int grund = errno;
            if ((grund == EACCES || grund == EPERM) && vorhanden)
                return SchreibeAnOrt(ziel, inhalt, Fehlertext(grund));
            return Fehlertext(grund);
        }
    }
    if (fd < 0)
        return Fehlertext(EEXIST);

    if (vorhanden) {
        // Fails where the user is not in the file's group: the new file then has the user's
        // own group, and the save goes on.
        [[maybe_unused]] const int gruppe = ::fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
        ::fchmod(fd, alt.st_mode & 0777);
    }
    QString fehler;
    if (!SchreibeAlles(fd, inhalt) || ::fsync(fd) != 0)
        fehler = Fehlertext(errno);
    if (::close(fd) != 0 && fehler.isEmpty())
        fehler = Fehlertext(errno);
    if (fehler.isEmpty() && ::rename(temp.c_str(), ziel.c_str()) != 0)
        fehler = Fehlertext(errno);
    if (!fehler.isEmpty()) {
        ::unlink(temp.c_str());
        return fehler;
    }
    SpuleOrdner(ordner);
    RaeumeResteAuf(ordner, name);
    return {};
}

#endif

} // namespace Plattform
