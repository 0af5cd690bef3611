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
    // Row `rang` (1 to 3) of board size `n` (3 to 5).
    TZeile Zeile(int n, int rang) const;

    // Headings "3 x 3", "4 x 4", "5 x 5".
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    // Ranks, row by row from the top.
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel *LBest3x3_Name_1 = nullptr, *LBest3x3_Name_2 = nullptr, *LBest3x3_Name_3 = nullptr;
    QLabel *LBest3x3_Moves_1 = nullptr, *LBest3x3_Moves_2 = nullptr, *LBest3x3_Moves_3 = nullptr;
    QLabel *LBest3x3_Date_1 = nullptr, *LBest3x3_Date_2 = nullptr, *LBest3x3_Date_3 = nullptr;
    QLabel *LBest4x4_Name_1 = nullptr, *LBest4x4_Name_2 = nullptr, *LBest4x4_Name_3 = nullptr;
    QLabel *LBest4x4_Moves_1 = nullptr, *LBest4x4_Moves_2 = nullptr, *LBest4x4_Moves_3 = nullptr;
    QLabel *LBest4x4_Date_1 = nullptr, *LBest4x4_Date_2 = nullptr, *LBest4x4_Date_3 = nullptr;
    QLabel *LBest5x5_Name_1 = nullptr, *LBest5x5_Name_2 = nullptr, *LBest5x5_Name_3 = nullptr;
    QLabel *LBest5x5_Moves_1 = nullptr, *LBest5x5_Moves_2 = nullptr, *LBest5x5_Moves_3 = nullptr;
    QLabel *LBest5x5_Date_1 = nullptr, *LBest5x5_Date_2 = nullptr, *LBest5x5_Date_3 = nullptr;

    QPushButton* BSchliessen = nullptr;
    QPushButton* BListeLoeschen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BSchliessenClick();
    void BListeLoeschenClick();

    THauptForm& Haupt;
    std::array<TZeile, 9> Zeilen{};
};
