// ui/eintragBestenliste.h – the name-entry dialog shown after a win that enters the highscores.
#pragma once

#include "ui/fenster.h"

#include <QValidator>

class QLabel;
class QLineEdit;
class QPushButton;

// Accepts only text the settings file can store unchanged: Windows-1252 characters that
// survive the round trip, and no control characters.
class TNamenPruefer : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int& position) const override;

    static bool IstSpeicherbar(const QString& text);
};

class TBestlistenEintragForm : public TDialog {
    Q_OBJECT

public:
    explicit TBestlistenEintragForm(QWidget* parent = nullptr);

    QLabel* LGlueckwunsch = nullptr; // "Label1"
    QLabel* LBegruendung = nullptr;  // "Label2": why the name is asked for
    QLabel* LNamenFrage = nullptr;   // "Label3": names the edit box for a screen reader
    // Never cleared: a later showing still holds the name typed last.
    QLineEdit* EdName = nullptr;
    QPushButton* BSchliessen = nullptr;

protected:
    void ErstelleInhalt() override;
    void FormShow() override;
};
