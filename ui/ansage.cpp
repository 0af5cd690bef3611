// ui/ansage.cpp – the spoken texts, and a hidden status bar whose notification appears per message.
#include "ui/ansage.h"

#include "ui/woerter.h"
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

QString GroesseUndKreuze(const TSpielLage& lage) {
    return QStringLiteral("%1 x %1, ").arg(lage.Groesse) + Gezaehlt(lage.Kreuze, "Kreuz", "Kreuze");
}

} // namespace

TSpielLage LageVon(const TSpiel& spiel) {
    return TSpielLage{spiel.Stand(), spiel.Feldgroesse, spiel.ZaehleKreuze(), spiel.AnzahlZuege,
                      spiel.Umkehrmodus};
}

QString ZellInhalt(Feldwert wert) {
    switch (wert) {
    case Kreuz:
        return QStringLiteral("Kreuz");
    case Gewonnen:
        return QStringLiteral("lachendes Gesicht");
    case Verloren:
        return QStringLiteral("trauriges Gesicht");
    default:
        return QStringLiteral("leer");
    }
}

QString ZellBeschreibung(Feldwert wert, int x, int y) {
    return QStringLiteral("Zeile %1, Spalte %2: ").arg(y).arg(x) + ZellInhalt(wert);
}

QString SpielBeschreibung(const TSpielLage& lage, bool ungewinnbar) {
    switch (lage.Stand) {
    case TSpielstand::Gewonnen:
        return QStringLiteral("Gewonnen nach ") + ZuegeTextDativ(lage.Zuege);
    case TSpielstand::Verloren:
        return QStringLiteral("Verloren nach ") + ZuegeTextDativ(lage.Zuege);
    case TSpielstand::Laeuft:
        break;
    }
    return GroesseUndKreuze(lage) + QStringLiteral(", ") + ZuegeText(lage.Zuege) +
           (ungewinnbar ? QStringLiteral(", nicht zu gewinnen") : QString());
}

QString ZugAnsage(const TSpielLage& lage, Feldwert zelle, bool gezogen) {
    if (lage.Stand != TSpielstand::Laeuft)
        return SpielBeschreibung(lage); // the end, or a press on a face after it
    if (!gezogen)
        return lage.Umkehrmodus ? QStringLiteral("Nur leere Felder können gespielt werden.")
                                : QStringLiteral("Nur Kreuze können gespielt werden.");
    return ZellInhalt(zelle) + QStringLiteral(", ") + ZuegeText(lage.Zuege);
}

QString NeuesSpielAnsage(const TSpielLage& lage) {
    return QStringLiteral("Neues Spiel, ") + GroesseUndKreuze(lage);
}

QString ZurueckAnsage(const TSpielLage& lage) {
    return QStringLiteral("Zug zurückgenommen, ") + ZuegeText(lage.Zuege);
}

QString TippAnsage(int x, int y, int zuege) {
    return QStringLiteral("Tipp: Spalte %1, Zeile %2, noch ").arg(x).arg(y) + ZuegeText(zuege);
}

QString UngewinnbarText() {
    return QStringLiteral("Dieses Spiel ist nicht zu gewinnen.\r\nBeginne ein neues Spiel.");
}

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
