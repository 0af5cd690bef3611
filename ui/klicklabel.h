// ui/klicklabel.h – a label that reports clicks and double-clicks of the left mouse button.
#pragma once

#include <QLabel>

class TKlickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Hand cursor and the highlight colour as text colour, the look of a web link.
    void AlsVerweis();

signals:
    // A left click: pressed and released over the label.
    void Klick();
    void DoppelKlick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool Gedrueckt = false;
};
