// ui/Ueber.h – the About dialog: photograph, version, dedication, links and two hidden gestures.
#pragma once

#include "ui/fenster.h"

class QLabel;
class QPushButton;
class TKlickLabel;
class TVerweisLabel;

class TUeberForm : public TDialog {
    Q_OBJECT

public:
    explicit TUeberForm(QWidget* parent = nullptr);

    QLabel* Foto = nullptr;
    QLabel* LTitel = nullptr;               // "Label1": name and version
    TKlickLabel* LWidmung = nullptr;        // "Label2"
    TKlickLabel* LHinweis = nullptr;        // "Label7": the distribution notice
    QLabel* LWeitereProgramme = nullptr;    // "Label5"
    TVerweisLabel* LHomepage = nullptr;     // "Label6": the author's address
    QLabel* LIdee = nullptr;                // "Label3": whose idea the game is
    TVerweisLabel* LIdeeHomepage = nullptr; // "Label4": that person's address
    QPushButton* BSchliessen = nullptr;

signals:
    // A double-click on the dedication: the solution position, if reverse play is on.
    void LoesungsstellungGewuenscht();
    // A double-click on the notice: reverse play on or off.
    void UmkehrspielUmschalten();

protected:
    void ErstelleInhalt() override;

private:
    void LHomepageClick();
    void LIdeeHomepageClick();
};
