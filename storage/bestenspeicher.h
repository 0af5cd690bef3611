// storage/bestenspeicher.h – loading, saving and erasing the highscores in the settings file.
#pragma once

#include "core/bestenliste.h"
#include <filesystem>

class TRegionaleEinstellungen;

// Reads all nine entries (current values as defaults). True when a highscore section is present.
bool LiesBestenliste(const std::filesystem::path& iniDatei, TBestenliste& liste,
                     const TRegionaleEinstellungen& regional);
// Writes author, homepage and every valid entry in one atomic commit; throws EIniFehler.
void SchreibeBestenliste(const std::filesystem::path& iniDatei, const TBestenliste& liste,
                         const TRegionaleEinstellungen& regional);
// Erases the present highscore sections in one atomic commit; throws EIniFehler.
void LoescheBestenliste(const std::filesystem::path& iniDatei);
