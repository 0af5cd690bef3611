// storage/plattform.h – the file system calls of the settings file: POSIX, and Qt on Windows.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <filesystem>
#include <memory>

// Paths are std::filesystem::path: the system's own spelling, bytes on POSIX (a folder name on an
// old stick need not be valid UTF-8, which a QString cannot carry) and UTF-16 on Windows.
namespace Plattform {

// A file larger than this is not read (and so never overwritten): it is not ours.
inline constexpr qint64 MaxDateiGroesse = qint64(64) << 20;
// How long a save waits for another one to finish before it gives up.
inline constexpr int SperrWarteMs = 1000;

// A path named by Qt; and the other way round for messages (lossy where a name is not valid text).
std::filesystem::path AlsPfad(const QString& pfad);
QString AlsText(const std::filesystem::path& pfad);

// The folder of the running executable, as the system spells it.
std::filesystem::path ProgrammVerzeichnis();

enum class TLesen { Gelesen, Fehlt, Abgelehnt };

// One access to the settings file, from reading it to replacing it.
//
// The constructor takes the file's lock (waiting at most SperrWarteMs) and holds it until the
// object goes, so a read-change-write of one process never interleaves with another's. On POSIX
// the lock is an advisory flock on the folder that holds the file: the folder stays the same
// while a save replaces the file (a lock on the file would stay behind on the old copy after the
// rename), it is there before the file is, and every player who may save sees it. Where the
// folder cannot be opened for reading, the file itself is locked (such a folder normally refuses
// new files as well, so the file is written in place and stays the same file). Where the file
// system has no locks at all, the access goes on without one. On Windows a lock file beside
// the settings file (QLockFile) plays the part.
//
// A symbolic link named like the file is followed only when the user or root owns it (the rule
// the kernel's protected_symlinks applies in sticky folders, here in every folder); another
// user's link reads as no file, and writing onto it is refused.
class TZugriff {
public:
    explicit TZugriff(const std::filesystem::path& pfad);
    ~TZugriff();
    TZugriff(const TZugriff&) = delete;
    TZugriff& operator=(const TZugriff&) = delete;

    // Empty when the lock is held (or the file system has none); else why it is not.
    QString SperrFehler() const;

    // Reads a regular file of at most MaxDateiGroesse bytes. Nothing there, or another user's
    // link: Fehlt. Something there that is not read (a FIFO, device, folder, dangling link or
    // link loop, a file too large, unreadable or failing while read): Abgelehnt, with `inhalt`
    // empty. Never waits on a FIFO or device.
    TLesen Lies(QByteArray& inhalt);

    // Replaces the file (the target of a link) with `inhalt`: written to a new hidden file beside
    // it (".<name>.zellorin-" and six characters), flushed, renamed over it, and the folder
    // flushed, so a crash leaves the old or the new file. The new file keeps the old one's group
    // where the user may set it, and its permission bits. Where the folder refuses new files or
    // the rename (a sticky folder and another user's file) but the file itself is writable, the
    // file is written in place instead: its final size is reserved first, so a full disk fails
    // before the first byte changes, and a failure while writing puts the old bytes back. A file
    // without any write permission bit, anything but a regular file, or another user's link is
    // refused. Temporaries of earlier interrupted saves (our form of name, owned by the user,
    // older than a minute) are removed. Returns an empty text on success, else the reason.
    QString Schreibe(const QByteArray& inhalt);

private:
    struct Daten;
    std::unique_ptr<Daten> D;
};

} // namespace Plattform
