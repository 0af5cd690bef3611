// ui/eintragBestenliste.cpp – the name-entry dialog: congratulation, the name box and "OK".
#include "ui/eintragBestenliste.h"

#include "storage/werte.h"
#include "ui/zugang.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// An update handler that passes nothing on to a screen reader.
void Stumm(QAccessibleEvent* event) {
    Q_UNUSED(event);
}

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
        const QAccessible::UpdateHandler bisher = QAccessible::installUpdateHandler(Stumm);
        QLineEdit::focusInEvent(event);
        QAccessible::installUpdateHandler(bisher);
    }
};

class TNamenFeldZugang : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TNamenFeldZugang(QLineEdit* feld)
        : QAccessibleWidget(feld, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }
    QAccessible::State state() const override {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.editable = !Feld()->isReadOnly();
        zustand.selectableText = true;
        return zustand;
    }
    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Value)
            return Feld()->text();
        return QAccessibleWidget::text(art);
    }

    // The text, the cursor and the selection.
    QString text(int anfang, int ende) const override {
        return Feld()->text().mid(anfang, ende - anfang);
    }
    int characterCount() const override { return static_cast<int>(Feld()->text().size()); }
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
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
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
    QString attributes(int position, int* anfang, int* ende) const override {
        *anfang = 0;
        *ende = characterCount();
        Q_UNUSED(position);
        return QString();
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

    // A single line: a line, a paragraph or a sentence is all of it.
    QString textAtOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                         int* ende) const override {
        if (GanzeZeile(grenze)) {
            *anfang = 0;
            *ende = characterCount();
            return Feld()->text();
        }
        if (position == -2)
            position = cursorPosition();
        if (position >= characterCount()) {
            // Qt's own search for a word at the end of the text does not return.
            *anfang = *ende = characterCount();
            return QString();
        }
        return QAccessibleTextInterface::textAtOffset(position, grenze, anfang, ende);
    }
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                             int* ende) const override {
        if (GanzeZeile(grenze)) {
            *anfang = *ende = 0;
            return QString();
        }
        return QAccessibleTextInterface::textBeforeOffset(
            position == -2 ? cursorPosition() : position, grenze, anfang, ende);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                            int* ende) const override {
        if (GanzeZeile(grenze)) {
            *anfang = *ende = characterCount();
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(
            position == -2 ? cursorPosition() : position, grenze, anfang, ende);
    }

private:
    QLineEdit* Feld() const { return static_cast<QLineEdit*>(widget()); }
    static bool GanzeZeile(QAccessible::TextBoundaryType grenze) {
        return grenze == QAccessible::LineBoundary || grenze == QAccessible::ParagraphBoundary ||
               grenze == QAccessible::SentenceBoundary || grenze == QAccessible::NoBoundary;
    }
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
    const QAccessible::UpdateHandler bisher = QAccessible::installUpdateHandler(Stumm);
    EdName->selectAll();
    QAccessible::installUpdateHandler(bisher);
}

#include "eintragBestenliste.moc"
