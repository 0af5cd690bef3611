// ui/spielregel.cpp – the rules dialog; its text box is read-only and keeps only the focus Tab
// gives.
#include "ui/spielregel.h"

#include "ui/fenster.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

TSpielregelForm::TSpielregelForm(QWidget* parent)
    : TDialog(parent, QStringLiteral("Spielregeln"), 403, 266) {
    LUeberschrift =
        NeueUeberschrift(this, QStringLiteral("Label1"), QStringLiteral("Spielregeln"), 6, 6);

    BSchliessen = NeuerSchliessknopf(QStringLiteral("&OK"), QRect(324, 4, 75, 25));
    BSchliessen->setDefault(true);
    BSchliessen->installEventFilter(this);

    MemoRegeln = new QPlainTextEdit(this);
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
