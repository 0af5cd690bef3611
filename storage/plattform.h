// storage/plattform.h – the file system calls of the settings file: POSIX, and a plain Qt fallback.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <filesystem>

// Paths are std::filesystem::path: the system's own spelling, bytes on POSIX (a folder name on an
// old stick need not be valid UTF-8, which a QString cannot carry) and UTF-16 on Windows.
namespace Plattform {

// A file larger than this is not read (and so never overwritten): it is not ours.
inline constexpr qint64 MaxDateiGroesse = qint64(64) << 20;

// A path named by Qt; and the other way round for messages (lossy where a name is not valid text).
std::filesystem::path AlsPfad(const QString& pfad);
QString AlsText(const std::filesystem::path& pfad);

// The folder of the running executable, as the system spells it.
std::filesystem::path ProgrammVerzeichnis();

enum class TLesen { Gelesen, Fehlt, Abgelehnt };
// Reads a regular file of at most MaxDateiGroesse bytes, following symbolic links. Nothing there:
// Fehlt. Something there that is not read (a FIFO, device, folder, dangling link or link loop, a
// file too large, unreadable or failing while read): Abgelehnt, with `inhalt` empty. Never waits
// on a FIFO or device.
TLesen LiesDatei(const std::filesystem::path& pfad, QByteArray& inhalt);

// Replaces the file (the target of a symbolic link) with `inhalt`: written to a new file beside
// it, flushed, renamed over it, and the folder flushed, so a crash leaves the old or the new file.
// The new file keeps the old one's group and permission bits where the user may set them. Where
// the folder refuses new files but the file itself is writable, the file is written in place
// instead. A file without any write permission bit, or anything but a regular file, is refused.
// After a replace, leftovers of earlier interrupted saves (regular files named like our
// temporaries, owned by the user, older than a minute) are removed.
// Returns an empty text on success, else the reason.
QString SpeichereDatei(const std::filesystem::path& pfad, QByteArrayView inhalt);

} // namespace Plattform
