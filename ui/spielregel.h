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
    // The rules as a screen reader gets them: the text of the box, where a line that ends in a
    // blank runs on into the next one (a sentence broken for the eye) joined by a blank instead
    // of the line break. The same length, so every position is the box's own.
    static QString GesprochenerText(const QString& text);
    // Where each part a screen reader reads as one ends: after a sentence (its blanks and line
    // break with it) or at a line break. Positions in GesprochenerText, ascending, the last the
    // text's length.
    static QList<int> SatzEnden(const QString& gesprochen);

    QLabel* LUeberschrift = nullptr; // "Label1"
    QPushButton* BSchliessen = nullptr;
    QPlainTextEdit* MemoRegeln = nullptr; // "Memo1": read-only, keeps only the focus Tab gives

protected:
    void ErstelleInhalt() override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MemoRegelnEnter();
    // Up and Down in the text box: the cursor to the start of the previous or next sentence.
    void GeheZuSatz(bool vor);
    // Up, Down, Page Up, Page Down, Home and End scroll the text box, which never keeps the
    // focus; false for any other key.
    bool RolleText(const QKeyEvent* event);
};
