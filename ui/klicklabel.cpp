// ui/klicklabel.cpp – clicks and double-clicks on a label, and the look of a link label.
#include "ui/klicklabel.h"

#include <QMouseEvent>

void TKlickLabel::AlsVerweis() {
    setCursor(Qt::PointingHandCursor);
    QPalette farben = palette();
    farben.setColor(QPalette::WindowText, farben.color(QPalette::Highlight));
    setPalette(farben);
}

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
        Gedrueckt = true; // the second press of the pair; its release is a click as well
        event->accept();
        emit DoppelKlick();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}
