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
#include <cstring>
#include <fcntl.h>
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
const QString HarterVerweis = QStringLiteral(
    "sie hat mehrere Namen (harte Verweise) und kann nur an ihrem Ort überschrieben werden");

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
    TFd() = default;
    explicit TFd(int fd) : Fd(fd) {}
    ~TFd() { Schliesse(); }
    TFd(TFd&& anderer) noexcept : Fd(std::exchange(anderer.Fd, -1)) {}
    TFd& operator=(TFd&& anderer) noexcept {
        if (this != &anderer) {
            Schliesse();
            Fd = std::exchange(anderer.Fd, -1);
        }
        return *this;
    }
    int operator*() const { return Fd; }
    bool Offen() const { return Fd >= 0; }
    // Closes now and says whether the close went well (it can report a late write error).
    bool Schliesse() { return Fd < 0 || ::close(std::exchange(Fd, -1)) == 0; }

private:
    int Fd = -1;
};

bool SchreibeAlles(int fd, QByteArrayView inhalt) {
    for (qsizetype geschrieben = 0; geschrieben < inhalt.size();) {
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

// Where a path leads: links followed while the user or root owns them.
struct TZiel {
    std::filesystem::path Pfad;
    enum { Da, Fehlt, Fremd, Kaputt } Art = Fehlt;
    int Fehler = 0; // for Kaputt: ENOENT (dangling), ELOOP, or what lstat said
};

TZiel FolgeVerweisen(const std::filesystem::path& pfad) {
    TZiel ziel{pfad};
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat info {};
        if (::lstat(ziel.Pfad.c_str(), &info) != 0) {
            ziel.Fehler = errno;
            ziel.Art = schritt == 0 && errno == ENOENT ? TZiel::Fehlt : TZiel::Kaputt;
            return ziel;
        }
        if (!S_ISLNK(info.st_mode)) {
            ziel.Art = TZiel::Da;
            return ziel;
        }
        if (info.st_uid != ::geteuid() && info.st_uid != 0) {
            ziel.Art = TZiel::Fremd;
            return ziel;
        }
        std::error_code fehler;
        const std::filesystem::path weiter = std::filesystem::read_symlink(ziel.Pfad, fehler);
        if (fehler) {
            ziel.Art = TZiel::Kaputt;
            ziel.Fehler = fehler.value();
            return ziel;
        }
        ziel.Pfad = weiter.is_absolute() ? weiter : ziel.Pfad.parent_path() / weiter;
    }
    ziel.Art = TZiel::Kaputt;
    ziel.Fehler = ELOOP;
    return ziel;
}

bool GleicheDatei(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies every extended attribute (the ACL among them) from one file to another.
bool KopiereAttribute(int von, int nach) {
    const ssize_t laenge = ::flistxattr(von, nullptr, 0);
    if (laenge < 0)
        return errno == ENOTSUP;
    QByteArray namen(laenge, '\0');
    if (::flistxattr(von, namen.data(), static_cast<std::size_t>(namen.size())) != laenge)
        return false;
    for (const QByteArray& name : namen.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t groesse = ::fgetxattr(von, name.constData(), nullptr, 0);
        QByteArray wert(qMax<ssize_t>(groesse, 0), '\0');
        if (groesse < 0 ||
            ::fgetxattr(von, name.constData(), wert.data(), static_cast<std::size_t>(groesse)) !=
                groesse ||
            ::fsetxattr(nach, name.constData(), wert.constData(), wert.size(), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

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
    TZiel Ziel;
    std::string Name;    // of the real file in its folder
    TFd Ordner;          // the folder, for the calls relative to it
    TFd Datei;           // the file opened for writing, locked
    int DateiFehler = 0; // why it could not be opened for writing
    bool Angelegt = false;
    bool Geschrieben = false;
    QString Fehler;     // why the lock is not held
    QByteArray Gelesen; // the bytes last read or written: the old ones for writing in place
    bool GelesenGueltig = false;

    void Sperre();
    QString Ersetze(const QByteArray& inhalt, const struct stat& alt, bool& anOrt);
    QString SchreibeAnOrt(const QByteArray& inhalt, const QByteArray& leer, const struct stat& alt);
};

void TZugriff::Daten::Sperre() {
    for (int gewartet = 0;; gewartet += 10) {
        struct stat info {};
        const char* name = Name.c_str();
        if (::fstatat(*Ordner, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
            return; // not ours to lock; Schreibe refuses it
        Datei =
            TFd(::openat(*Ordner, name, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        Angelegt = false;
        if (!Datei.Offen() && errno == ENOENT) {
            Datei = TFd(::openat(*Ordner, name,
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
            Angelegt = Datei.Offen();
            if (!Datei.Offen() && errno == EEXIST)
                continue;
        }
        if (!Datei.Offen()) {
            DateiFehler = errno;
            return;
        }
        struct flock sperre = Sperrbereich;
        if (::fcntl(*Datei, F_OFD_SETLK, &sperre) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EACCES)
                return; // a file system without locks: nothing to wait for
            if (::fcntl(*Datei, F_OFD_GETLK, &sperre) == 0 && sperre.l_type == F_RDLCK)
                return; // a reader's lock: no save of this program holds the file
            if (gewartet >= SperrWarteMs) {
                Fehler = Besetzt;
                return;
            }
            Datei = TFd();
            ::usleep(10000);
            continue;
        }
        // Still the file of that name, not one a finished save has replaced meanwhile?
        struct stat gesperrt {};
        if (::fstat(*Datei, &gesperrt) == 0 &&
            ::fstatat(*Ordner, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            GleicheDatei(gesperrt, info))
            return;
    }
}

TZugriff::TZugriff(const std::filesystem::path& pfad, bool sperren) : D(std::make_unique<Daten>()) {
    D->Ziel = FolgeVerweisen(pfad);
    const std::filesystem::path& ziel = D->Ziel.Pfad;
    D->Name = ziel.filename().native();
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
    // A folder that may be searched but not read can still be reached.
    D->Ordner = TFd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!D->Ordner.Offen())
        D->Ordner = TFd(::open(ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!D->Ordner.Offen())
        D->DateiFehler = errno;
    else if (sperren && (D->Ziel.Art == TZiel::Da || D->Ziel.Art == TZiel::Fehlt))
        D->Sperre();
}

TZugriff::~TZugriff() {
    // A file created for the lock alone goes again.
    struct stat info {};
    struct stat dort {};
    if (D->Angelegt && !D->Geschrieben && ::fstat(*D->Datei, &info) == 0 && info.st_size == 0 &&
        ::fstatat(*D->Ordner, D->Name.c_str(), &dort, AT_SYMLINK_NOFOLLOW) == 0 &&
        GleicheDatei(info, dort))
        ::unlinkat(*D->Ordner, D->Name.c_str(), 0);
}

QString TZugriff::SperrFehler() const {
    return D->Fehler;
}

TLesen TZugriff::Lies(QByteArray& inhalt, QString& grund) {
    inhalt.clear();
    D->GelesenGueltig = D->Ziel.Art == TZiel::Fremd;
    grund = KeineDatei;
    if (D->Ziel.Art == TZiel::Fremd)
        return TLesen::Fehlt;
    if (D->Ziel.Art == TZiel::Kaputt || !D->Ordner.Offen())
        return TLesen::Abgelehnt;
    // Only a regular file is read at all: opening a FIFO waits for a writer, and a device may
    // do anything. O_NONBLOCK guards the moment between the check and the open.
    struct stat info {};
    if (::fstatat(*D->Ordner, D->Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        D->GelesenGueltig = errno == ENOENT;
        grund = Fehlertext(errno);
        return errno == ENOENT ? TLesen::Fehlt : TLesen::Abgelehnt;
    }
    if (!S_ISREG(info.st_mode))
        return TLesen::Abgelehnt;
    if (info.st_size > MaxDateiGroesse) {
        grund = ZuGross(info.st_size);
        return TLesen::Abgelehnt;
    }
    TFd fd(::openat(*D->Ordner, D->Name.c_str(),
                    O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd.Offen())
        grund = Fehlertext(errno);
    QFile datei;
    if (!fd.Offen() || ::fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !datei.open(*fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return TLesen::Abgelehnt;
    inhalt = datei.read(MaxDateiGroesse + 1);
    if (datei.error() != QFileDevice::NoError || inhalt.size() > MaxDateiGroesse) {
        grund =
            datei.error() != QFileDevice::NoError ? datei.errorString() : ZuGross(inhalt.size());
        inhalt.clear();
        return TLesen::Abgelehnt;
    }
    D->Gelesen = inhalt;
    D->GelesenGueltig = true;
    return TLesen::Gelesen;
}

QString TZugriff::Daten::Ersetze(const QByteArray& inhalt, const struct stat& alt, bool& anOrt) {
    const std::string temp = '.' + Name + ".zellorin-neu";
    // Held by no one else: every save of this file holds the lock while its new copy exists, so
    // what is there was left by a kill.
    ::unlinkat(*Ordner, temp.c_str(), 0);
    TFd fd(::openat(*Ordner, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    0600));
    if (!fd.Offen()) {
        anOrt = errno == EACCES || errno == EPERM || errno == EEXIST || errno == EROFS;
        return Fehlertext(errno);
    }
    // Locked before anybody else can open it, for a further write of this access.
    struct flock sperre = Sperrbereich;
    ::fcntl(*fd, F_OFD_SETLK, &sperre);
    int grund = 0;
    // The new copy must look to everybody as the old one did, or the old one is written in place.
    if (::fchown(*fd, alt.st_uid, alt.st_gid) != 0 || !KopiereAttribute(*Datei, *fd)) {
        anOrt = true;
        grund = errno;
    } else if (::fchmod(*fd, alt.st_mode & 07777) != 0 || !SchreibeAlles(*fd, inhalt) ||
               ::fsync(*fd) != 0) {
        grund = errno;
    } else if (::renameat(*Ordner, temp.c_str(), *Ordner, Name.c_str()) != 0) {
        grund = errno;
        anOrt = grund == EACCES || grund == EPERM; // a sticky folder
    }
    if (grund != 0) {
        ::unlinkat(*Ordner, temp.c_str(), 0);
        return Fehlertext(grund);
    }
    Datei = std::move(fd); // the new file, which stays this access's own until it ends
    // Only now the rename survives a power cut. A folder that may not be read cannot be opened
    // to be flushed: then the whole file system is. One that cannot be flushed (EINVAL) offers
    // no more than the rename itself.
    const int ordner = ::fsync(*Ordner) == 0 ? 0 : errno;
    if (ordner == EBADF ? ::syncfs(*Datei) != 0 : ordner != 0 && ordner != EINVAL)
        return Fehlertext(errno);
    return {};
}

QString TZugriff::Daten::SchreibeAnOrt(const QByteArray& inhalt, const QByteArray& leer,
                                       const struct stat& alt) {
    if (alt.st_nlink != 1)
        return HarterVerweis;
    if (alt.st_size != Gelesen.size())
        return QStringLiteral("sie hat sich beim Speichern verändert");
    const int fd = *Datei;
    // Filled up to the old length, so that no tail of the old lines outlives a kill.
    QByteArray voll = inhalt;
    while (voll.size() < Gelesen.size() && !leer.isEmpty())
        voll += leer;
    voll.truncate(qMax(inhalt.size(), Gelesen.size()));
    if (voll.size() > alt.st_size &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(voll.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return Fehlertext(errno); // nothing has changed yet
    if (SchreibeAlles(fd, voll) && ::fdatasync(fd) == 0 &&
        ::ftruncate(fd, static_cast<off_t>(inhalt.size())) == 0 && ::fsync(fd) == 0)
        return {};
    const int grund = errno;
    SchreibeAlles(fd, Gelesen);
    [[maybe_unused]] const int gekuerzt = ::ftruncate(fd, static_cast<off_t>(Gelesen.size()));
    ::fsync(fd);
    return Fehlertext(grund);
}

QString TZugriff::Schreibe(const QByteArray& inhalt, const QByteArray& leer) {
    if (!D->Fehler.isEmpty())
        return D->Fehler;
    if (D->Ziel.Art == TZiel::Fremd)
        return FremderVerweis;
    if (D->Ziel.Art == TZiel::Kaputt)
        return D->Ziel.Fehler == ENOENT ? KeineDatei : Fehlertext(D->Ziel.Fehler);
    struct stat alt {};
    if (D->Ordner.Offen() && !D->Datei.Offen() &&
        ::fstatat(*D->Ordner, D->Name.c_str(), &alt, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(alt.st_mode))
        return KeineDatei;
    if (!D->Datei.Offen())
        return D->DateiFehler == EACCES ? Schreibgeschuetzt : Fehlertext(D->DateiFehler);
    if (::fstat(*D->Datei, &alt) != 0)
        return Fehlertext(errno);
    // One without any write permission bit stays also for root, who may write anything.
    if ((alt.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 && !D->Angelegt)
        return Schreibgeschuetzt;
    QString grund;
    if (!D->GelesenGueltig && Lies(D->Gelesen, grund) != TLesen::Gelesen)
        return grund;
    bool anOrt = false;
    QString fehler = D->Ersetze(inhalt, alt, anOrt);
    if (anOrt)
        fehler = D->SchreibeAnOrt(inhalt, leer, alt);
    if (!fehler.isEmpty())
        return fehler;
    D->Geschrieben = true;
    D->Gelesen = inhalt;
    D->GelesenGueltig = true;
    return {};
}

} // namespace Plattform
