// ui/klicklabel.cpp – clicks and double-clicks on a label; the link label's keys, focus and
// accessibility.
#include "ui/klicklabel.h"

#include "ui/zugang.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

void TKlickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Gedrueckt = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TKlickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Released outside the label: the click was taken back.
        const bool klick = Gedrueckt && rect().contains(event->position().toPoint());
        Gedrueckt = false;
        event->accept();
        if (klick)
            emit Klick();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TKlickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The second press of the pair: its release is no further click, so a double click on a
        // link opens it once.
        Gedrueckt = false;
        event->accept();
        emit DoppelKlick();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

namespace {

// What a screen reader sees of a link label: a link named by its text, with a "Press" action.
class TVerweisZugang : public QAccessibleWidget {
public:
    explicit TVerweisZugang(TVerweisLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TVerweisLabel*>(widget())->text();
        return QAccessibleWidget::text(art);
    }

    QAccessible::State state() const override {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.linked = true;
        return zustand;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& aktion) override {
        if (aktion == pressAction())
            static_cast<TVerweisLabel*>(widget())->Betaetige();
        else
            QAccessibleWidget::doAction(aktion);
    }

    QStringList keyBindingsForAction(const QString& aktion) const override {
        if (aktion == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(aktion);
    }
};

} // namespace

TVerweisLabel::TVerweisLabel(const QString& text, QWidget* parent) : TKlickLabel(text, parent) {
    MitZugang<TVerweisLabel, TVerweisZugang>();
    setCursor(Qt::PointingHandCursor);
    // Tab only: a mouse click opens the link without leaving a focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    QPalette farben = palette();
    farben.setColor(QPalette::WindowText, farben.color(QPalette::Highlight));
    setPalette(farben);
}

void TVerweisLabel::Betaetige() {
    emit Klick();
}

void TVerweisLabel::keyPressEvent(QKeyEvent* event) {
    const bool taste = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    if (taste && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Taken here, so the dialog's default button does not see it; a held key opens once.
        event->accept();
        if (!event->isAutoRepeat())
            Betaetige();
        return;
    }
    TKlickLabel::keyPressEvent(event);
}

void TVerweisLabel::paintEvent(QPaintEvent* event) {
    TKlickLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter maler(this);
    QStyleOptionFocusRect rahmen;
    rahmen.initFrom(this);
    rahmen.backgroundColor = palette().color(QPalette::Window);
    maler.drawPrimitive(QStyle::PE_FrameFocusRect, rahmen);
}
