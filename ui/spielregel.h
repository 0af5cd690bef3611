// ui/spielregel.h – the rules dialog: a heading, the fixed rules text and an OK button.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TSpielregelForm : public QDialog {
    Q_OBJECT

public:
    explicit TSpielregelForm(QWidget* parent = nullptr);

    // The rules, one entry per line of the text box.
    static QStringList Regeltext();

    QLabel* Label1 = nullptr;
    QPushButton* BSchliessen = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BSchliessenClick();
    void Memo1Enter();
    void Memo1Change();
    // Up, Down, Page Up, Page Down, Home and End scroll the text box, which never keeps the
    // focus; false for any other key.
    bool RolleText(const QKeyEvent* event);
};
