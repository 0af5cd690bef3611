// ui/ansage.cpp – spoken messages: a hidden status bar whose notification appears per message.
#include "ui/ansage.h"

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

// Keyed by class name: the interface is made when the widget is, before any property is set.
QAccessibleInterface* AnsageZugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String(TMeldung::staticMetaObject.className()))
        return new TMeldungZugang(static_cast<TMeldung*>(objekt));
    if (klasse == QLatin1String(TAnsage::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::StatusBar);
    return nullptr;
}

QWidget* MitFabrik(QWidget* eltern) {
    static const bool eingerichtet = (QAccessible::installFactory(AnsageZugang), true);
    Q_UNUSED(eingerichtet);
    return eltern;
}

} // namespace

TAnsage::TAnsage(QWidget* eltern) : QWidget(MitFabrik(eltern)), Meldung(new TMeldung(this)) {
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
