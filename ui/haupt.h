// ui/haupt.h – the main window: the game, the caption, the menu and its commands, the dialogs.
#pragma once

#include "core/bestenliste.h"
#include "core/loeser.h"
#include "core/spiel.h"
#include "storage/einstellungen.h"
#include "storage/regional.h"
#include "ui/spielfeld.h"

#include <QMainWindow>
#include <filesystem>
#include <optional>

class QAction;
class QActionGroup;
class QDialog;
class QTimer;
class TUeberForm;
class TSpielregelForm;
class TBestlistForm;
class TBestlistenEintragForm;

// What start-up takes from outside; the defaults are those of a normal run.
struct THauptOptionen {
    QString IniDatei;                       // empty: "Zellorin.ini" beside the executable
    std::optional<std::uint32_t> Startwert; // empty: seed from the clock
    std::optional<QLocale> Locale;          // empty: the user's locale
};

class THauptForm : public QMainWindow, public TSpielAnzeige {
    Q_OBJECT

public:
    explicit THauptForm(const THauptOptionen& optionen = {});
    ~THauptForm() override;

    // The dialogs, created after the main window by the program entry.
    void SetzeDialoge(TUeberForm* ueber, TSpielregelForm* spielregel, TBestlistForm* best,
                      TBestlistenEintragForm* eintrag);

    // TSpielAnzeige
    void ZeigeFeld(Feldwert wert, int x, int y) override;
    void ZeichneSpielfeld() override;
    void ZeigeZuege() override;
    void ZeigeTitel() override;
    void SetzeZugZurueckMoeglich(bool moeglich) override;
    void PruefeBestenliste(int n, int zuege) override;

    void PasseFensterAn();
    // Brings the keyboard focus back to the board, e.g. after a dialog has closed.
    void GibSpielfeldFokus();
    void Loesungsstellung() { Spiel.Loesungsstellung(); }
    // Switches reverse play on or off.
    void SchalteUmkehrmodus();
    // Erases the highscores from the file and the list and disables the menu command; on failure
    // shows the error box, changes nothing and returns false.
    bool LoescheBestenliste();
    // Shows the German error box for a failed save.
    void MeldeSpeicherfehler(const QString& grund);

    TSpiel Spiel;
    TLoeser Loeser; // its tables are built on the first hint of each board size
    TBestenliste Bestenliste;
    TRegionaleEinstellungen Regional;
    bool ZuegeAnzeigen = true;      // the check mark of MMAnzZuegeAnzeigen
    std::filesystem::path IniDatei; // as the system spells it: the folder need not be valid text

    TSpielfeld* PHintergrund = nullptr; // the board; cell display goes there

    QAction* MMNeuesSpiel = nullptr;
    QAction* MMZugZurueck = nullptr;
    QAction* MMTipp = nullptr;
    QAction* MMStand = nullptr; // says the game's state
    QAction* MMZeile = nullptr; // reads the cursor's row
    QAction* MMBestenlisteAnsehen = nullptr;
    QAction* MMBeenden = nullptr;
    QAction* MMdreiMalDrei = nullptr;
    QAction* MMViermalVier = nullptr;
    QAction* MMFuenfMalFuenf = nullptr;
    QAction* MMAnzZuegeAnzeigen = nullptr;
    QAction* MMNurLoesbare = nullptr;
    QAction* MMSpielregeln = nullptr;
    QAction* MMUeber = nullptr;

    TUeberForm* UeberForm = nullptr;
    TSpielregelForm* SpielregelForm = nullptr;
    TBestlistForm* BestlistForm = nullptr;
    TBestlistenEintragForm* BestlistenEintragForm = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(const THauptOptionen& optionen);
    void FormClose();
    void FormResize();
    void BaueMenue();
    void MMNeuesSpielClick();
    void MMZugZurueckClick();
    void MMTippClick();
    void MMStandClick();
    void MMZeileClick();
    // A key whose command cannot run now: a screen reader hears why.
    bool IstStummeTaste(const QKeyEvent& taste) const;
    void MMBestenlisteAnsehenClick();
    void MMBeendenClick();
    void GroesseClick(QAction* item, int n);
    void MMAnzZuegeAnzeigenClick();
    void MMNurLoesbareClick();
    void MMSpielregelnClick();
    void MMUeberClick();
    void TrageErgebnisEin(int n, int zuege);
    // A hint is possible while a game runs in normal play.
    bool TippMoeglich() const;
    void PasseTippAn();
    // Builds on the solver's table between events; answers the waiting hint once it is ready.
    void RechneWeiter();
    void GibTipp();
    void MeldeUngewinnbar();

    void ZeigeDanach(QDialog* dialog);

    QActionGroup* Groessen = nullptr;
    bool ErstesZeigen = true;
    bool StartAusstehend = false;   // the first activation says the new game
    bool EintragAusstehend = false; // a win enters the list; its name entry opens next
    QTimer* Rechner = nullptr;      // made on the first hint that has to wait
    // The position a hint was asked for while the table was still being built.
    struct TTippStellung {
        int Groesse = 0;
        TSpiel::Feld Feld{};
        friend bool operator==(const TTippStellung&, const TTippStellung&) = default;
    };
    std::optional<TTippStellung> TippFuer;
};
