// ui/bestenablauf.h – a win into the highscores: the check, the name entry, saving and erasing.
#pragma once

#include "core/bestenliste.h"
#include "storage/ablageort.h"
#include "storage/regional.h"

#include <QObject>
#include <filesystem>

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
    // Shows the German error box for a failed save.
    void MeldeSpeicherfehler(const QString& grund);

    TBestenliste& Liste;
    TRegionaleEinstellungen& Regional;
    QWidget* const Fenster;
    TIniOrt Ort;
    TBestlistenEintragForm* EintragForm = nullptr;
    bool EintragAusstehend = false;
};
