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
    struct stat ordner {};
    // A folder root owns and nobody else may write is a system-wide install (/usr/games): the
    // file is not kept there by root, who could write it and leave it to the players
    // unwritable. Asked as the player (effective ids): a file there that the player may write,
    // or, without one, a folder that takes a new one.
    const bool system = ::stat(programmOrdner.c_str(), &ordner) == 0 && ordner.st_uid == 0 &&
                        (ordner.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    struct stat datei {};
    const bool beschreibbar =
        ::lstat(daneben.c_str(), &datei) == 0
            ? ::faccessat(AT_FDCWD, daneben.c_str(), W_OK, AT_EACCESS) == 0
            : ::faccessat(AT_FDCWD, programmOrdner.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    // An administrator's file made writable for the players in a system folder stays theirs.
    if (beschreibbar && !(system && ::geteuid() == 0))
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
        if (::mkdir(ordner.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        const int fehler = errno; // before the texts below allocate
        throw EIniFehler(Plattform::AlsText(datei),
                         Plattform::AlsText(ordner) + QStringLiteral(": ") +
                             QString::fromLocal8Bit(std::strerror(fehler)));
    }
}
