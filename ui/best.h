// ui/best.h – the highscore list dialog: three results per board size and the clear command.
#pragma once

#include "ui/fenster.h"

#include <array>
#include <functional>

class QLabel;
class QPushButton;
struct TBestenliste;
class TRegionaleEinstellungen;

class TBestlistForm : public TDialog {
    Q_OBJECT

public:
    // Shows `liste` with the date texts of `regional`; both belong to the main window.
    TBestlistForm(const TBestenliste& liste, const TRegionaleEinstellungen& regional,
                  QWidget* parent = nullptr);

    // Asked after the player has confirmed: erases the whole list, in the file and in memory.
    // False when that failed and the error box has been shown; the dialog then stays open.
    // Unset, nothing is erased.
    std::function<bool()> LoescheListe;

    // The labels of one row: rank, name, moves, date.
    struct TZeile {
        QLabel* Rang;
        QLabel* Name;
        QLabel* Moves;
        QLabel* Date;
    };
    // Row `rang` (1 to 3) of board size `n` (3 to 5). The labels are named `Label4` to `Label12`
    // (rank, row by row from the top) and `LBest3x3_Name_1` to `LBest5x5_Date_3`. Like
    // Ueberschrift() and ZeilenEintrag(), creates the controls if they do not exist yet.
    TZeile Zeile(int n, int rang);
    // The heading of board size `n` (3 to 5): "3 x 3" to "5 x 5", named `Label1` to `Label3`.
    QLabel* Ueberschrift(int n);

    QPushButton* BSchliessen = nullptr;
    QPushButton* BListeLoeschen = nullptr;
    // For the keyboard and a screen reader: the nine entries as the rows of a list, one entry
    // each ("3 x 3, 1. Anna, 8 Züge, 14.12.26 12:45"), reached after the buttons with Tab and
    // walked with Up and Down. They draw nothing but the focus frame over the labels.
    QWidget* ListeZeilen = nullptr;
    QWidget* ZeilenEintrag(int n, int rang);

signals:
    // At each showing, before the rows are filled: from then on the run's date-time texts have
    // no seconds (the main window switches the long time format).
    void ListeWirdGezeigt();

protected:
    void ErstelleInhalt() override;
    void FormShow() override;

private:
    void BListeLoeschenClick();

    const TBestenliste& Liste;
    const TRegionaleEinstellungen& Regional;
    std::array<QLabel*, 3> Ueberschriften{};
    // Row by row from the top: 3 × 3 ranks 1 to 3, then 4 × 4, then 5 × 5.
    std::array<TZeile, 9> Zeilen{};
    std::array<QWidget*, 9> Eintraege{};
};
