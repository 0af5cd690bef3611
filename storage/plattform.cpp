// storage/plattform.cpp – reading, locking and replacing the settings file with the system's calls.
#include "storage/plattform.h"

#include <QCoreApplication>
#include <QFile>

#if defined(Q_OS_WIN) || defined(ZELLORIN_PLATTFORM_QT)
#define ZELLORIN_NUR_QT 1
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#else
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Plattform {

namespace {

const QString KeineDatei = QStringLiteral("sie ist keine gewöhnliche Datei");
const QString Schreibgeschuetzt = QStringLiteral("sie ist schreibgeschützt");
const QString FremderVerweis =
    QStringLiteral("sie ist ein symbolischer Verweis, der einem anderen Benutzer gehört");
const QString Besetzt =
    QStringLiteral("eine andere Speicherung dieser Datei ist nach einer Sekunde nicht fertig");

// The hidden temporaries of a save carry this after ".<name>.", then six random characters.
constexpr std::string_view TempMarke = "zellorin-";
constexpr int ZufallsLaenge = 6;

} // namespace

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

#ifdef ZELLORIN_NUR_QT

// Windows: Qt's own calls, which take UTF-16 names; no groups, FIFOs or in-place writing. The
// same code builds on other systems with ZELLORIN_PLATTFORM_QT, so that it is at least compiled.

std::filesystem::path ProgrammVerzeichnis() {
    return AlsPfad(QCoreApplication::applicationDirPath());
}

struct TZugriff::Daten {
    QFileInfo Info;
    std::unique_ptr<QLockFile> Sperre;
    QString Fehler;
};

TZugriff::TZugriff(const std::filesystem::path& pfad) : D(std::make_unique<Daten>()) {
    D->Info = QFileInfo(AlsText(pfad));
    const QString sperre = D->Info.absolutePath() + QStringLiteral("/.") + D->Info.fileName() +
                           QLatin1Char('.') + QLatin1String(TempMarke) + QStringLiteral("sperre");
    D->Sperre = std::make_unique<QLockFile>(sperre);
    D->Sperre->setStaleLockTime(30000);
    // A folder that refuses the lock file refuses the save as well; reading goes on.
    if (!D->Sperre->tryLock(SperrWarteMs) && D->Sperre->error() == QLockFile::LockFailedError)
        D->Fehler = Besetzt;
}

TLesen TZugriff::Lies(QByteArray& inhalt) {
    inhalt.clear();
    D->Info.refresh();
    const QFileInfo& info = D->Info;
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

QString TZugriff::Schreibe(const QByteArray& inhalt) {
    if (!D->Fehler.isEmpty())
        return D->Fehler;
    D->Info.refresh();
    const QFileInfo& info = D->Info;
    if (info.exists() && !info.isFile())
        return KeineDatei;
    constexpr QFileDevice::Permissions schreibRechte =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && !(info.permissions() & schreibRechte))
        return Schreibgeschuetzt;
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

bool IstTempZeichen(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether `kandidat` is the name of one of our temporaries for the file `name`.
bool IstTempName(std::string_view kandidat, const std::string& name) {
    const std::size_t laenge = 1 + name.size() + 1 + TempMarke.size() + ZufallsLaenge;
    if (kandidat.size() != laenge || kandidat[0] != '.' ||
        kandidat.substr(1, name.size()) != name || kandidat[1 + name.size()] != '.' ||
        kandidat.substr(2 + name.size(), TempMarke.size()) != TempMarke)
        return false;
    const std::string_view zufall = kandidat.substr(laenge - ZufallsLaenge);
    return std::all_of(zufall.begin(), zufall.end(), IstTempZeichen);
}

std::string TempName(const std::string& name) {
    static constexpr char zeichen[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string temp = '.' + name + '.' + std::string(TempMarke);
    for (int i = 0; i < ZufallsLaenge; ++i)
        temp += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
    return temp;
}

// Removes our temporaries that a kill during an earlier save left in the folder.
void RaeumeResteAuf(int ordnerFd, const std::string& name) {
    const int kopie = ::openat(ordnerFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kopie < 0)
        return;
    DIR* verzeichnis = ::fdopendir(kopie);
    if (!verzeichnis) {
        ::close(kopie);
        return;
    }
    const std::time_t grenze = std::time(nullptr) - 60;
    while (const dirent* eintrag = ::readdir(verzeichnis)) {
        if (!IstTempName(eintrag->d_name, name))
            continue;
        struct stat info {};
        if (::fstatat(ordnerFd, eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < grenze)
            ::unlinkat(ordnerFd, eintrag->d_name, 0);
    }
    ::closedir(verzeichnis);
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

// Writes the file over its old contents, for a folder that refuses new files or the rename.
// The inode stays, and with it owner, group and permission bits. The final size is reserved
// before the first byte changes; should writing fail all the same, the old bytes go back.
QString SchreibeAnOrt(int ordnerFd, const std::string& name, QByteArrayView inhalt,
                      QByteArrayView alt, const QString& ordnerFehler) {
    TFd fd(::openat(ordnerFd, name.c_str(),
                    O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd.Offen())
        return ordnerFehler;
    struct stat info {};
    if (::fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode))
        return KeineDatei;
    if (info.st_size != alt.size())
        return QStringLiteral("sie hat sich beim Speichern verändert");
#ifdef FALLOC_FL_KEEP_SIZE
    if (inhalt.size() > info.st_size &&
        ::fallocate(*fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(inhalt.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return Fehlertext(errno); // nothing has changed yet
#endif
    if (SchreibeAlles(*fd, inhalt) && ::ftruncate(*fd, static_cast<off_t>(inhalt.size())) == 0 &&
        ::fsync(*fd) == 0 && fd.Schliesse())
        return {};
    const int grund = errno;
    if (fd.Offen()) {
        SchreibeAlles(*fd, alt);
        [[maybe_unused]] const int gekuerzt = ::ftruncate(*fd, static_cast<off_t>(alt.size()));
        ::fsync(*fd);
    }
    return Fehlertext(grund);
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

struct TZugriff::Daten {
    TZiel Ziel;
    std::string Name;     // of the real file in its folder
    TFd Ordner;           // the folder, for the calls relative to it (and its lock)
    TFd GesperrteDatei;   // the file, where the folder could not be locked
    QString Fehler;       // why the lock is not held
    int OrdnerFehler = 0; // why the folder could not be opened
    QByteArray Gelesen;   // the bytes last read or written: the old contents for SchreibeAnOrt
    bool GelesenGueltig = false;
};

namespace {

// Takes an exclusive flock on `fd`, trying for at most SperrWarteMs. True when held, or when the
// file system offers no locks (then there is nothing to wait for).
bool Sperre(int fd) {
    for (int gewartet = 0;; gewartet += 10) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true;
        if (gewartet >= SperrWarteMs)
            return false;
        ::usleep(10000);
    }
}

} // namespace

TZugriff::TZugriff(const std::filesystem::path& pfad) : D(std::make_unique<Daten>()) {
    D->Ziel = FolgeVerweisen(pfad);
    const std::filesystem::path& ziel = D->Ziel.Pfad;
    D->Name = ziel.filename().native();
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
    D->Ordner = TFd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (D->Ordner.Offen()) {
        if (!Sperre(*D->Ordner))
            D->Fehler = Besetzt;
        return;
    }
    // A folder that may be searched but not read: the file is locked instead.
#ifdef O_PATH
    D->Ordner = TFd(::open(ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#endif
    if (!D->Ordner.Offen()) {
        D->OrdnerFehler = errno;
        return;
    }
    if (D->Ziel.Art == TZiel::Da)
        D->GesperrteDatei =
            TFd(::openat(*D->Ordner, D->Name.c_str(),
                         O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (D->GesperrteDatei.Offen() && !Sperre(*D->GesperrteDatei))
        D->Fehler = Besetzt;
}

TLesen TZugriff::Lies(QByteArray& inhalt) {
    inhalt.clear();
    D->GelesenGueltig = false;
    switch (D->Ziel.Art) {
    case TZiel::Fehlt:
    case TZiel::Fremd:
        D->GelesenGueltig = D->Ziel.Art == TZiel::Fehlt;
        return TLesen::Fehlt;
    case TZiel::Kaputt:
        return TLesen::Abgelehnt;
    case TZiel::Da:
        break;
    }
    if (!D->Ordner.Offen())
        return TLesen::Abgelehnt;
    // Only a regular file is read at all: opening a FIFO waits for a writer, and a device may
    // do anything. O_NONBLOCK guards the moment between the check and the open.
    struct stat info {};
    if (::fstatat(*D->Ordner, D->Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TLesen::Fehlt : TLesen::Abgelehnt;
    if (!S_ISREG(info.st_mode) || info.st_size > MaxDateiGroesse)
        return TLesen::Abgelehnt;
    TFd fd(::openat(*D->Ordner, D->Name.c_str(),
                    O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd.Offen() || ::fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > MaxDateiGroesse)
        return TLesen::Abgelehnt;
    // Read into a buffer of the size found; a file that grows meanwhile is read on in blocks
    // and counts as too large once beyond the limit.
    inhalt.resize(static_cast<qsizetype>(info.st_size));
    qsizetype gelesen = 0;
    char mehr[65536];
    for (;;) {
        const bool imPuffer = gelesen < inhalt.size();
        char* ziel = imPuffer ? inhalt.data() + gelesen : mehr;
        const auto platz =
            static_cast<std::size_t>(imPuffer ? inhalt.size() - gelesen : qsizetype(sizeof mehr));
        const ssize_t n = ::read(*fd, ziel, platz);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (!imPuffer && inhalt.size() + n > MaxDateiGroesse)) {
            inhalt.clear();
            return TLesen::Abgelehnt;
        }
        if (n == 0)
            break;
        if (!imPuffer)
            inhalt.append(mehr, n);
        gelesen += n;
    }
    inhalt.truncate(gelesen);
    D->Gelesen = inhalt;
    D->GelesenGueltig = true;
    return TLesen::Gelesen;
}

QString TZugriff::Schreibe(const QByteArray& inhalt) {
    if (!D->Fehler.isEmpty())
        return D->Fehler;
    if (D->OrdnerFehler != 0)
        return Fehlertext(D->OrdnerFehler);
    switch (D->Ziel.Art) {
    case TZiel::Fremd:
        return FremderVerweis;
    case TZiel::Kaputt:
        return D->Ziel.Fehler == ENOENT ? KeineDatei : Fehlertext(D->Ziel.Fehler);
    case TZiel::Fehlt:
    case TZiel::Da:
        break;
    }
    const int ordner = *D->Ordner;
    const char* name = D->Name.c_str();
    struct stat alt {};
    const bool vorhanden = ::fstatat(ordner, name, &alt, AT_SYMLINK_NOFOLLOW) == 0;
    if (!vorhanden && errno != ENOENT)
        return Fehlertext(errno);
    if (vorhanden && !S_ISREG(alt.st_mode))
        return KeineDatei;
    if (vorhanden && ((alt.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                      ::faccessat(ordner, name, W_OK, AT_EACCESS) != 0))
        // A file the user may not write stays, even where the folder would allow replacing it;
        // one without any write permission bit also for root, who may write anything.
        return Schreibgeschuetzt;
    if (vorhanden && !D->GelesenGueltig) {
        // The old contents are needed should the file have to be written in place.
        QByteArray bytes;
        if (Lies(bytes) != TLesen::Gelesen)
            return KeineDatei;
    }

    // In a sticky folder only the owner of a file (or of the folder) may rename over it.
    struct stat ordnerInfo {};
    const uid_t ich = ::geteuid();
    const auto anOrt = [&](int grund) {
        const QString fehler =
            SchreibeAnOrt(ordner, D->Name, inhalt, D->Gelesen, Fehlertext(grund));
        if (fehler.isEmpty())
            D->Gelesen = inhalt;
        return fehler;
    };
    if (vorhanden && ::fstat(ordner, &ordnerInfo) == 0 && (ordnerInfo.st_mode & S_ISVTX) &&
        ich != 0 && alt.st_uid != ich && ordnerInfo.st_uid != ich)
        return anOrt(EPERM);

    std::string temp;
    TFd fd;
    for (int versuch = 0; versuch < 100 && !fd.Offen(); ++versuch) {
        temp = TempName(D->Name);
        // Private until it has the old file's bits; a new file gets the usual ones (umask).
        fd =
            TFd(::openat(ordner, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                         vorhanden ? 0600 : 0666));
        if (!fd.Offen() && errno != EEXIST) {
            const int grund = errno;
            if ((grund == EACCES || grund == EPERM || grund == EROFS) && vorhanden)
                return anOrt(grund);
            return Fehlertext(grund);
        }
    }
    if (!fd.Offen())
        return Fehlertext(EEXIST);

    int grund = 0;
    if (vorhanden) {
        // Fails where the user is not in the file's group: the new file then has the user's
        // own group, and the save goes on.
        [[maybe_unused]] const int gruppe = ::fchown(*fd, static_cast<uid_t>(-1), alt.st_gid);
        if (::fchmod(*fd, alt.st_mode & 0777) != 0)
            grund = errno;
    }
    if (grund == 0 && (!SchreibeAlles(*fd, inhalt) || ::fsync(*fd) != 0 || !fd.Schliesse()))
        grund = errno;
    if (grund == 0 && ::renameat(ordner, temp.c_str(), ordner, name) != 0)
        grund = errno;
    if (grund != 0) {
        ::unlinkat(ordner, temp.c_str(), 0);
        return Fehlertext(grund);
    }
    D->Gelesen = inhalt;
    D->GelesenGueltig = true;
    // Only now the rename survives a power cut. A file system that cannot flush a folder
    // (EINVAL) offers no more than the rename itself.
    if (::fsync(ordner) != 0 && errno != EINVAL && errno != EBADF)
        return Fehlertext(errno);
    RaeumeResteAuf(ordner, D->Name);
    return {};
}

#endif

TZugriff::~TZugriff() = default;

QString TZugriff::SperrFehler() const {
    return D->Fehler;
}

} // namespace Plattform
