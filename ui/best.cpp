// ui/best.cpp – the highscore list dialog: shows the nine results and clears the whole list.
#include "ui/best.h"

#include "core/bestenliste.h"
#include "storage/regional.h"
#include "ui/ansage.h"
#include "ui/fenster.h"
#include "ui/woerter.h"
#include "ui/zugang.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr int ZeilenOben[9] = {12, 30, 48, 84, 102, 120, 162, 180, 198};

// A label of a list row or a heading. A screen reader hears the rows through the list's entries
// instead (see FormShow), each with its board size: it reads a new dialog by its labels of three
// words or more, so it would skip "8 Züge", read a long name out of its row and the headings
// ("3 x 3") before the dialog's description, which says how to reach the list.
class TZeilenFeld : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
    // The whole text also where the label shows it cut.
    QString ZugangsName() const { return accessibleName().isEmpty() ? text() : accessibleName(); }
};

// The list of the entries: one stop in the tab order, which hands the focus on to the entry
// walked to last.
class TListe : public QWidget {
    Q_OBJECT

public:
    explicit TListe(QWidget* eltern) : QWidget(eltern) { setFocusPolicy(Qt::StrongFocus); }
    QWidget* Aktuell = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::BacktabFocusReason && Rueckwaerts) {
            // Shift+Tab from an entry leaves the list.
            Rueckwaerts = false;
            QWidget::focusNextPrevChild(false);
            return;
        }
        if (Aktuell)
            Aktuell->setFocus(event->reason());
    }
    bool focusNextPrevChild(bool vor) override {
        Rueckwaerts = !vor && focusWidget() != this && isAncestorOf(focusWidget());
        return QWidget::focusNextPrevChild(vor);
    }

private:
    bool Rueckwaerts = false;
};

// One entry of the list for the keyboard and a screen reader; Up and Down go to its neighbours.
class TListenEintrag : public QWidget {
    Q_OBJECT

public:
    explicit TListenEintrag(QWidget* eltern) : QWidget(eltern) {
        setFocusPolicy(Qt::ClickFocus); // Tab reaches the list, which hands on to its entry
    }
    QString Text;
    QString ZugangsName() const { return Text; }
    TListenEintrag* Vorher = nullptr;
    TListenEintrag* Nachher = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override {
        Q_UNUSED(event);
        if (!hasFocus())
            return;
        QStylePainter maler(this);
        QStyleOptionFocusRect rahmen;
        rahmen.initFrom(this);
        maler.drawPrimitive(QStyle::PE_FrameFocusRect, rahmen);
    }
    void keyPressEvent(QKeyEvent* event) override {
        TListenEintrag* ziel = event->key() == Qt::Key_Down ? Nachher
                               : event->key() == Qt::Key_Up ? Vorher
                                                            : nullptr;
        if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (ziel) {
            static_cast<TListe*>(parentWidget())->Aktuell = ziel;
            ziel->setFocus(Qt::OtherFocusReason);
        }
        event->accept();
    }
};

// A label of fixed size showing text exactly as given (no rich text, no access letters).
QLabel* NeuesFeld(QWidget* eltern, const QString& name, const QString& text, int x, int y,
                  int breite, Qt::Alignment ausrichtung) {
    auto* label = new TZeilenFeld(text, eltern);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(ausrichtung | Qt::AlignVCenter);
    label->setGeometry(x, y, breite, 13);
    return label;
}

} // namespace

TBestlistForm::TBestlistForm(const TBestenliste& liste, const TRegionaleEinstellungen& regional,
                             QWidget* parent)
    : TDialog(parent, QStringLiteral("Die Besten der Besten"), 417, 254), Liste(liste),
      Regional(regional) {
    setObjectName(QStringLiteral("BestlistForm"));
    // What a screen reader says with the dialog's name when it opens: the list is two Tabs away.
    setAccessibleDescription(QStringLiteral(
        "Mit zwei Mal Tab zur Liste, mit Pfeil ab und Pfeil auf von Eintrag zu Eintrag."));
    MitZugang<TZeilenFeld, TZugangMitName<TZeilenFeld, QAccessible::StaticText, true>>();
    MitZugang<TListenEintrag, TZugangMitName<TListenEintrag, QAccessible::ListItem>>();
    MitZugang<TListe, TZugangMitRolle<QAccessible::List>>();
}

void TBestlistForm::ErstelleInhalt() {
    // Created first, so it leads the tab order.
    BSchliessen = NeuerSchliessknopf(QStringLiteral("&Fenster schließen"), QRect(0, 228, 271, 25));

    BListeLoeschen = new QPushButton(QStringLiteral("Bestenliste &löschen"), this);
    BListeLoeschen->setObjectName(QStringLiteral("BListeLoeschen"));
    BListeLoeschen->setGeometry(276, 228, 139, 25);
    connect(BListeLoeschen, &QPushButton::clicked, this, &TBestlistForm::BListeLoeschenClick);

    // Created in reading order, which a screen reader follows: each heading, then its rows, each
    // row from left to right.
    const int ueberschriftOben[3] = {6, 78, 156};
    for (int g = 0; g < 3; ++g) {
        const int n = g + 3;
        Ueberschriften[static_cast<std::size_t>(g)] =
            NeueUeberschrift<TZeilenFeld>(this, QStringLiteral("Label%1").arg(g + 1),
                                          QStringLiteral("%1 x %1").arg(n), 6, ueberschriftOben[g]);

        for (int rang = 1; rang <= 3; ++rang) {
            const int z = g * 3 + rang - 1;
            const int oben = ZeilenOben[z];
            const QString groesse = QStringLiteral("%1x%1").arg(n);
            auto name = [&](const char* spalte) {
                return QStringLiteral("LBest%1_%2_%3")
                    .arg(groesse, QLatin1String(spalte))
                    .arg(rang);
            };
            TZeile& zeile = Zeilen[static_cast<std::size_t>(z)];
            zeile.Rang = NeuesLabel<TZeilenFeld>(this, QStringLiteral("Label%1").arg(z + 4),
                                                 rang == 1 ? QStringLiteral("1.: ")
                                                           : QStringLiteral("%1.:").arg(rang),
                                                 60, oben, 13);
            zeile.Name =
                NeuesFeld(this, name("Name"), QStringLiteral("Name"), 84, oben, 150, Qt::AlignLeft);
            zeile.Moves = NeuesFeld(this, name("Moves"), QStringLiteral("Züge"), 236, oben, 60,
                                    Qt::AlignRight);
            zeile.Date = NeuesFeld(this, name("Date"), QStringLiteral("Datum"), 312, oben, 100,
                                   Qt::AlignHCenter);
        }
    }
    // The list for the keyboard, over the rows, after the buttons in the tab order.
    auto* eintragsListe = new TListe(this);
    ListeZeilen = eintragsListe;
    ListeZeilen->setObjectName(QStringLiteral("ListeZeilen"));
    ListeZeilen->setGeometry(56, ZeilenOben[0] - 2, 360, ZeilenOben[8] + 15 - ZeilenOben[0] + 2);
    ListeZeilen->setAccessibleName(QStringLiteral("Bestenliste"));
    TListenEintrag* vorher = nullptr;
    for (std::size_t z = 0; z < Eintraege.size(); ++z) {
        auto* eintrag = new TListenEintrag(ListeZeilen);
        eintrag->setObjectName(QStringLiteral("Eintrag%1").arg(z + 1));
        eintrag->setGeometry(0, ZeilenOben[z] - ZeilenOben[0], ListeZeilen->width(), 17);
        eintrag->Vorher = vorher;
        if (vorher)
            vorher->Nachher = eintrag;
        vorher = eintrag;
        Eintraege[z] = eintrag;
    }
    eintragsListe->Aktuell = Eintraege[0];
    // The buttons stay first in the tab order but are read last, as they sit below the list.
    BSchliessen->raise();
    BListeLoeschen->raise();
}

QWidget* TBestlistForm::ZeilenEintrag(int n, int rang) {
    BaueInhalt();
    return Eintraege.at(static_cast<std::size_t>((n - 3) * 3 + rang - 1));
}

TBestlistForm::TZeile TBestlistForm::Zeile(int n, int rang) {
    BaueInhalt();
    return Zeilen.at(static_cast<std::size_t>((n - 3) * 3 + rang - 1));
}

QLabel* TBestlistForm::Ueberschrift(int n) {
    BaueInhalt();
    return Ueberschriften.at(static_cast<std::size_t>(n - 3));
}

void TBestlistForm::FormShow() {
    emit ListeWirdGezeigt();

    for (int n = 3; n <= 5; ++n) {
        for (int rang = 1; rang <= 3; ++rang) {
            const TBestEintrag& eintrag = Liste.Fuer(n)[static_cast<std::size_t>(rang - 1)];
            const TZeile zeile = Zeile(n, rang);
            QString gesprochen;
            if (IstGueltig(eintrag)) {
                // A name or date too long for its column is shown cut, whole as its tooltip and
                // in the list's entry.
                const QString name = QString::fromStdString(eintrag.Name);
                const QString datum = Regional.DatumZeitText(eintrag.Datum);
                SetzeGekuerztenText(zeile.Name, name);
                SetzeGekuerztenText(zeile.Date, datum);
                SetzeGekuerztenText(zeile.Moves, ZuegeText(eintrag.Zuege));
                gesprochen = BestenlistenZeile(n, rang, name, ZuegeText(eintrag.Zuege), datum);
            } else {
                SetzeGekuerztenText(zeile.Name, QStringLiteral("kein Eintrag"));
                SetzeGekuerztenText(zeile.Date, QString());
                SetzeGekuerztenText(zeile.Moves, QString());
                gesprochen = BestenlistenZeile(n, rang, QStringLiteral("kein Eintrag"), {}, {});
            }
            static_cast<TListenEintrag*>(ZeilenEintrag(n, rang))->Text = gesprochen;
        }
    }
    static_cast<TListe*>(ListeZeilen)->Aktuell = ZeilenEintrag(3, 1);
    BSchliessen->setFocus();
}

void TBestlistForm::BListeLoeschenClick() {
    QMessageBox frage(
        QMessageBox::Question, QStringLiteral("Sicher?"),
        QStringLiteral("Sollen wirklich alle Einträge in der Bestenliste gelöscht werden?"),
        QMessageBox::Yes | QMessageBox::No, this);
    frage.setDefaultButton(QMessageBox::No);
    if (frage.exec() != QMessageBox::Yes || !LoescheListe || !LoescheListe()) {
        // No, or the erase failed and its error box has been shown: nothing changes.
        BSchliessen->setFocus();
        return;
    }
    accept();
}

#include "best.moc"
