// storage/plattform.h – the file system calls of the settings file, on Linux.
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <memory>

// Paths are std::filesystem::path in the system's bytes: a folder name on an old stick need not
// be valid UTF-8, which a QString cannot carry.
namespace Plattform {

// A file larger than this is not read (and so never written): it is not ours.
inline constexpr qint64 MaxDateiGroesse = qint64(1) << 20;
// How long a save waits for the lock before it gives up: a second, unless a test sets another.
int SperrWarteMs();
void SetzeSperrWarteMs(int ms);
inline constexpr int SperrWarteNormalMs = 1000;

// A path named by Qt; and back for messages (lossy where a name is not valid text).
std::filesystem::path AlsPfad(const QString& pfad);
QString AlsText(const std::filesystem::path& pfad);

// The folder of the running executable, as the system spells it.
std::filesystem::path ProgrammVerzeichnis();

enum class TLesen { Gelesen, Fehlt, Abgelehnt };

// One access to the settings file, from reading it to writing it.
//
// With `sperren` the constructor takes the lock, waiting at most SperrWarteMs() in all (also when
// the file system keeps failing), and holds it until the object goes: a write lock (fcntl, per
// open file) on the file itself. The kernel lets it go when a process dies, and it works in any
// folder the file can be opened in. Any lock that keeps it from being taken, another save's or a
// reader's read lock, makes the save wait and then fail: no save goes ahead unlocked. A save that
// replaces the file leaves the lock on the old copy, so after locking a save checks that the name
// still leads to the copy it holds, and else locks the new one. A missing file is created empty
// for the lock, and removed again when nothing is written; created in a folder whose group may
// write and which hands its group on (set-group-ID), it gets group write too, and created by root
// in a folder another user owns, it belongs to that user.
//
// A symbolic link is followed only when the user or root owns it (the kernel's protected_symlinks
// rule for sticky folders, here in every folder): another user's link reads as no file, and
// writing onto it is refused.
class TZugriff {
public:
    TZugriff(const std::filesystem::path& pfad, bool sperren);
    ~TZugriff();
    TZugriff(const TZugriff&) = delete;
    TZugriff& operator=(const TZugriff&) = delete;

    // Empty when the lock is held (or the file system has none); else why it is not.
    QString SperrFehler() const;

    // Reads a regular file of at most MaxDateiGroesse bytes. Nothing there, or another user's
    // link: Fehlt. Something there that is not read (a FIFO, device, folder, dangling link or
    // link loop, a file too large, unreadable or failing while read): Abgelehnt, with `inhalt`
    // empty and `grund` saying why. Never waits on a FIFO or device.
    TLesen Lies(QByteArray& inhalt, QString& grund);

    // Writes `inhalt` as the file (a link's target); needs `sperren`, and a file Lies reads now.
    // Replaced where the copy can look as the old file did: a hidden ".<name>.zellorin-neu" beside
    // it gets the old one's owner, group, permission bits, ACL and other extended attributes, is
    // flushed, renamed over it and the folder flushed, so a crash leaves the old or the new file.
    // Else (the folder refuses new files or the rename, or another user owns the file) written in
    // place, only into a file with one name (no hard link): the final size reserved first, so a
    // full disk fails before a byte changes; a shorter text first filled up to the old length with
    // `leer` (a blank in the file's encoding) and then cut, so a kill leaves the old or the new
    // lines; the old bytes put back after a failure. Refused: a file without any write permission
    // bit, anything but a regular file, another user's link. Returns empty, or the reason.
    QString Schreibe(const QByteArray& inhalt, const QByteArray& leer);

private:
    struct Daten;
    std::unique_ptr<Daten> D;
};

} // namespace Plattform
