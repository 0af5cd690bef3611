// ui/uebersetzung.h – Qt's own texts (standard buttons, edit menus) in German.
#pragma once

class QCoreApplication;

// Loads the German Qt catalogue carried in the binary; the translator belongs to `app`.
// Returns false if the catalogue could not be loaded (the texts then stay English).
bool InstalliereDeutscheTexte(QCoreApplication& app);
