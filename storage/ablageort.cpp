// storage/ablageort.cpp – where Zellorin.ini lives: beside the program, or in the player's own
// folder.
#include "storage/ablageort.h"

#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/plattform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

TIniOrt IniOrt(const std::filesystem::path& programmOrdner, const char* xdgConfigHome,
               const std::filesystem::path& heim) {
    const std::filesystem::path daneben = IniDateiIn(programmOrdner);
    struct stat st {};
    // Asked as the player (effective ids): root may write anywhere, a player not into /usr/games.
    if (::lstat(daneben.c_str(), &st) == 0 ||
        ::faccessat(AT_FDCWD, programmOrdner.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return {daneben};
    std::filesystem::path konfig;
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        konfig = xdgConfigHome;
    else if (heim.is_absolute())
        konfig = heim / ".config";
    else
        return {daneben};
    return {konfig / "zellorin" / "Zellorin.ini", true};
}

TIniOrt IniOrt() {
    std::filesystem::path heim;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        heim = home;
    else if (const passwd* eintrag = ::getpwuid(::geteuid()); eintrag && eintrag->pw_dir)
        heim = eintrag->pw_dir;
    return IniOrt(Plattform::ProgrammVerzeichnis(), std::getenv("XDG_CONFIG_HOME"), heim);
}

std::filesystem::path ZumSpeichern(const TIniOrt& ort) {
    if (ort.EigenerOrdner)
        LegeIniOrdnerAn(ort.Datei);
    return ort.Datei;
}

void LegeIniOrdnerAn(const std::filesystem::path& datei) {
    std::filesystem::path ordner;
    for (const std::filesystem::path& teil : datei.parent_path()) {
        ordner /= teil;
        if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST)
            throw EIniFehler(Plattform::AlsText(datei),
                             Plattform::AlsText(ordner) + QStringLiteral(": ") +
                                 QString::fromLocal8Bit(std::strerror(errno)));
    }
}
