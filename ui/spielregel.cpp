// ui/spielregel.cpp – the rules dialog; its text box is read-only and keeps only the focus Tab
// gives.
#include "ui/spielregel.h"

#include "ui/fenster.h"
#include "ui/textzugang.h"
#include "ui/zugang.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {

// The rules' text box. Its screen-reader interface reads the text by sentences where Qt's own
// reads the lines as shown: the rules break their sentences across lines.
class TRegelText : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;
};

class TRegelTextZugang : public TTextZugang {
public:
    explicit TRegelTextZugang(QPlainTextEdit* feld) : TTextZugang(feld) {}

    QAccessible::State state() const override {
        QAccessible::State zustand = TTextZugang::state();
        zustand.readOnly = true;
        zustand.multiLine = true;
        return zustand;
    }

    int cursorPosition() const override { return Feld()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor zeiger = Feld()->textCursor();
        zeiger.setPosition(std::clamp(position, 0, characterCount()));
        Feld()->setTextCursor(zeiger);
    }
    int selectionCount() const override { return Feld()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int nummer, int* anfang, int* ende) const override {
        const QTextCursor zeiger = Feld()->textCursor();
        *anfang = *ende = 0;
        if (nummer == 0 && zeiger.hasSelection()) {
            *anfang = zeiger.selectionStart();
            *ende = zeiger.selectionEnd();
        }
    }
    void removeSelection(int nummer) override {
        if (nummer != 0)
            return;
        QTextCursor zeiger = Feld()->textCursor();
        zeiger.clearSelection();
        Feld()->setTextCursor(zeiger);
    }
    void setSelection(int nummer, int anfang, int ende) override {
        if (nummer != 0)
            return;
        QTextCursor zeiger = Feld()->textCursor();
        zeiger.setPosition(std::clamp(anfang, 0, characterCount()));
        zeiger.setPosition(std::clamp(ende, 0, characterCount()), QTextCursor::KeepAnchor);
        Feld()->setTextCursor(zeiger);
    }
    void scrollToSubstring(int anfang, int ende) override {
        Q_UNUSED(ende);
        setCursorPosition(anfang);
    }
    QRect characterRect(int position) const override {
        QTextCursor zeiger(Feld()->document());
        zeiger.setPosition(std::clamp(position, 0, characterCount()));
        const QRect platz = Feld()->cursorRect(zeiger);
        return QRect(Feld()->viewport()->mapToGlobal(platz.topLeft()), platz.size());
    }
    int offsetAtPoint(const QPoint& punkt) const override {
        return Feld()->cursorForPosition(Feld()->viewport()->mapFromGlobal(punkt)).position();
    }

protected:
    QString Text() const override {
        return TSpielregelForm::GesprochenerText(Feld()->toPlainText());
    }
    // A line, a paragraph or a sentence is the sentence (or the line without one) at the
    // position.
    QList<int> TeilEnden(const QString& text) const override {
        return TSpielregelForm::SatzEnden(text);
    }

private:
    QPlainTextEdit* Feld() const { return static_cast<QPlainTextEdit*>(widget()); }
};

} // namespace

QString TSpielregelForm::GesprochenerText(const QString& text) {
    QString gesprochen = text;
    for (qsizetype i = 1; i + 1 < gesprochen.size(); ++i)
        if (gesprochen[i] == u'\n' && gesprochen[i - 1] == u' ' && gesprochen[i + 1] != u'\n')
            gesprochen[i] = u' ';
    return gesprochen;
}

QList<int> TSpielregelForm::SatzEnden(const QString& gesprochen) {
    QList<int> enden;
    const int laenge = static_cast<int>(gesprochen.size());
    for (int i = 0; i < laenge; ++i) {
        const QChar zeichen = gesprochen[i];
        const bool satzende = (zeichen == u'.' || zeichen == u'!') &&
                              (i + 1 == laenge || gesprochen[i + 1].isSpace());
        if (zeichen != u'\n' && !satzende)
            continue;
        int ende = i + 1;
        if (satzende) {
            // The blanks after the sentence and its line break belong to it.
            while (ende < laenge && gesprochen[ende] == u' ')
                ++ende;
            if (ende < laenge && gesprochen[ende] == u'\n')
                ++ende;
        }
        enden << ende;
        i = ende - 1;
    }
    if (enden.isEmpty() || enden.last() < laenge)
        enden << laenge;
    return enden;
}

TSpielregelForm::TSpielregelForm(QWidget* parent)
    : TDialog(parent, QStringLiteral("Spielregeln"), 403, 266) {
    // What a screen reader says with the dialog's name when it opens: the text is a Tab away.
    setAccessibleDescription(
        QStringLiteral("Mit Tab zum Text, mit Pfeil ab und Pfeil auf von Satz zu Satz."));
}

void TSpielregelForm::ErstelleInhalt() {
    LUeberschrift =
        NeueUeberschrift(this, QStringLiteral("Label1"), QStringLiteral("Spielregeln"), 6, 6);

    BSchliessen = NeuerSchliessknopf(QStringLiteral("&OK"), QRect(324, 4, 75, 25));
    BSchliessen->setDefault(true);
    BSchliessen->installEventFilter(this);

    MitZugang<TRegelText, TRegelTextZugang>();
    MemoRegeln = new TRegelText(this);
    MemoRegeln->setObjectName(QStringLiteral("Memo1"));
    MemoRegeln->setGeometry(0, 33, 403, 233);
    MemoRegeln->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The button face as background, so the text looks like part of the dialog.
    QPalette farben = MemoRegeln->palette();
    farben.setColor(QPalette::Base, farben.color(QPalette::Button));
    MemoRegeln->setPalette(farben);
    MemoRegeln->setPlainText(Regeltext().join(QLatin1Char('\n')));
    // Read-only as well: dropped or pasted text would otherwise reach the box without a key press.
    MemoRegeln->setReadOnly(true);
    // A text cursor for the keyboard: reached with Tab, the arrows move it line by line, and a
    // screen reader reads each line it reaches.
    MemoRegeln->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    MemoRegeln->setAccessibleName(QStringLiteral("Spielregeln"));
    MemoRegeln->installEventFilter(this);

    BSchliessen->setFocus();
}

QStringList TSpielregelForm::Regeltext() {
    return {
        QStringLiteral("Geklickt werden darf nur auf die Kreuze. Wenn du auf ein Kreuz klickst, "
                       "dann "),
        QStringLiteral("wird dieses gelöscht und die Felder, die direkt benachbart sind, ändern "
                       "ihr "),
        QStringLiteral("Symbol. Leere Felder erhalten ein Kreuz, bei Feldern mit Kreuz wird "
                       "dieses gelöscht."),
        QString(),
        QStringLiteral("Ziel des Spiels:"),
        QString(),
        QStringLiteral("3x3 und 5x5 großes Spielfeld:"),
        QStringLiteral("Hier musst du erreichen, dass alle Felder bis auf das Mittelfeld "
                       "angekreuzt sind. "),
        QString(),
        QStringLiteral("4x4 großes Spielfeld:"),
        QStringLiteral("Hier musst du erreichen, dass alle Felder bis auf ein beliebiges "
                       "angekreuzt sind."),
        QString(),
        QStringLiteral("Immer gilt:"),
        QStringLiteral("Wenn alle Felder leer sein sollten, hast du verloren!"),
        QString(),
        QStringLiteral("Wenn du magst, kannst du natürlich auch versuchen so zu spielen, dass "
                       "du "),
        QStringLiteral("verlierst, dass du also nur noch leere Felder hast. Auch das ist nicht "
                       "ganz leicht!"),
    };
}

bool TSpielregelForm::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == MemoRegeln && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        // Tab leads into the text to read it; a click or any other way gives the focus to OK.
        if (grund != Qt::TabFocusReason && grund != Qt::BacktabFocusReason)
            MemoRegelnEnter();
    }
    // In the text box Up and Down go by sentences, as a screen reader reads it.
    if (objekt == MemoRegeln && event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        if ((taste->key() == Qt::Key_Down || taste->key() == Qt::Key_Up) &&
            (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            GeheZuSatz(taste->key() == Qt::Key_Down);
            return true;
        }
    }
    // The button would take the arrow keys to move the focus.
    if (objekt == BSchliessen && event->type() == QEvent::KeyPress &&
        RolleText(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(objekt, event);
}

void TSpielregelForm::keyPressEvent(QKeyEvent* event) {
    if (RolleText(event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool TSpielregelForm::RolleText(const QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QAbstractSlider::SliderAction schritt = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Up:
        schritt = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        schritt = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        schritt = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        schritt = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        schritt = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        schritt = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    MemoRegeln->verticalScrollBar()->triggerAction(schritt);
    return true;
}

void TSpielregelForm::MemoRegelnEnter() {
    BSchliessen->setFocus();
}

void TSpielregelForm::GeheZuSatz(bool vor) {
    const QString gesprochen = GesprochenerText(MemoRegeln->toPlainText());
    const QList<int> enden = SatzEnden(gesprochen);
    QList<int> anfaenge{0};
    for (const int ende : enden)
        // Empty lines are passed over.
        if (ende < gesprochen.size() && gesprochen[ende] != u'\n')
            anfaenge << ende;
    QTextCursor zeiger = MemoRegeln->textCursor();
    const int jetzt = zeiger.position();
    int ziel = jetzt;
    if (vor) {
        const auto naechster = std::upper_bound(anfaenge.cbegin(), anfaenge.cend(), jetzt);
        if (naechster != anfaenge.cend())
            ziel = *naechster;
    } else {
        auto vorheriger = std::lower_bound(anfaenge.cbegin(), anfaenge.cend(), jetzt);
        if (vorheriger != anfaenge.cbegin())
            ziel = *std::prev(vorheriger);
    }
    if (ziel == jetzt)
        return;
    zeiger.setPosition(ziel);
    MemoRegeln->setTextCursor(zeiger);
}

#include "spielregel.moc"
