// ui/ansage.cpp – spoken messages: a hidden status bar whose notification appears per message.
#include "ui/ansage.h"

#include "ui/woerter.h"
#include "ui/zellknopf.h"
#include "ui/zugang.h"

#include <QAccessibleWidget>

namespace {

// "A", "A und B", "A, B und C".
QString Aufzaehlung(const QStringList& teile) {
    if (teile.size() < 2)
        return teile.join(QString());
    return teile.first(teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
           teile.last();
}

QString Orte(const QList<QPoint>& zellen) {
    QStringList orte;
    for (const QPoint& zelle : zellen)
        orte << ZellOrt(zelle.x(), zelle.y());
    return Aufzaehlung(orte);
}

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

QString ZellOrt(int x, int y) {
    return QStringLiteral("Zeile %1, Spalte %2").arg(y).arg(x);
}

QString ZugFolgenAnsage(Feldwert gespielt, const QList<QPoint>& jetztKreuz,
                        const QList<QPoint>& jetztLeer, int kreuze, int zuege) {
    QString text = ZellInhalt(gespielt) + QStringLiteral(". ");
    if (!jetztKreuz.isEmpty())
        text += QStringLiteral("Jetzt Kreuz: ") + Orte(jetztKreuz) + QStringLiteral(". ");
    if (!jetztLeer.isEmpty())
        text += QStringLiteral("Jetzt leer: ") + Orte(jetztLeer) + QStringLiteral(". ");
    return text + Gezaehlt(kreuze, "Kreuz", "Kreuze") + QStringLiteral(", ") + ZuegeText(zuege) +
           u'.';
}

QString StandAnsage(int n, int kreuze, int zuege) {
    return QStringLiteral("%1 x %1, ").arg(n) + Gezaehlt(kreuze, "Kreuz", "Kreuze") +
           QStringLiteral(", ") + ZuegeText(zuege);
}

QString ZeilenAnsage(int y, const QList<Feldwert>& werte) {
    QStringList zellen;
    for (const Feldwert wert : werte)
        zellen << ZellInhalt(wert);
    return QStringLiteral("Zeile %1: ").arg(y) + zellen.join(QStringLiteral(", "));
}

QString TippAnsage(int x, int y, int zuege) {
    return QStringLiteral("Tipp: ") + ZellOrt(x, y) + QStringLiteral(", noch ") + ZuegeText(zuege);
}

QString SpielVorbeiAnsage() {
    return QStringLiteral("Das Spiel ist vorbei. Neues Spiel mit Strg+N.");
}

QString NichtsZurueckAnsage() {
    return QStringLiteral("Kein Zug zum Zurücknehmen.");
}

QString RandAnsage() {
    return QStringLiteral("Rand");
}

QString OptionAnsage(const QString& option, bool an) {
    return option + (an ? QStringLiteral(" an") : QStringLiteral(" aus"));
}

QString BestenlistenZeile(int n, int rang, const QString& name, const QString& zuege,
                          const QString& datum) {
    QString text = QStringLiteral("%1 x %1, %2. ").arg(n).arg(rang) + name;
    if (!zuege.isEmpty())
        text += QStringLiteral(", ") + zuege;
    if (!datum.isEmpty())
        text += QStringLiteral(", ") + datum;
    return text;
}

QString TippGewinnAnsage() {
    return QStringLiteral("Mit Tipp gewonnen: kein Eintrag in die Bestenliste.");
}
