// ui/haupt.h – the main window: the game, the caption, the menu commands and the dialogs.
#pragma once

#include "core/bestenliste.h"
#include "core/programminfo.h"
#include "core/spiel.h"
#include "storage/ablageort.h"
#include "storage/einstellungen.h"
#include "storage/regional.h"
#include "ui/fenster.h"
#include "ui/menue.h"

#include <QAction>
#include <QMainWindow>
#include <filesystem>
#include <optional>

class QDialog;
class TSpielfeld;
class TTipp;
class TBestenAblauf;
class TUeberForm;
class TSpielregelForm;
class TBestlistForm;
class TBestlistenEintragForm;

// What start-up takes from outside; the defaults are those of a normal run.
struct THauptOptionen {
    QString IniDatei;                       // empty: where IniOrt() says (storage/ablageort.h)
    std::optional<std::uint32_t> Startwert; // empty: seed from the clock
    std::optional<QLocale> Locale;          // empty: the user's locale
};

// The window frame around the board: it turns each command into one call to the game and
// reacts to what the game shows of the frame (TRahmenAnzeige). The cells are the board's part.
class THauptForm : public QMainWindow, private TRahmenAnzeige {
    Q_OBJECT

public:
    explicit THauptForm(const THauptOptionen& optionen = {});

    // The dialogs, created after the main window by the program entry.
    void SetzeDialoge(TUeberForm* ueber, TSpielregelForm* spielregel, TBestlistForm* best,
                      TBestlistenEintragForm* eintrag);

    void Loesungsstellung() {
        Spiel.Loesungsstellung();
        PasseTippAn();
    }
    // Writes the settings as when the window closes (also when the session ends), and a name
    // typed into the open name entry; a failure is swallowed. Once per exit, however many of
    // the exit paths call it: again only when a setting has changed since.
    void FormClose();
    // Switches reverse play on or off.
    void SchalteUmkehrmodus();

    const TMenue& Menue() const { return Menuepunkte; }
    TTipp& Tipp() const { return *Tipper; }
    bool ZuegeAnzeigen() const { return ZuegeZeigen; }
    const std::filesystem::path& IniDatei() const { return Ini.Datei; }

    // Declared first: the board is made before the game, which shows its cells on it.
    TSpielfeld* const PHintergrund;
    TSpiel Spiel;
    TBestenliste Bestenliste;
    TRegionaleEinstellungen Regional;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ZeigeZuege() override;
    void ZeigeTitel() override { setWindowTitle(QLatin1String(Programm::Name)); }
    void SetzeZugZurueckMoeglich(bool an) override { Menuepunkte.MMZugZurueck->setEnabled(an); }
    void PruefeBestenliste(int n, int zuege) override;

    void FormCreate(const THauptOptionen& optionen);
    void PasseFensterAn();
    const std::function<void()> FokusZurueck; // the board's focus back after a dialog
    void Gespielt(int x, int y);
    void MMNeuesSpielClick();
    void MMZugZurueckClick();
    void GroesseClick(int n);
    void PasseTippAn();
    void MeldeUngewinnbar();
    void FormResize();
    void MMBestenlisteAnsehenClick();
    void MMBeendenClick() { close(); }
    void MMAnzZuegeAnzeigenClick(bool an);
    void MMNurLoesbareClick(bool an);
    void MMSpielregelnClick() { ZeigeDanach(this, SpielregelForm, FokusZurueck); }
    void MMUeberClick() { ZeigeDanach(this, UeberForm, FokusZurueck); }

    TMenue Menuepunkte;
    TTipp* Tipper = nullptr;
    bool ZuegeZeigen = true; // the check mark of MMAnzZuegeAnzeigen
    TIniOrt Ini;             // as the system spells it: the folder need not be valid text
    std::optional<TEinstellungen> Geschrieben; // at the exit, the settings written (or tried)
    TBestenAblauf* Bestenablauf = nullptr;
    QDialog* UeberForm = nullptr;
    QDialog* SpielregelForm = nullptr;
    QDialog* BestlistForm = nullptr;
    bool ErstesZeigen = true;
};
