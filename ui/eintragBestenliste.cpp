// ui/eintragBestenliste.cpp – the name-entry dialog: congratulation, the name box and "OK".
#include "ui/eintragBestenliste.h"

#include "storage/werte.h"
#include "ui/textzugang.h"
#include "ui/zugang.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The name box. Its accessible reads the name as one whole line: Qt's own gives a screen reader
// the line one character short ("Ann" for "Anna").
class TNamenFeld : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    // Tab selects the whole name as it comes in. Unannounced: a screen reader hears the box with
    // its selected name when the focus arrives, and would say the selection once more before.
    void focusInEvent(QFocusEvent* event) override {
        const TOhneVorleser stumm;
        QLineEdit::focusInEvent(event);
    }
};

class TNamenFeldZugang : public TTextZugang {
public:
    explicit TNamenFeldZugang(QLineEdit* feld) : TTextZugang(feld) {}

    QAccessible::State state() const override {
        QAccessible::State zustand = TTextZugang::state();
        zustand.editable = !Feld()->isReadOnly();
        return zustand;
    }

    int cursorPosition() const override { return Feld()->cursorPosition(); }
    void setCursorPosition(int position) override { Feld()->setCursorPosition(position); }
    int selectionCount() const override { return Feld()->hasSelectedText() ? 1 : 0; }
    void selection(int nummer, int* anfang, int* ende) const override {
        *anfang = *ende = 0;
        if (nummer == 0 && Feld()->hasSelectedText()) {
            *anfang = Feld()->selectionStart();
            *ende = Feld()->selectionEnd();
        }
    }
    void removeSelection(int nummer) override {
        if (nummer == 0)
            Feld()->deselect();
    }
    void setSelection(int nummer, int anfang, int ende) override {
        if (nummer == 0)
            Feld()->setSelection(anfang, ende - anfang);
    }
    void scrollToSubstring(int anfang, int ende) override {
        Q_UNUSED(anfang);
        Feld()->setCursorPosition(ende);
    }

    // Where the characters are on the screen.
    QRect characterRect(int position) const override {
        const QRect innen = Feld()->contentsRect().marginsRemoved(Feld()->textMargins());
        const QFontMetrics masse(Feld()->font());
        const QString text = Feld()->text();
        const int links = masse.horizontalAdvance(text.left(position));
        const int breite = position < text.size() ? masse.horizontalAdvance(text.at(position)) : 1;
        return QRect(Feld()->mapToGlobal(QPoint(innen.left() + 2 + links, innen.top())),
                     QSize(breite, innen.height()));
    }
    int offsetAtPoint(const QPoint& punkt) const override {
        return Feld()->cursorPositionAt(Feld()->mapFromGlobal(punkt));
    }

protected:
    // A single line: a line, a paragraph or a sentence is all of it.
    QString Text() const override { return Feld()->text(); }

private:
    QLineEdit* Feld() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

bool TNamenPruefer::IstSpeicherbar(const QString& text) {
    for (const QChar zeichen : text)
        if (zeichen.category() == QChar::Other_Control || !IstWindows1252(zeichen))
            return false;
    return true;
}

QValidator::State TNamenPruefer::validate(QString& eingabe, int& position) const {
    Q_UNUSED(position);
    return IstSpeicherbar(eingabe) ? Acceptable : Invalid;
}

TBestlistenEintragForm::TBestlistenEintragForm(QWidget* parent)
    : TDialog(parent, QStringLiteral("Eintrag in Bestenliste"), 225, 136) {
    setObjectName(QStringLiteral("BestlistenEintragForm"));
}

void TBestlistenEintragForm::ErstelleInhalt() {
    LGlueckwunsch =
        NeuesLabel(this, QStringLiteral("Label1"), QStringLiteral("Herzlichen Glückwunsch!"), 6, 6);
    LBegruendung = NeuerTextblock(this, QStringLiteral("Label2"),
                                  QStringLiteral("Du gehörst zu den Besten, die dieses Spiel auf "
                                                 "diesem Computer bisher gespielt haben."),
                                  QRect(6, 24, 205, 26));
    LNamenFrage = NeuesLabel(this, QStringLiteral("Label3"),
                             QStringLiteral("Bitte gib deinen Namen ein:"), 6, 60);
    // A screen reader reads a new dialog's labels of three words or more only: the
    // congratulation comes with the sentence below it.
    LBegruendung->setAccessibleName(LGlueckwunsch->text() + u' ' + LBegruendung->text());

    MitZugang<TNamenFeld, TNamenFeldZugang>();
    EdName = new TNamenFeld(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setGeometry(0, 78, 223, 21);
    EdName->setValidator(new TNamenPruefer(EdName));
    // A screen reader names the box by its label.
    LNamenFrage->setBuddy(EdName);

    BSchliessen = NeuerSchliessknopf(QStringLiteral("&OK"), QRect(72, 108, 75, 25));
    BSchliessen->setDefault(true);
}

void TBestlistenEintragForm::FormShow() {
    // The name typed last stays, selected: Enter takes it again, typing replaces it.
    EdName->setFocus();
    // Unannounced: a screen reader would say the selection before the dialog itself. It hears
    // the selected name with the box when the dialog opens.
    const TOhneVorleser stumm;
    EdName->selectAll();
}

#include "eintragBestenliste.moc"
