// storage/bestenspeicher.h – loading, saving and erasing the highscores in the settings file.
#pragma once

#include "core/bestenliste.h"
#include <filesystem>

class TRegionaleEinstellungen;

// Reads all nine entries (current values as defaults). True when a highscore section is present.
bool LiesBestenliste(const std::filesystem::path& iniDatei, TBestenliste& liste,
                     const TRegionaleEinstellungen& regional);
// Inserts a new result for board size n into the list as the file holds it now and writes that
// size's section, with author and homepage, all under the file's lock, so results that others
// saved since the start stay; returns the list written. Throws EIniFehler.
TBestenliste SchreibeBestenliste(const std::filesystem::path& iniDatei, int n,
                                 const TBestEintrag& neu, const TRegionaleEinstellungen& regional);
// Erases the present highscore sections in one atomic commit; throws EIniFehler.
void LoescheBestenliste(const std::filesystem::path& iniDatei);
