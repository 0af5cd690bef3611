// storage/ablageort.h – where Zellorin.ini lives: beside the program, or in the player's own
// folder.
#pragma once

#include <filesystem>

struct TIniOrt {
    std::filesystem::path Datei;
    bool EigenerOrdner = false; // the player's configuration folder, made at the first save
};

// Beside the program wherever that works: a "Zellorin.ini" is there that this user may write, or
// none is there and this user may create a file in the program's folder; never for root in a
// folder that root owns and nobody else may write (a system-wide install such as /usr/games).
// Otherwise (a system folder, or a file there the player cannot write) the player's own
// <config>/zellorin/Zellorin.ini, <config> being XDG_CONFIG_HOME when it is absolute (empty or
// relative is ignored, as the XDG rules say), else <heim>/.config. Without an absolute home the
// file stays beside the program.
TIniOrt IniOrt(const std::filesystem::path& programmOrdner, const char* xdgConfigHome,
               const std::filesystem::path& heim);
// The same for the running program, with this user's environment (HOME, else the user database).
TIniOrt IniOrt();

// The file for a save: in the player's own folder, that folder is made first (at every save, so
// one removed meanwhile comes back); throws EIniFehler.
std::filesystem::path ZumSpeichern(const TIniOrt& ort);

// Makes the folder of `datei` and every missing folder above it, private to the user (0700);
// folders already there stay as they are. Throws EIniFehler naming the file.
void LegeIniOrdnerAn(const std::filesystem::path& datei);
