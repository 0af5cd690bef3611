// ui/spielregel.h – the rules dialog: a heading, the fixed rules text and an OK button.
#pragma once

#include "ui/fenster.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TSpielregelForm : public TDialog {
    Q_OBJECT

public:
    explicit TSpielregelForm(QWidget* parent = nullptr);

    // The rules, one entry per line of the text box.
    static QStringList Regeltext();

    QLabel* LUeberschrift = nullptr; // "Label1"
    QPushButton* BSchliessen = nullptr;
    QPlainTextEdit* MemoRegeln = nullptr; // "Memo1": read-only, keeps only the focus Tab gives

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MemoRegelnEnter();
    // Up, Down, Page Up, Page Down, Home and End scroll the text box, which never keeps the
    // focus; false for any other key.
    bool RolleText(const QKeyEvent* event);
};
