// storage/bestenspeicher.h – loading, saving and erasing the highscores in the settings file.
#pragma once

#include "core/bestenliste.h"
#include <filesystem>
#include <vector>

class TRegionaleEinstellungen;

// Reads all nine entries (current values as defaults). True when a highscore section is present.
bool LiesBestenliste(const std::filesystem::path& iniDatei, TBestenliste& liste,
                     const TRegionaleEinstellungen& regional);
// Inserts a new result for board size n into the list as the file holds it now and writes that
// size's section, with author and homepage, all under the file's lock, so results that others
// saved since the start stay; returns the list written. Throws EIniFehler, also when memory runs
// out.
TBestenliste SchreibeBestenliste(const std::filesystem::path& iniDatei, int n,
                                 const TBestEintrag& neu, const TRegionaleEinstellungen& regional);
// Results of this run that wait to be saved, with their board size.
struct TNeuesErgebnis {
    int Groesse;
    TBestEintrag Eintrag;
};
// The same for several results, in their order, each into its board size's section: so results a
// failed save kept in the list go into the file with the next save that works.
TBestenliste SchreibeBestenliste(const std::filesystem::path& iniDatei,
                                 const std::vector<TNeuesErgebnis>& neue,
                                 const TRegionaleEinstellungen& regional);
// Erases the present highscore sections in one atomic commit; throws EIniFehler.
void LoescheBestenliste(const std::filesystem::path& iniDatei);
