// ui/menue.cpp – the menu table of the main window and the menu bar built from it.
#include "ui/menue.h"

#include "ui/zugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QWindow>
#include <utility>

namespace {

// An item of the menu bar's menus.
class TMenuAktion : public QAction {
    Q_OBJECT

public:
    using QAction::QAction;
};

// A menu of the menu bar. It remembers the item that is active first after it opened: a screen
// reader hears the menu's name with that item ("Spiel Menü. Neues Spiel Strg+N"), as with the
// desktop's own menus. Qt 6.4 gives a menu no role that Orca 43 names when the focus enters it.
class TPopupMenue : public QMenu {
    Q_OBJECT

public:
    TPopupMenue(const QString& titel, QWidget* eltern) : QMenu(titel, eltern) {
        connect(this, &QMenu::aboutToShow, this, [this] { Geoeffnet = true; });
        connect(this, &QMenu::aboutToHide, this, [this] {
            Geoeffnet = false;
            ErsterPunkt = nullptr;
        });
        connect(this, &QMenu::hovered, this, [this](QAction* aktion) {
            ErsterPunkt = std::exchange(Geoeffnet, false) ? aktion : nullptr;
        });
    }
    // The item active first since the menu opened, while it still is.
    const QAction* ErsterPunktNachDemOeffnen() const {
        return ErsterPunkt && activeAction() == ErsterPunkt ? ErsterPunkt.data() : nullptr;
    }

private:
    bool Geoeffnet = false;
    QPointer<QAction> ErsterPunkt;
};

// The caption without its access mark: "&Neues Spiel" is "Neues Spiel", "&&" one "&".
QString OhneZugriffszeichen(const QString& text) {
    QString ohne;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        ohne += text[i];
    }
    return ohne;
}

// A key in the notation of the desktop's toolkit, which a screen reader reads ("<Control>n"
// becomes "Strg+N"); empty for none.
QString AlsAccelerator(const QKeySequence& taste) {
    if (taste.isEmpty())
        return QString();
    const QKeyCombination kombination = taste[0];
    QString text;
    const Qt::KeyboardModifiers mods = kombination.keyboardModifiers();
    if (mods & Qt::ControlModifier)
        text += QStringLiteral("<Control>");
    if (mods & Qt::ShiftModifier)
        text += QStringLiteral("<Shift>");
    if (mods & Qt::AltModifier)
        text += QStringLiteral("<Alt>");
    if (mods & Qt::MetaModifier)
        text += QStringLiteral("<Super>");
    const QString name = QKeySequence(kombination.key()).toString(QKeySequence::PortableText);
    return text + (name.size() == 1 ? name.toLower() : name);
}

// The access letter of a caption, lower case; empty without one.
QString Zugriffsbuchstabe(const QString& text) {
    const QKeySequence zeichen = QKeySequence::mnemonic(text);
    return zeichen.isEmpty()
               ? QString()
               : QKeySequence(zeichen[0].key()).toString(QKeySequence::PortableText).toLower();
}

// What a screen reader gets of an item: Qt's menu item, with the item's key and whether it is a
// check or radio item, which Qt 6.4's own leaves out. The key goes out as the toolkits give it,
// "access letter;path of access letters;shortcut" ("n;<Alt>s:n;<Control>n"): Orca reads the
// shortcut after the item's name.
class TMenuPunktZugang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TMenuPunktZugang(TMenuAktion* aktion) : Aktion(aktion) {}

    bool isValid() const override { return Aktion && Menue(); }
    QObject* object() const override { return Aktion; }
    QWindow* window() const override {
        QMenu* menue = Menue();
        if (!menue)
            return nullptr;
        if (QWindow* fenster = menue->windowHandle())
            return fenster;
        const QWidget* nativ = menue->nativeParentWidget();
        return nativ ? nativ->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Menue());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text art) const override {
        switch (art) {
        case QAccessible::Name: {
            const QString name = OhneZugriffszeichen(Aktion->text());
            const TPopupMenue* menue = Menue();
            if (menue && menue->ErsterPunktNachDemOeffnen() == Aktion)
                return menue->accessibleName() + QStringLiteral(" Menü. ") + name;
            return name;
        }
        case QAccessible::Accelerator:
            return Aktion->shortcut().isEmpty()
                       ? QKeySequence::mnemonic(Aktion->text()).toString(QKeySequence::NativeText)
                       : Aktion->shortcut().toString(QKeySequence::NativeText);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenu* menue = Menue();
        if (!menue)
            return QRect();
        return menue->actionGeometry(Aktion).translated(menue->mapToGlobal(QPoint(0, 0)));
    }
    // Radio and check items as such: Qt 6.4 passes neither the roles of radio and check menu
    // items nor the state "checkable" on to AT-SPI, so that Orca would name the state only of
    // an item that carries the check mark.
    QAccessible::Role role() const override {
        if (Aktion->isSeparator())
            return QAccessible::Separator;
        if (Aktion->actionGroup() && Aktion->actionGroup()->isExclusive())
            return QAccessible::RadioButton;
        return Aktion->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State zustand;
        QMenu* menue = Menue();
        if (!menue || !menue->isVisible() || !Aktion->isVisible())
            zustand.invisible = true;
        if (menue && menue->activeAction() == Aktion)
            zustand.focused = true;
        if (menue && menue->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            zustand.hotTracked = true;
        zustand.disabled = !Aktion->isEnabled();
        zustand.checkable = Aktion->isCheckable();
        zustand.checked = Aktion->isChecked();
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override {
        return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& aktion) override {
        if (aktion == pressAction() && Aktion->isEnabled())
            Aktion->trigger();
    }
    QStringList keyBindingsForAction(const QString& aktion) const override {
        if (aktion != pressAction())
            return {};
        const QString buchstabe = Zugriffsbuchstabe(Aktion->text());
        const QMenu* menue = Menue();
        const QString menueBuchstabe =
            menue ? Zugriffsbuchstabe(menue->menuAction()->text()) : QString();
        const QString pfad = buchstabe.isEmpty() || menueBuchstabe.isEmpty()
                                 ? QString()
                                 : QStringLiteral("<Alt>") + menueBuchstabe + u':' + buchstabe;
        return {buchstabe + u';' + pfad + u';' + AlsAccelerator(Aktion->shortcut())};
    }

private:
    TPopupMenue* Menue() const {
        return Aktion ? qobject_cast<TPopupMenue*>(Aktion->parent()) : nullptr;
    }

    QPointer<TMenuAktion> Aktion;
};

// What a screen reader gets of a menu: Qt's own, but its items are found whatever their role
// (Qt's own knows the items only in the role of a menu item).
class TMenueZugang : public QAccessibleWidget {
public:
    explicit TMenueZugang(TPopupMenue* menue) : QAccessibleWidget(menue, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(Menue()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> punkte = Menue()->actions();
        return index >= 0 && index < punkte.size()
                   ? QAccessible::queryAccessibleInterface(punkte[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        return kind ? static_cast<int>(Menue()->actions().indexOf(kind->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* punkt = Menue()->actionAt(Menue()->mapFromGlobal(QPoint(x, y)));
        return punkt && !punkt->isSeparator() ? QAccessible::queryAccessibleInterface(punkt)
                                              : nullptr;
    }
    // The menu's entry in the menu bar, as with Qt's own.
    QAccessibleInterface* parent() const override {
        QAction* eintrag = Menue()->menuAction();
        for (QObject* objekt : eintrag->associatedObjects())
            if (auto* leiste = qobject_cast<QMenuBar*>(objekt))
                if (QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(leiste))
                    return zugang->child(static_cast<int>(leiste->actions().indexOf(eintrag)));
        return QAccessibleWidget::parent();
    }

private:
    QMenu* Menue() const { return static_cast<QMenu*>(widget()); }
};

// The style of the menus: the arrows reach disabled items too, as in the standard desktop menus,
// so that a screen reader names them as unavailable instead of passing over them; Return on one
// does nothing. Otherwise the application's style.
class TMenuStil : public QProxyStyle {
public:
    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* rueckgabe) const override {
        if (hinweis == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hinweis, option, widget, rueckgabe);
    }
};

// One row of the menu bar: a menu, a separator (no text) or an item of the menu above it.
struct TMenuEintrag {
    const char* Name; // the object name
    const char* Text = nullptr;
    QAction* TMenue::*Aktion = nullptr;
    QKeySequence::StandardKey Taste = QKeySequence::UnknownKey;
    QKeyCombination Ersatz = {}; // the key where the platform names none for Taste
    bool Haken = false;          // a check item
    int Groesse = 0;             // a radio item choosing this board size
    bool Menue = false;
};

// The menu bar in its order. A shortcut is shown beside its item in the words of Qt's
// catalogue ("Strg+N"); a disabled item's shortcut does nothing.
const TMenuEintrag Eintraege[] = {
    {.Name = "mmSpiel", .Text = "&Spiel", .Menue = true},
    {.Name = "MMNeuesSpiel",
     .Text = "&Neues Spiel",
     .Aktion = &TMenue::MMNeuesSpiel,
     .Taste = QKeySequence::New},
    {.Name = "MMZugZurueck",
     .Text = "&Zug zurück nehmen",
     .Aktion = &TMenue::MMZugZurueck,
     .Taste = QKeySequence::Undo},
    {.Name = "MMBestenlisteAnsehen",
     .Text = "&Bestenliste ansehen...",
     .Aktion = &TMenue::MMBestenlisteAnsehen},
    // What the game adds to its menu, as a group of its own after the original items.
    {.Name = "N2"},
    // H for a hint, as desktop games have it.
    {.Name = "MMTipp",
     .Text = "&Tipp",
     .Aktion = &TMenue::MMTipp,
     .Ersatz = QKeyCombination(Qt::Key_H)},
    // Plain letters, which the screen reader Orca leaves to the program (its own commands hold
    // the Orca key or use the number pad): S for the state, Z for the row.
    {.Name = "MMStand",
     .Text = "&Stand vorlesen",
     .Aktion = &TMenue::MMStand,
     .Ersatz = QKeyCombination(Qt::Key_S)},
    {.Name = "MMZeile",
     .Text = "Zeil&e vorlesen",
     .Aktion = &TMenue::MMZeile,
     .Ersatz = QKeyCombination(Qt::Key_Z)},
    {.Name = "N1"},
    // Some platforms (offscreen) name no key for Quit.
    {.Name = "MMBeenden",
     .Text = "&Programm beenden",
     .Aktion = &TMenue::MMBeenden,
     .Taste = QKeySequence::Quit,
     .Ersatz = Qt::CTRL | Qt::Key_Q},
    {.Name = "MMOptionen", .Text = "&Optionen", .Menue = true},
    {.Name = "MMdreiMalDrei", .Text = "&3x3", .Aktion = &TMenue::MMdreiMalDrei, .Groesse = 3},
    {.Name = "MMViermalVier", .Text = "&4x4", .Aktion = &TMenue::MMViermalVier, .Groesse = 4},
    {.Name = "MMFuenfMalFuenf", .Text = "&5x5", .Aktion = &TMenue::MMFuenfMalFuenf, .Groesse = 5},
    {.Name = "N3"},
    {.Name = "MMAnzZuegeAnzeigen",
     .Text = "&Anzahl Züge anzeigen",
     .Aktion = &TMenue::MMAnzZuegeAnzeigen,
     .Haken = true},
    {.Name = "MMNurLoesbare",
     .Text = "Nur &lösbare Spiele",
     .Aktion = &TMenue::MMNurLoesbare,
     .Haken = true},
    {.Name = "MMHilfe", .Text = "&Hilfe", .Menue = true},
    {.Name = "MMSpielregeln",
     .Text = "Spiel&regeln...",
     .Aktion = &TMenue::MMSpielregeln,
     .Taste = QKeySequence::HelpContents},
    {.Name = "MMUeber", .Text = "Ü&ber...", .Aktion = &TMenue::MMUeber},
};

} // namespace

QAction* TMenue::Groesse(int n) const {
    return n == 5 ? MMFuenfMalFuenf : n == 4 ? MMViermalVier : MMdreiMalDrei;
}

TMenue BaueMenue(QMenuBar* leiste) {
    TMenue menue;
    leiste->setObjectName(QStringLiteral("MainMenu"));
    leiste->setNativeMenuBar(false); // inside the window everywhere, so the client sizes hold
    menue.Groessen = new QActionGroup(leiste);
    menue.Groessen->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    MitZugang<TMenuAktion, TMenuPunktZugang>();
    MitZugang<TPopupMenue, TMenueZugang>();
    auto* stil = new TMenuStil;
    stil->setParent(leiste);

    QMenu* oben = nullptr;
    for (const TMenuEintrag& eintrag : Eintraege) {
        const QString name = QString::fromLatin1(eintrag.Name);
        if (eintrag.Menue) {
            oben = new TPopupMenue(QString::fromUtf8(eintrag.Text), leiste);
            leiste->addMenu(oben);
            oben->setObjectName(name);
            // A screen reader names the menu before its first item ("Spiel Menü").
            oben->setAccessibleName(OhneZugriffszeichen(oben->title()));
            // Set when first opened: the style is made then, not at start-up.
            QObject::connect(oben, &QMenu::aboutToShow, oben, [oben, stil] {
                if (oben->style() != stil)
                    oben->setStyle(stil);
            });
            continue;
        }
        if (!eintrag.Text) {
            auto* trenner = new TMenuAktion(oben);
            trenner->setSeparator(true);
            trenner->setObjectName(name);
            oben->addAction(trenner);
            continue;
        }
        auto* aktion = new TMenuAktion(QString::fromUtf8(eintrag.Text), oben);
        aktion->setObjectName(name);
        QList<QKeySequence> tasten = QKeySequence::keyBindings(eintrag.Taste);
        if (tasten.isEmpty() && eintrag.Ersatz != QKeyCombination())
            tasten = {QKeySequence(eintrag.Ersatz)};
        aktion->setShortcuts(tasten); // before the item joins its menu: laid out once
        aktion->setCheckable(eintrag.Haken || eintrag.Groesse);
        if (eintrag.Groesse)
            aktion->setActionGroup(menue.Groessen);
        oben->addAction(aktion);
        menue.*eintrag.Aktion = aktion;
    }
    return menue;
}

#include "menue.moc"
