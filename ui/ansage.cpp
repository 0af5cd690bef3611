// ui/ansage.cpp – spoken messages: a hidden status bar whose notification appears per message.
#include "ui/ansage.h"

#include "ui/zugang.h"

#include <QAccessibleWidget>

namespace {

class TMeldungZugang : public QAccessibleWidget {
public:
    explicit TMeldungZugang(TMeldung* meldung)
        : QAccessibleWidget(meldung, QAccessible::Notification) {}
    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name)
            return static_cast<const TMeldung*>(widget())->Text;
        return QAccessibleWidget::text(art);
    }
};

} // namespace

TAnsage::TAnsage(QWidget* eltern)
    : QWidget(MitZugang<TAnsage, TZugangMitRolle<QAccessible::StatusBar>>(
          MitZugang<TMeldung, TMeldungZugang>(eltern))),
      Meldung(new TMeldung(this)) {
    setObjectName(QStringLiteral("Ansage"));
    Meldung->setObjectName(QStringLiteral("AnsageText"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide(); // never shown: the message is for the ear alone
}

void TAnsage::Sage(const QString& text) {
    Meldung->Text = text;
    QAccessibleEvent erschienen(Meldung, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&erschienen);
}
