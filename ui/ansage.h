// ui/ansage.h – spoken messages: what a screen reader says after a command, with nothing drawn.
#pragma once

#include <QWidget>

// The notification inside TAnsage: it carries the message as its accessible name.
class TMeldung : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    QString Text;
};

// A hidden status line that a screen reader reads aloud once per message ("leer, 1 Zug", "Nur
// Kreuze können gespielt werden."). To accessibility it is a status bar holding a notification
// that appears with each message: Orca reads a notification that appears without moving the
// focus, and one inside a status bar without its role name. Changes of a name or a description
// would not do: Qt 6.4 sends them in a form Orca 43 does not speak.
class TAnsage : public QWidget {
    Q_OBJECT

public:
    explicit TAnsage(QWidget* eltern);

    // Has the text read aloud now; the same text again is read again.
    void Sage(const QString& text);
    // The text said last.
    QString Text() const { return Meldung->Text; }

    TMeldung* const Meldung;
};
