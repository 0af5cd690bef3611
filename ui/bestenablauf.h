// ui/bestenablauf.h – a win into the highscores: the check, the name entry, saving and erasing.
#pragma once

#include "core/bestenliste.h"
#include "storage/ablageort.h"
#include "storage/bestenspeicher.h"
#include "storage/regional.h"

#include <QObject>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
class TBestlistenEintragForm;

// Runs the highscore part of the main window on its list and file. The name entry opens after
// the winning click has returned; until then the result is pending (Ausstehend) and the window
// lets no command change the won board. Failures show their German error box over `fenster`.
class TBestenAblauf : public QObject {
    Q_OBJECT

public:
    TBestenAblauf(TBestenliste& liste, TRegionaleEinstellungen& regional, QWidget* fenster);

    void SetzeDatei(const TIniOrt& ort) { Ort = ort; }
    void SetzeEintragForm(TBestlistenEintragForm* eintrag) { EintragForm = eintrag; }

    // Reads the list from the file, empty when it holds none.
    void Lies();
    // After a win of n × n in `zuege` moves: a result good enough opens the name entry next.
    void Pruefe(int n, int zuege);
    bool Ausstehend() const { return EintragAusstehend; }
    // Erases the highscores from the file and the list; on failure shows the error box, changes
    // nothing and returns false.
    bool Loesche();
    // When the program ends while the name entry is open: the name typed there counts and is
    // saved now (without a box, which nobody would see); the dialog's close then saves nothing.
    void SichereOffenenEintrag();

signals:
    // The file holds a list to show, or not (after reading, entering, erasing).
    void ListeVorhanden(bool vorhanden);
    // A dialog has closed: the board takes the keyboard focus back.
    void FokusZurueck();
    // A result has been entered and saved: where it stands, for a screen reader ("Anna: Platz 2
    // auf 3 x 3").
    void Eingetragen(const QString& text);

private:
    void TrageEin(int n, int zuege);
    // Saves a result with those of this run that no save has taken yet.
    void Speichere(int n, int zuege, const QString& name, bool melden);
    // Shows the German error box for a failed save.
    void MeldeSpeicherfehler(const QString& grund);

    TBestenliste& Liste;
    TRegionaleEinstellungen& Regional;
    QWidget* const Fenster;
    TIniOrt Ort;
    TBestlistenEintragForm* EintragForm = nullptr;
    bool EintragAusstehend = false;
    std::optional<std::pair<int, int>> OffenerEintrag; // board size and moves, while asking
    // Results of this run whose save failed: still in the list, written with the next save.
    std::vector<TNeuesErgebnis> Ungespeichert;
};
