// ui/ansage.cpp – the spoken texts, and a hidden status bar whose notification appears per message.
#include "ui/ansage.h"

#include "ui/woerter.h"
#include "ui/zugang.h"

namespace {

// "A", "A und B", "A, B und C".
QString Aufzaehlung(const QStringList& teile) {
    // An empty list gives an empty string, a single part gives itself unchanged.
    if (teile.size() < 2)
        return teile.join(QString());
    // ["A", "B", "C"]: the first two joined with ", " give "A, B", then " und C" is appended.
    return teile.first(teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
           teile.last();
}

// Each cell as "Zeile y, Spalte x", joined as an enumeration in list order.
QString Orte(const QList<QPoint>& zellen) {
    QStringList orte;
    for (const QPoint& zelle : zellen)
        orte << ZellOrt(zelle.x(), zelle.y());
    return Aufzaehlung(orte);
}

// The cells a move or an undo changed, after `wann` ("Jetzt", "Wieder"): "Jetzt Kreuz: …. ".
QString Folgen(const TZugFolgen& folgen, const QString& wann) {
    // Empty lists add nothing, so a move that changed no other cell yields an empty string and the
    // announcement goes straight on to the counts.
    QString text;
    if (!folgen.JetztKreuz.isEmpty())
        text += wann + QStringLiteral(" Kreuz: ") + Orte(folgen.JetztKreuz) + QStringLiteral(". ");
    if (!folgen.JetztLeer.isEmpty())
        text += wann + QStringLiteral(" leer: ") + Orte(folgen.JetztLeer) + QStringLiteral(". ");
    return text;
}

// For 3 and 5 crosses: "3 x 3, " followed by the counted crosses from Gezaehlt.
QString GroesseUndKreuze(const TSpielLage& lage) {
    return QStringLiteral("%1 x %1, ").arg(lage.Groesse) + Gezaehlt(lage.Kreuze, "Kreuz", "Kreuze");
}

} // namespace

// A snapshot of the game, so that the text functions depend only on these values.
TSpielLage LageVon(const TSpiel& spiel) {
    return TSpielLage{spiel.Stand(),     spiel.Feldgroesse, spiel.ZaehleKreuze(),
                      spiel.AnzahlZuege, spiel.Umkehrmodus, spiel.TippBenutzt};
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

// Arguments go row (y) first, then column (x), matching how the board is read.
QString ZellBeschreibung(Feldwert wert, int x, int y) {
    return QStringLiteral("Zeile %1, Spalte %2: ").arg(y).arg(x) + ZellInhalt(wert);
}

// A finished game returns its end text at once; only a running game gets size, crosses and moves.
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

QString TippGewinnHinweis() {
    return QStringLiteral("Mit Tipp gewonnen: kein Eintrag in die Bestenliste.");
}

// Visits cells row by row, left to right, so both lists come out in reading order. The played cell
// is skipped even though it changed, as the announcement names it separately.
TZugFolgen ZugFolgenVon(const TSpiel& spiel, int x, int y) {
    TZugFolgen folgen;
    const int n = spiel.Feldgroesse;
    for (int zy = 1; zy <= n; ++zy)
        for (int zx = 1; zx <= n; ++zx) {
            const int i = TSpiel::Index(zx, zy);
            // A cell counts as changed when it differs from SpielfeldVorher; any changed cell that
            // is not a cross lands in JetztLeer.
            if ((zx == x && zy == y) || spiel.Spielfeld[i] == spiel.SpielfeldVorher[i])
                continue;
            (spiel.Spielfeld[i] == Kreuz ? folgen.JetztKreuz : folgen.JetztLeer) << QPoint(zx, zy);
        }
    return folgen;
}

QString ZugAnsage(const TSpielLage& lage, Feldwert zelle, bool gezogen, const TZugFolgen& folgen) {
    // Why no name is asked for: said with the winning move.
    if (gezogen && lage.MitTipp && lage.Stand == TSpielstand::Gewonnen)
        return SpielBeschreibung(lage) + QStringLiteral(". ") + TippGewinnHinweis();
    if (lage.Stand != TSpielstand::Laeuft)
        return SpielBeschreibung(lage); // the end, or a press on a face after it
    // Not played: the reason depends on the mode, as reverse play takes empty cells and normal
    // play takes crosses.
    if (!gezogen)
        return lage.Umkehrmodus ? QStringLiteral("Nur leere Felder können gespielt werden.")
                                : QStringLiteral("Nur Kreuze können gespielt werden.");
    // E.g. "leer. " + "Jetzt Kreuz: Zeile 1, Spalte 2. " + "4 Kreuze" + ", " + the moves text +
    // ".".
    return ZellInhalt(zelle) + QStringLiteral(". ") + Folgen(folgen, QStringLiteral("Jetzt")) +
           Gezaehlt(lage.Kreuze, "Kreuz", "Kreuze") + QStringLiteral(", ") + ZuegeText(lage.Zuege) +
           u'.';
}

QString ZellOrt(int x, int y) {
    return QStringLiteral("Zeile %1, Spalte %2").arg(y).arg(x);
}

QString ZeilenAnsage(int y, const QList<Feldwert>& werte) {
    QStringList zellen;
    for (const Feldwert wert : werte)
        zellen << ZellInhalt(wert);
    return QStringLiteral("Zeile %1: ").arg(y) + zellen.join(QStringLiteral(", "));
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
    // n = 3, rang = 2, name "Anna": "3 x 3, 2. Anna"; moves and date follow only when not empty.
    QString text = QStringLiteral("%1 x %1, %2. ").arg(n).arg(rang) + name;
    if (!zuege.isEmpty())
        text += QStringLiteral(", ") + zuege;
    if (!datum.isEmpty())
        text += QStringLiteral(", ") + datum;
    return text;
}

QString NeuesSpielAnsage(const TSpielLage& lage) {
    return QStringLiteral("Neues Spiel, ") + GroesseUndKreuze(lage);
}

QString ZurueckAnsage(const TSpielLage& lage, const TZugFolgen& folgen, const QStringList& zeilen) {
    QString text = QStringLiteral("Zug zurückgenommen. ");
    for (const QString& zeile : zeilen)
        text += zeile + QStringLiteral(". ");
    return text + Folgen(folgen, QStringLiteral("Wieder")) +
           Gezaehlt(lage.Kreuze, "Kreuz", "Kreuze") + QStringLiteral(", ") + ZuegeText(lage.Zuege) +
           u'.';
}

// Compares the board before the undo with the game's board now, cell by cell in reading order.
TZugFolgen ZurueckFolgenVon(const TSpiel::Feld& vorher, const TSpiel& spiel) {
    TZugFolgen folgen;
    const int n = spiel.Feldgroesse;
    for (int zy = 1; zy <= n; ++zy)
        for (int zx = 1; zx <= n; ++zx) {
            const int i = TSpiel::Index(zx, zy);
            // Any cell in `vorher` that is neither empty nor a cross means the end position; the
            // cells collected so far are dropped and empty lists returned, so the caller speaks
            // the rows instead.
            if (vorher[i] != Leer && vorher[i] != Kreuz)
                return {}; // the end of a game: every cell changed
            if (vorher[i] != spiel.Spielfeld[i])
                (spiel.Spielfeld[i] == Kreuz ? folgen.JetztKreuz : folgen.JetztLeer)
                    << QPoint(zx, zy);
        }
    return folgen;
}

// One entry per row, 1 to Feldgroesse, each read from Wert(x, y) left to right.
QStringList BrettZeilen(const TSpiel& spiel) {
    QStringList zeilen;
    for (int y = 1; y <= spiel.Feldgroesse; ++y) {
        QList<Feldwert> werte;
        for (int x = 1; x <= spiel.Feldgroesse; ++x)
            werte << spiel.Wert(x, y);
        zeilen << ZeilenAnsage(y, werte);
    }
    return zeilen;
}

QString EintragAnsage(const QString& name, int platz, int n) {
    return name + QStringLiteral(": Platz %1 auf %2 x %2").arg(platz).arg(n);
}

QString TippAnsage(int x, int y, int zuege) {
    return QStringLiteral("Tipp: ") + ZellOrt(x, y) + QStringLiteral(", noch ") + ZuegeText(zuege);
}

QString UngewinnbarText() {
    // The \r\n splits the box text into two lines.
    return QStringLiteral("Dieses Spiel ist nicht zu gewinnen.\r\nBeginne ein neues Spiel.");
}

// The parent passes through both MitZugang calls before QWidget is built, so whatever they set up
// for TMeldung and for this widget is in place before Meldung is created in the member
// initialiser.
TAnsage::TAnsage(QWidget* eltern)
    : QWidget(MitZugang<TAnsage, TZugangMitRolle<QAccessible::StatusBar>>(
          MitZugang<TMeldung, TZugangMitName<TMeldung, QAccessible::Notification>>(eltern))),
      Meldung(new TMeldung(this)) {
    setObjectName(QStringLiteral("Ansage"));
    Meldung->setObjectName(QStringLiteral("AnsageText"));
    // No focus, no mouse, no size and hidden: the widget only exists for accessibility and must
    // not take input or space.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide(); // never shown: the message is for the ear alone
}

// The text is stored before the event, so the name read in response is the new one; an ObjectShow
// event is sent on every call, which is why the same text is read again.
void TAnsage::Sage(const QString& text) {
    Meldung->Text = text;
    QAccessibleEvent erschienen(Meldung, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&erschienen);
}
