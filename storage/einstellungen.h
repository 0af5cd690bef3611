// storage/einstellungen.h – the board size and the show-moves option in the settings file.
#pragma once

#include <filesystem>

class TIniDatei;

struct TEinstellungen {
    int Feldgroesse = 3;
    bool ZuegeAnzeigen = true;
    bool NurLoesbare = false;
    bool operator==(const TEinstellungen&) const = default;
};

// The file beside the executable: directory + "Zellorin.ini".
std::filesystem::path IniDateiIn(const std::filesystem::path& verzeichnis);

// Reads "board", "showMoves" and "solvableOnly"; the current values are the defaults, an invalid
// size keeps it.
void LiesEinstellungen(const std::filesystem::path& iniDatei, TEinstellungen& einstellungen);
// Writes "author" and "homepage" to section "Zellorin", as every write of the file does.
void SchreibeProgrammangaben(TIniDatei& ini);
// Writes "author", "homepage", "board", "showMoves", and "solvableOnly" when it is on or already
// in the file (a file that never had it stays as it was); throws EIniFehler.
void SchreibeEinstellungen(const std::filesystem::path& iniDatei,
                           const TEinstellungen& einstellungen);
