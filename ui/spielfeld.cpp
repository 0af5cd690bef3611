// ui/spielfeld.cpp – the board: cell buttons, keyboard cursor, focus and spoken summary.
#include "ui/spielfeld.h"

#include "ui/ansage.h"
#include "ui/zellknopf.h"
#include "ui/zugang.h"

#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace {

// A container (AT-SPI "filler") instead of QFrame's frame: a screen reader takes a frame for a
// window and names it again after every menu and dialog.
using TSpielfeldZugang = TZugangMitRolle<QAccessible::Client>;

// A tooltip for the eyes alone: a screen reader has heard its text through the board's
// announcement already, and would read a tooltip that appears a second time.
void ZeigeStummenTooltip(const QPoint& wo, const QString& text, QWidget* widget,
                         const QRect& bereich = {}) {
    const TOhneVorleser stumm;
    QToolTip::showText(wo, text, widget, bereich);
}

} // namespace

TSpielfeld::TSpielfeld(const TSpiel& spiel, QWidget* eltern)
    : QFrame(MitZugang<TSpielfeld, TSpielfeldZugang>(eltern)), Spiel(spiel) {
    setObjectName(QStringLiteral("PHintergrund"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedSize(Groesse(5), Groesse(5));
    setAccessibleName(QStringLiteral("Spielfeld"));
    // Made row by row: that is the order a screen reader reads them in.
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) {
            auto* knopf = new TZellKnopf(x, y, this);
            SpB[TSpiel::Index(x, y)] = knopf;
            knopf->installEventFilter(this);
            // A click, a screen reader's press, Space and Return all come here.
            connect(knopf, &QToolButton::clicked, this, [this, x, y] { emit Gespielt(x, y); });
        }
    Sprecher = new TAnsage(this);
}

void TSpielfeld::Melde(const QString& text) {
    Sprecher->Sage(text);
}

void TSpielfeld::MeldeMitZelle(const QString& text) {
    const TZellKnopf* knopf = Knopf(Zeiger.X, Zeiger.Y);
    if (FokusKommtZurueck || !knopf->hasFocus() || !window()->isActiveWindow()) {
        Melde(text);
        return;
    }
    Melde(text + QStringLiteral(". ") +
          ZellBeschreibung(Spiel.Wert(Zeiger.X, Zeiger.Y), Zeiger.X, Zeiger.Y));
}

QString TSpielfeld::Stand() const {
    return SpielBeschreibung(LageVon(Spiel), Ungewinnbar && *Ungewinnbar == Spiel.Spielfeld);
}

QString TSpielfeld::CursorZeile() const {
    QList<Feldwert> werte;
    for (int x = 1; x <= Spiel.Feldgroesse; ++x)
        werte << Spiel.Wert(x, Zeiger.Y);
    return ZeilenAnsage(Zeiger.Y, werte);
}

namespace {

// What a screen reader is told later than Qt tells it, while the board asks for it: a cell's
// focus (HalteFokusZurueck) and the cells' new names (NamenNachDerAnsage). Reset by itself
// once nothing is held.
struct TZurueckgehalten {
    QAccessible::UpdateHandler Vorher = nullptr;
    bool Eingerichtet = false;
    const TSpielfeld* FokusVon = nullptr; // its cells' focus waits
    const TSpielfeld* NamenVon = nullptr; // its cells' name changes wait
    QList<QPointer<QObject>> Namen;       // the cells whose names changed meanwhile
};
TZurueckgehalten Halt;

bool IstZelleVon(const QObject* objekt, const TSpielfeld* feld) {
    return objekt && feld && objekt->parent() == feld && qobject_cast<const TZellKnopf*>(objekt);
}

void GibWeiter(QAccessibleEvent* event) {
    // Through the handler that was there, else to the platform, which Qt reaches when no
    // handler is installed.
    const TUpdateHandlerWaehrend vorher(Halt.Vorher);
    QAccessible::updateAccessibility(event);
}

void RaeumeAuf() {
    if (Halt.Eingerichtet && !Halt.FokusVon && !Halt.NamenVon) {
        QAccessible::installUpdateHandler(Halt.Vorher);
        Halt = TZurueckgehalten{};
    }
}

void Zurueckhalter(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus && IstZelleVon(event->object(), Halt.FokusVon))
        return;
    if (event->type() == QAccessible::NameChanged && IstZelleVon(event->object(), Halt.NamenVon)) {
        if (!Halt.Namen.contains(event->object()))
            Halt.Namen << event->object();
        return;
    }
    GibWeiter(event);
}

void RichteEin() {
    if (!Halt.Eingerichtet) {
        Halt.Vorher = QAccessible::installUpdateHandler(Zurueckhalter);
        Halt.Eingerichtet = true;
    }
}

} // namespace

void TSpielfeld::HalteFokusZurueck() {
    if (Halt.FokusVon || !QAccessible::isActive())
        return;
    RichteEin();
    Halt.FokusVon = this;
    QMetaObject::invokeMethod(
        this,
        [this] {
            Halt.FokusVon = nullptr;
            // Told now, for the cell that has the focus at this moment.
            TZellKnopf* knopf = Knopf(Zeiger.X, Zeiger.Y);
            if (knopf->hasFocus()) {
                QAccessibleEvent fokus(knopf, QAccessible::Focus);
                QAccessible::updateAccessibility(&fokus);
            }
            RaeumeAuf();
        },
        Qt::QueuedConnection);
}

void TSpielfeld::NamenNachDerAnsage(bool halten) {
    if (halten) {
        if (Halt.NamenVon || !QAccessible::isActive())
            return;
        RichteEin();
        Halt.NamenVon = this;
        return;
    }
    if (Halt.NamenVon != this)
        return;
    Halt.NamenVon = nullptr;
    const QList<QPointer<QObject>> namen = std::exchange(Halt.Namen, {});
    for (const QPointer<QObject>& zelle : namen)
        if (zelle) {
            QAccessibleEvent event(zelle, QAccessible::NameChanged);
            GibWeiter(&event);
        }
    RaeumeAuf();
}

void TSpielfeld::Setze(int x, int y, bool zeigen) {
    Knopf(Zeiger.X, Zeiger.Y)->ZeigeRing(false);
    Zeiger = TCursor{x, y, zeigen};
    Knopf(x, y)->ZeigeRing(zeigen);
}

void TSpielfeld::Fokussiere(Qt::FocusReason grund) {
    TZellKnopf* ziel = Knopf(Zeiger.X, Zeiger.Y);
    if (window()->focusWidget() != ziel)
        ziel->setFocus(grund);
}

void TSpielfeld::SetzeCursor(int x, int y, bool zeigen) {
    const int n = Spiel.Feldgroesse;
    Setze(std::clamp(x, 1, n), std::clamp(y, 1, n), zeigen);
    Fokussiere(Qt::OtherFocusReason);
}

void TSpielfeld::NimmFokus() {
    if (!window()->isVisible())
        return;
    // Without a window manager nobody else gives the window its focus back; Qt then puts
    // it on the cell that had it.
    window()->activateWindow();
    Fokussiere(Qt::OtherFocusReason);
}

void TSpielfeld::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (StartAusstehend)
        window()->installEventFilter(this);
}

void TSpielfeld::ZeigeFeld(Feldwert wert, int x, int y) {
    EntferneTippMarke();
    Knopf(x, y)->ZeigeWert(wert);
    BeschreibungVormerken();
}

void TSpielfeld::ZeichneSpielfeld() {
    EntferneTippMarke();
    const int n = Spiel.Feldgroesse;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            Knopf(x, y)->ZeigeWert(Spiel.Wert(x, y));
    BeschreibungVormerken();
}

void TSpielfeld::PasseGroesseAn() {
    const int n = Spiel.Feldgroesse;
    setFixedSize(Groesse(n), Groesse(n));
    // Onto the smaller board before its cells hide: a hidden cell with the focus would pass it
    // on by itself, to a cell of Qt's choosing.
    SetzeCursor(Zeiger.X, Zeiger.Y, Zeiger.Sichtbar);
    for (TZellKnopf* knopf : SpB) {
        const bool sichtbar = knopf->X <= n && knopf->Y <= n;
        // Hidden cells are neither reached by Tab nor offered to a screen reader as focusable.
        knopf->setFocusPolicy(sichtbar ? Qt::StrongFocus : Qt::NoFocus);
        knopf->setVisible(sichtbar);
    }
}

void TSpielfeld::BeschreibungVormerken() {
    if (BeschreibungVorgemerkt)
        return;
    BeschreibungVorgemerkt = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            BeschreibungVorgemerkt = false;
            const QString stand =
                SpielBeschreibung(LageVon(Spiel), Ungewinnbar && *Ungewinnbar == Spiel.Spielfeld);
            setAccessibleDescription(Zusatz.isEmpty() ? stand
                                                      : stand + QStringLiteral(". ") + Zusatz);
        },
        Qt::QueuedConnection);
}

void TSpielfeld::SetzeZusatzBeschreibung(const QString& text) {
    if (text == Zusatz)
        return;
    Zusatz = text;
    BeschreibungVormerken();
}

void TSpielfeld::ZeigeTipp(int x, int y, const QString& text) {
    Beruehrt();
    // The cell first, so a screen reader names it (when the focus moves) before the hint.
    SetzeCursor(x, y, true);
    Melde(text);
    SetzeZusatzBeschreibung(text);

    EntferneTippMarke();
    TZellKnopf* knopf = Knopf(x, y);
    Markiert = {x, y};
    TippText = text;
    knopf->ZeigeTippMarke(true);
    if (knopf->isVisible())
        // Below the cell, so that it leaves the mark in sight.
        ZeigeStummenTooltip(knopf->mapToGlobal(QPoint(knopf->width() / 2, knopf->height())), text,
                            knopf, knopf->rect());
}

void TSpielfeld::EntferneTippMarke() {
    if (!Markiert)
        return;
    Knopf(Markiert->first, Markiert->second)->ZeigeTippMarke(false);
    Markiert.reset();
    if (QToolTip::isVisible() && QToolTip::text() == TippText)
        QToolTip::hideText();
    TippText.clear();
}

void TSpielfeld::ZeigeNotiz(const QString& text) {
    if (isVisible())
        ZeigeStummenTooltip(mapToGlobal(rect().center()), text, this);
}

void TSpielfeld::MerkeUngewinnbar() {
    Ungewinnbar = Spiel.Spielfeld;
    BeschreibungVormerken();
}

void TSpielfeld::Beruehrt() {
    SetzeZusatzBeschreibung(QString());
}

bool TSpielfeld::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == window() && event->type() == QEvent::WindowActivate && StartAusstehend) {
        // At start the game is said like any new game, before the cell that has the focus.
        StartAusstehend = false;
        window()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { Melde(NeuesSpielAnsage(LageVon(Spiel))); }, Qt::QueuedConnection);
        HalteFokusZurueck();
        return false;
    }
    auto* knopf = qobject_cast<TZellKnopf*>(objekt);
    if (!knopf)
        return QFrame::eventFilter(objekt, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        // The hint's text at its cell. Not the cell's tooltip: a screen reader would read that
        // as the cell's description, the hint a second time.
        if (Markiert && *Markiert == std::pair(knopf->X, knopf->Y))
            ZeigeStummenTooltip(static_cast<QHelpEvent*>(event)->globalPos(), TippText, knopf,
                                knopf->rect());
        return true;
    case QEvent::ShortcutOverride: // a menu shortcut such as Ctrl+Z, before it runs
        Beruehrt();
        break;
    case QEvent::KeyPress:
        Beruehrt();
        return Taste(knopf, static_cast<const QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
        Beruehrt();
        Setze(knopf->X, knopf->Y, false);
        break;
    case QEvent::FocusIn:
        // The focus may also come from Qt or a screen reader: the cursor follows it.
        switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            Setze(knopf->X, knopf->Y, true);
            break;
        case Qt::MouseFocusReason:
            Setze(knopf->X, knopf->Y, false);
            break;
        case Qt::MenuBarFocusReason: // back from a menu: its command's answer first
            HalteFokusZurueck();
            FokusKommtZurueck = true;
            QMetaObject::invokeMethod(
                this, [this] { FokusKommtZurueck = false; }, Qt::QueuedConnection);
            Setze(knopf->X, knopf->Y, Zeiger.Sichtbar);
            break;
        default: // back from a dialog: as it was
            Setze(knopf->X, knopf->Y, Zeiger.Sichtbar);
            break;
        }
        break;
    default:
        break;
    }
    return false;
}

bool TSpielfeld::Taste(TZellKnopf* knopf, const QKeyEvent& taste) {
    switch (taste.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int dx = taste.key() == Qt::Key_Left ? -1 : taste.key() == Qt::Key_Right ? 1 : 0;
        const int dy = taste.key() == Qt::Key_Up ? -1 : taste.key() == Qt::Key_Down ? 1 : 0;
        // At the edge the cursor stays, and shows; a screen reader hears that it is the edge.
        SetzeCursor(knopf->X + dx, knopf->Y + dy, true);
        if (Zeiger.X == knopf->X && Zeiger.Y == knopf->Y)
            Melde(RandAnsage());
        return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Setze(knopf->X, knopf->Y, true);
        // One move per press, as with the mouse: a held key does not repeat it.
        if (!taste.isAutoRepeat())
            knopf->click();
        return true;
    default:
        return false;
    }
}

bool TSpielfeld::focusNextPrevChild(bool vor) {
    // Tab and Shift+Tab from a cell: the visible cells in reading order, round at the ends.
    const int n = Spiel.Feldgroesse;
    const int zellen = n * n;
    const int i = ((Zeiger.Y - 1) * n + (Zeiger.X - 1) + (vor ? 1 : zellen - 1)) % zellen;
    Setze(i % n + 1, i / n + 1, true);
    Fokussiere(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
