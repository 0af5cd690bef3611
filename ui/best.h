// ui/best.h – the highscore list dialog: three results per board size and the clear command.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class THauptForm;

class TBestlistForm : public QDialog {
    Q_OBJECT

public:
    TBestlistForm(THauptForm& haupt, QWidget* parent = nullptr);

    // The labels of one row: rank, name, moves, date.
    struct TZeile {
        QLabel* Rang;
        QLabel* Name;
        QLabel* Moves;
        QLabel* Date;
    };
    // Row `rang` (1 to 3) of board size `n` (3 to 5). The labels are named `Label4` to `Label12`
    // (rank, row by row from the top) and `LBest3x3_Name_1` to `LBest5x5_Date_3`.
    TZeile Zeile(int n, int rang) const;

    // Headings "3 x 3", "4 x 4", "5 x 5".
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

    QPushButton* BSchliessen = nullptr;
    QPushButton* BListeLoeschen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BSchliessenClick();
    void BListeLoeschenClick();

    THauptForm& Haupt;
    // Row by row from the top: 3 × 3 ranks 1 to 3, then 4 × 4, then 5 × 5.
    std::array<TZeile, 9> Zeilen{};
};
