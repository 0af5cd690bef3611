// storage/plattform.cpp – reading, locking and writing the settings file with the system's calls.
//
// Qt's own classes do not keep this file's promises, so the calls are POSIX (Linux):
// - QLockFile needs a folder that takes new files (not so where only the file is writable),
//   a lock file another player left in a sticky folder cannot be removed by the next one, and
//   anybody who may create files there can hold it; a write lock on the file itself has none
//   of this.
// - QSaveFile gives the new file neither the old one's owner, group, ACL nor other attributes,
//   does not flush the folder, and its direct-write fallback cuts the file first and writes
//   through hard links.
#include "storage/plattform.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Plattform {

namespace {

// The whole file, for writing.
constexpr struct flock Sperrbereich = {F_WRLCK, SEEK_SET, 0, 0, 0};

const QString KeineDatei = QStringLiteral("sie ist keine gewöhnliche Datei");
const QString Schreibgeschuetzt = QStringLiteral("sie ist schreibgeschützt");
const QString FremderVerweis =
    QStringLiteral("sie ist ein symbolischer Verweis, der einem anderen Benutzer gehört");
const QString Besetzt =
    QStringLiteral("eine andere Speicherung dieser Datei ist nach einer Sekunde nicht fertig");
const QString Lesesperre = QStringLiteral(
    "ein anderes Programm hält die Datei zum Lesen gesperrt, auch nach einer Sekunde noch");
const QString HarterVerweis = QStringLiteral(
    "sie hat mehrere Namen (harte Verweise) und kann nur an ihrem Ort überschrieben werden");

int WarteMs = SperrWarteNormalMs; // the wait for the lock; set by tests

QString Fehlertext(int fehler) {
    return QString::fromLocal8Bit(std::strerror(fehler));
}

QString ZuGross(qint64 groesse) {
    return QStringLiteral("sie ist mit %1 Bytes größer als %2 Bytes (1 MiB), die das Programm "
                          "höchstens liest")
        .arg(QLocale().toString(groesse), QLocale().toString(MaxDateiGroesse));
}

// A descriptor that closes itself.
class TFd {
public:
    explicit TFd(int fd = -1) : Fd(fd) {}
    TFd(TFd&& anderer) noexcept : Fd(std::exchange(anderer.Fd, -1)) {}
    TFd& operator=(TFd anderer) noexcept {
        std::swap(Fd, anderer.Fd);
        return *this;
    }
    ~TFd() {
        if (Fd >= 0)
            ::close(Fd);
    }
    int operator*() const { return Fd; }
    explicit operator bool() const { return Fd >= 0; }

private:
    int Fd;
};

bool SchreibeAlles(int fd, const QByteArray& inhalt) {
    for (qsizetype geschrieben = 0; geschrieben < inhalt.size();) {
        const ssize_t n = ::pwrite(fd, inhalt.data() + geschrieben,
                                   static_cast<std::size_t>(inhalt.size() - geschrieben),
                                   static_cast<off_t>(geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

// Another user's link, for FolgeVerweisen.
constexpr int Fremd = -1;

// Follows links while the user or root owns them; `ziel` becomes the path reached. Returns 0,
// Fremd, or why the path leads nowhere (ENOENT for a dangling link, ELOOP, what lstat said).
int FolgeVerweisen(std::filesystem::path& ziel) {
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat info {};
        if (::lstat(ziel.c_str(), &info) != 0)
            return schritt == 0 && errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        if (info.st_uid != ::geteuid() && info.st_uid != 0)
            return Fremd;
        std::error_code fehler;
        const std::filesystem::path weiter = std::filesystem::read_symlink(ziel, fehler);
        if (fehler)
            return fehler.value();
        ziel = ziel.parent_path() / weiter; // an absolute `weiter` replaces it all
    }
    return ELOOP;
}

// Copies every extended attribute (the ACL among them) from one file to another. The kernel
// allows no longer list of names, nor value, than these buffers hold.
bool KopiereAttribute(int von, int nach) {
    QByteArray namen(XATTR_LIST_MAX, '\0');
    QByteArray wert(XATTR_SIZE_MAX, '\0');
    const ssize_t laenge = ::flistxattr(von, namen.data(), XATTR_LIST_MAX);
    if (laenge < 0)
        return errno == ENOTSUP;
    for (const QByteArray& name : namen.first(laenge).split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t groesse = ::fgetxattr(von, name.constData(), wert.data(), XATTR_SIZE_MAX);
        if (groesse < 0 ||
            ::fsetxattr(nach, name.constData(), wert.constData(), std::size_t(groesse), 0) != 0)
            return false;
    }
    return true;
}

// A file just made for the lock: group write where its folder is meant for a group (set-group-ID
// and group write), and owned by the folder's owner where root makes it in another user's folder.
bool RichteNeueDateiEin(int ordner, int datei) {
    struct stat o {};
    struct stat d {};
    if (::fstat(ordner, &o) != 0 || ::fstat(datei, &d) != 0)
        return false;
    constexpr mode_t Gruppenordner = S_ISGID | S_IWGRP;
    if ((o.st_mode & Gruppenordner) == Gruppenordner && (d.st_mode & S_IWGRP) == 0 &&
        ::fchmod(datei, (d.st_mode & 07777) | S_IRGRP | S_IWGRP) != 0)
        return false;
    return ::geteuid() != 0 || o.st_uid == 0 || ::fchown(datei, o.st_uid, o.st_gid) == 0;
}

} // namespace

int SperrWarteMs() {
    return WarteMs;
}

void SetzeSperrWarteMs(int ms) {
    WarteMs = ms;
}

std::filesystem::path AlsPfad(const QString& pfad) {
    return std::filesystem::path(pfad.toStdU16String());
}

QString AlsText(const std::filesystem::path& pfad) {
    return QFile::decodeName(QByteArray::fromStdString(pfad.native()));
}

std::filesystem::path ProgrammVerzeichnis() {
    // Qt decodes this link into a QString, which loses bytes that are not valid UTF-8.
    std::error_code fehler;
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (!fehler && programm.is_absolute())
        return programm.parent_path();
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

struct TZugriff::Daten {
    std::string Name; // of the real file in its folder
    TFd Ordner;       // the folder, for the calls relative to it; closed where it is not reached
    TFd Datei;        // the file opened for writing, locked
    bool Fremd = false;
    bool Angelegt = false; // for the lock, and nothing written since
    QString Gesperrt;      // why the lock is not held
    QString Verwehrt = QStringLiteral("sie ist nicht zum Schreiben gesperrt"); // where no Datei

    void Sperre();
    bool NochDa(struct stat& info) const;
    QString Ersetze(const QByteArray& inhalt, const struct stat& alt, bool& anOrt);
    QString SchreibeAnOrt(const QByteArray& inhalt, const QByteArray& leer, const struct stat& alt,
                          const QByteArray& vorher);
};

// Whether the name still leads to the open file; `info` is the file's.
bool TZugriff::Daten::NochDa(struct stat& info) const {
    struct stat dort {};
    return ::fstat(*Datei, &info) == 0 &&
           ::fstatat(*Ordner, Name.c_str(), &dort, AT_SYMLINK_NOFOLLOW) == 0 &&
           info.st_dev == dort.st_dev && info.st_ino == dort.st_ino;
}

void TZugriff::Daten::Sperre() {
    const char* name = Name.c_str();
    const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(SperrWarteMs());
    // Every try counts against the one wait, also one that fails in the file system.
    for (QString warum;; ::usleep(10000)) {
        if (!warum.isEmpty() && std::chrono::steady_clock::now() >= frist) {
            Datei = TFd();
            Angelegt = false;
            Gesperrt = warum;
            return;
        }
        warum = Besetzt;
        struct stat info {};
        if (::fstatat(*Ordner, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
            Verwehrt = KeineDatei;
            return;
        }
        Datei =
            TFd(::openat(*Ordner, name, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        Angelegt = false;
        if (!Datei && errno == ENOENT) {
            Datei = TFd(::openat(*Ordner, name,
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
            if (!Datei && errno == EEXIST)
                continue;
            Angelegt = bool(Datei);
            if (Angelegt && !RichteNeueDateiEin(*Ordner, *Datei)) {
                const int fehler = errno;
                ::unlinkat(*Ordner, name, 0);
                Datei = TFd();
                Angelegt = false;
                Verwehrt = Fehlertext(fehler);
                return;
            }
        }
        if (!Datei) {
            const int fehler = errno;
            Verwehrt = fehler == EACCES ? Schreibgeschuetzt : Fehlertext(fehler);
            return;
        }
        struct flock sperre = Sperrbereich;
        if (::fcntl(*Datei, F_OFD_SETLK, &sperre) != 0) {
            if (errno != EAGAIN && errno != EACCES)
                return; // a file system without locks: nothing to wait for
            if (::fcntl(*Datei, F_OFD_GETLK, &sperre) == 0 && sperre.l_type == F_RDLCK)
                warum = Lesesperre;
            Datei = TFd();
            continue;
        }
        errno = 0;
        if (NochDa(info))
            return;
        // Replaced meanwhile (the name leads to another file), or the file system fails.
        if (errno != 0 && errno != ENOENT)
            warum = Fehlertext(errno);
    }
}

TZugriff::TZugriff(const std::filesystem::path& pfad, bool sperren) : D(std::make_unique<Daten>()) {
    std::filesystem::path ziel = pfad;
    const int weg = FolgeVerweisen(ziel);
    D->Name = ziel.filename().native();
    D->Fremd = weg == Fremd;
    if (weg != 0) {
        D->Verwehrt = D->Fremd ? FremderVerweis : weg == ENOENT ? KeineDatei : Fehlertext(weg);
        return;
    }
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
    // A folder that may be searched but not read can still be reached.
    D->Ordner = TFd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!D->Ordner)
        D->Ordner = TFd(::open(ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!D->Ordner)
        D->Verwehrt = errno == EACCES ? Schreibgeschuetzt : Fehlertext(errno);
    else if (sperren)
        D->Sperre();
}

TZugriff::~TZugriff() {
    struct stat info {};
    if (D->Angelegt && D->NochDa(info) && info.st_size == 0)
        ::unlinkat(*D->Ordner, D->Name.c_str(), 0);
}

QString TZugriff::SperrFehler() const {
    return D->Gesperrt;
}

TLesen TZugriff::Lies(QByteArray& inhalt, QString& grund) {
    inhalt.clear();
    grund = KeineDatei;
    if (!D->Ordner)
        return D->Fremd ? TLesen::Fehlt : TLesen::Abgelehnt;
    // Only a regular file is opened at all: opening a FIFO waits for a writer, and a device may
    // do anything. O_NONBLOCK guards the moment between the check and the open.
    struct stat info {};
    if (::fstatat(*D->Ordner, D->Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        const int fehler = errno;
        grund = Fehlertext(fehler);
        return fehler == ENOENT ? TLesen::Fehlt : TLesen::Abgelehnt;
    }
    if (!S_ISREG(info.st_mode))
        return TLesen::Abgelehnt;
    if (info.st_size > MaxDateiGroesse) {
        grund = ZuGross(info.st_size);
        return TLesen::Abgelehnt;
    }
    TFd fd(::openat(*D->Ordner, D->Name.c_str(),
                    O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd) {
        grund = Fehlertext(errno);
        return TLesen::Abgelehnt;
    }
    QFile datei;
    if (::fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !datei.open(*fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return TLesen::Abgelehnt;
    inhalt = datei.read(MaxDateiGroesse + 1);
    if (datei.error() == QFileDevice::NoError && inhalt.size() <= MaxDateiGroesse)
        return TLesen::Gelesen;
    grund = datei.error() != QFileDevice::NoError ? datei.errorString() : ZuGross(inhalt.size());
    inhalt.clear();
    return TLesen::Abgelehnt;
}

QString TZugriff::Daten::Ersetze(const QByteArray& inhalt, const struct stat& alt, bool& anOrt) {
    const std::string temp = '.' + Name + ".zellorin-neu";
    // Every save of this file holds the lock while its new copy exists, and locks that copy too,
    // so what is there was left by a kill. Only where the file system has no locks could another
    // save still be writing it: a copy that is locked stays.
    TFd vorgefunden(
        ::openat(*Ordner, temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct flock frei = Sperrbereich;
    if (vorgefunden && ::fcntl(*vorgefunden, F_OFD_GETLK, &frei) == 0 && frei.l_type != F_UNLCK)
        return Besetzt;
    ::unlinkat(*Ordner, temp.c_str(), 0);
    TFd neu(::openat(*Ordner, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     0600));
    if (!neu) {
        anOrt = errno == EACCES || errno == EPERM || errno == EEXIST || errno == EROFS;
        return Fehlertext(errno);
    }
    // Locked before the rename shows it to others: from then on it is the file this access holds.
    struct flock sperre = Sperrbereich;
    ::fcntl(*neu, F_OFD_SETLK, &sperre);
    int grund = 0;
    if (::fchown(*neu, alt.st_uid, alt.st_gid) != 0 || !KopiereAttribute(*Datei, *neu)) {
        anOrt = true;
    } else if (::fchmod(*neu, alt.st_mode & 07777) != 0 || !SchreibeAlles(*neu, inhalt) ||
               ::fsync(*neu) != 0) {
        grund = errno;
    } else if (::renameat(*Ordner, temp.c_str(), *Ordner, Name.c_str()) != 0) {
        grund = errno;
        anOrt = grund == EACCES || grund == EPERM; // a sticky folder
    }
    if (anOrt || grund != 0) {
        ::unlinkat(*Ordner, temp.c_str(), 0);
        return Fehlertext(grund);
    }
    Datei = std::move(neu);
    // A folder that may not be read cannot be opened to be flushed: then the whole file system
    // is. One that cannot be flushed (EINVAL) offers no more than the rename itself.
    const int ordner = ::fsync(*Ordner) == 0 ? 0 : errno;
    if (ordner == EBADF ? ::syncfs(*Datei) != 0 : ordner != 0 && ordner != EINVAL)
        return Fehlertext(errno);
    return {};
}

QString TZugriff::Daten::SchreibeAnOrt(const QByteArray& inhalt, const QByteArray& leer,
                                       const struct stat& alt, const QByteArray& vorher) {
    if (alt.st_nlink != 1)
        return HarterVerweis;
    const int fd = *Datei;
    QByteArray voll = inhalt;
    while (voll.size() < vorher.size() && !leer.isEmpty())
        voll += leer;
    voll.truncate(qMax(inhalt.size(), vorher.size()));
    if (voll.size() > alt.st_size &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(voll.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return Fehlertext(errno);
    if (SchreibeAlles(fd, voll) && ::fdatasync(fd) == 0 &&
        ::ftruncate(fd, static_cast<off_t>(inhalt.size())) == 0 && ::fsync(fd) == 0)
        return {};
    const int grund = errno;
    // The old bytes back, and blanks after them up to what the file may hold now: where it
    // cannot be cut to the old length, no part of the new text stays behind the old one.
    struct stat jetzt {};
    const qsizetype groesse =
        ::fstat(fd, &jetzt) == 0 ? qMax<qsizetype>(jetzt.st_size, voll.size()) : voll.size();
    QByteArray zurueck = vorher;
    while (zurueck.size() < groesse && !leer.isEmpty())
        zurueck += leer;
    zurueck.truncate(groesse);
    SchreibeAlles(fd, zurueck);
    [[maybe_unused]] const int gekuerzt = ::ftruncate(fd, static_cast<off_t>(vorher.size()));
    ::fsync(fd);
    return Fehlertext(grund);
}

QString TZugriff::Schreibe(const QByteArray& inhalt, const QByteArray& leer) {
    if (!D->Gesperrt.isEmpty())
        return D->Gesperrt;
    if (!D->Datei)
        return D->Verwehrt;
    struct stat alt {};
    if (::fstat(*D->Datei, &alt) != 0)
        return Fehlertext(errno);
    // One without any write permission bit stays also for root, who may write anything.
    if ((alt.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 && !D->Angelegt)
        return Schreibgeschuetzt;
    QByteArray vorher;
    QString grund;
    if (Lies(vorher, grund) != TLesen::Gelesen)
        return grund;
    bool anOrt = false;
    QString fehler = D->Ersetze(inhalt, alt, anOrt);
    if (anOrt)
        fehler = D->SchreibeAnOrt(inhalt, leer, alt, vorher);
    if (fehler.isEmpty())
        D->Angelegt = false;
    return fehler;
}

} // namespace Plattform
