// ui/Ueber.h – the About dialog: photograph, version, dedication, links and two hidden gestures.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TKlickLabel;
class TVerweisLabel;
class THauptForm;

class TUeberForm : public QDialog {
    Q_OBJECT

public:
    // `haupt` is the main window whose game the hidden gestures act on.
    explicit TUeberForm(THauptForm& haupt, QWidget* parent = nullptr);

    QLabel* Foto = nullptr;
    QLabel* Label1 = nullptr;
    TKlickLabel* Label2 = nullptr;
    TKlickLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;
    TVerweisLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    TVerweisLabel* Label4 = nullptr;
    QPushButton* BSchliessen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Label4Click();
    void Label6Click();
    // Puts the solution position on the board, only while reverse play is on.
    void Label2DblClick();
    // Switches reverse play on or off.
    void Label7DblClick();
    void BSchliessenClick();

    THauptForm& Haupt;
};
