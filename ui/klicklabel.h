// ui/klicklabel.h – labels that report clicks and double-clicks, and a link label built on them.
#pragma once

#include <QLabel>

class TKlickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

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

// A one-line web link: hand cursor and the highlight colour as text colour; reached with Tab,
// where Return or Space act as a click; a screen reader finds a link with a "Press" action.
class TVerweisLabel : public TKlickLabel {
    Q_OBJECT

public:
    explicit TVerweisLabel(const QString& text, QWidget* parent = nullptr);

    // Acts as a click on the link (keyboard and screen reader).
    void Betaetige();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
