// ui/haupt.cpp – the main window: start-up, the board view, the caption and the menu commands.
#include "ui/haupt.h"

#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "storage/plattform.h"
#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/bilder.h"
#include "ui/eintragBestenliste.h"
#include "ui/fenster.h"
#include "ui/spielregel.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>

namespace {

const QString Programmname = QStringLiteral("Zellorin");

QString Zeilen(std::initializer_list<const char*> zeilen) {
    QStringList text;
    for (const char* zeile : zeilen)
        text << QString::fromUtf8(zeile);
    return text.join(QStringLiteral("\r\n"));
}

void ZeigeFehler(QWidget* eltern, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::Ok, eltern);
    box.exec();
}

// The program's icon in the sizes window managers ask for, drawn from its vector image when
// the program is built (ui/CMakeLists.txt): an icon made of pixmaps needs no image plug-in.
const QIcon& ProgrammSymbol() {
    static const QIcon symbol = [] {
        QIcon icon;
        for (const int seite : {16, 32, 48, 64})
            icon.addPixmap(FertigesBild("zellorin", seite));
        return icon;
    }();
    return symbol;
}

QString ZuegeText(int zuege, const char* einzahl, const char* mehrzahl) {
    return QString::number(zuege) + u' ' + QString::fromUtf8(zuege == 1 ? einzahl : mehrzahl);
}

} // namespace

QString SpielBeschreibung(const TSpiel& spiel) {
    const int n = spiel.Feldgroesse;
    const int zuege = spiel.AnzahlZuege;
    // At the end every cell shows the same face.
    if (spiel.Wert(1, 1) == Gewonnen)
        return QStringLiteral("Gewonnen nach ") + ZuegeText(zuege, "Zug", "Zügen");
    if (spiel.Wert(1, 1) == Verloren)
        return QStringLiteral("Verloren nach ") + ZuegeText(zuege, "Zug", "Zügen");
    int kreuze = 0;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            kreuze += spiel.Wert(x, y) == Kreuz;
    return QStringLiteral("%1 x %1, ").arg(n) + ZuegeText(kreuze, "Kreuz", "Kreuze") +
           QStringLiteral(", ") + ZuegeText(zuege, "Zug", "Züge");
}

THauptForm::THauptForm(const THauptOptionen& optionen)
    : Spiel(*this), Regional(optionen.Locale.value_or(QLocale::system())) {
    setObjectName(QStringLiteral("HauptForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Programmname);
    setWindowIcon(ProgrammSymbol());
    setFont(DialogSchrift());

    PHintergrund = new QFrame(this);
    PHintergrund->setObjectName(QStringLiteral("PHintergrund"));
    PHintergrund->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PHintergrund->setFixedSize(ClientGroesse(5), ClientGroesse(5));
    PHintergrund->setAccessibleName(QStringLiteral("Spielfeld"));
    setCentralWidget(PHintergrund);
    // Made row by row: that is the order of Tab and of a screen reader.
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) {
            auto* knopf = new TZellKnopf(x, y, PHintergrund);
            SpB[TSpiel::Index(x, y)] = knopf;
            // A click, Space and Return all come here.
            connect(knopf, &QToolButton::clicked, this, [this, x, y] { Spiel.Zug(x, y); });
            connect(knopf, &TZellKnopf::Bewegen, this,
                    [this, knopf](int dx, int dy) { BewegeFokus(knopf, dx, dy); });
        }

    BaueMenue();
    // The window's size follows the fixed size of the board panel below the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate(optionen);
}

THauptForm::~THauptForm() = default;

void THauptForm::SetzeDialoge(TUeberForm* ueber, TSpielregelForm* spielregel, TBestlistForm* best,
                              TBestlistenEintragForm* eintrag) {
    UeberForm = ueber;
    SpielregelForm = spielregel;
    BestlistForm = best;
    BestlistenEintragForm = eintrag;
}

void THauptForm::BaueMenue() {
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MainMenu"));
    leiste->setNativeMenuBar(false); // inside the window everywhere, so the client sizes hold

    // A shortcut is shown beside its item in the words of Qt's catalogue ("Strg+N"); a disabled
    // item's shortcut does nothing.
    auto eintrag = [this](QMenu* menue, const char* name, const char* text, auto handler,
                          const QKeySequence& taste = {}) {
        auto* aktion = new QAction(QString::fromUtf8(text), menue);
        aktion->setObjectName(QString::fromLatin1(name));
        if (!taste.isEmpty())
            aktion->setShortcut(taste); // before the item joins its menu: laid out once
        connect(aktion, &QAction::triggered, this, handler);
        menue->addAction(aktion);
        return aktion;
    };

    QMenu* spiel = leiste->addMenu(QStringLiteral("&Spiel"));
    spiel->setObjectName(QStringLiteral("mmSpiel"));
    MMNeuesSpiel = eintrag(spiel, "MMNeuesSpiel", "&Neues Spiel", &THauptForm::MMNeuesSpielClick,
                           QKeySequence(Qt::CTRL | Qt::Key_N));
    MMZugZurueck = eintrag(spiel, "MMZugZurueck", "&Zug zurück nehmen",
                           &THauptForm::MMZugZurueckClick, QKeySequence(Qt::CTRL | Qt::Key_Z));
    MMZugZurueck->setEnabled(false);
    MMBestenlisteAnsehen = eintrag(spiel, "MMBestenlisteAnsehen", "&Bestenliste ansehen...",
                                   &THauptForm::MMBestenlisteAnsehenClick);
    spiel->addSeparator()->setObjectName(QStringLiteral("N1"));
    MMBeenden = eintrag(spiel, "MMBeenden", "&Programm beenden", &THauptForm::MMBeendenClick,
                        QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* optionen = leiste->addMenu(QStringLiteral("&Optionen"));
    optionen->setObjectName(QStringLiteral("MMOptionen"));
    Groessen = new QActionGroup(this);
    Groessen->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    auto groesse = [&](const char* name, const char* text, int n) {
        QAction* aktion = optionen->addAction(QString::fromUtf8(text));
        aktion->setObjectName(QString::fromLatin1(name));
        aktion->setCheckable(true);
        aktion->setActionGroup(Groessen);
        // The action is already checked when triggered: compare with the board instead.
        connect(aktion, &QAction::triggered, this, [this, aktion, n] { GroesseClick(aktion, n); });
        return aktion;
    };
    MMdreiMalDrei = groesse("MMdreiMalDrei", "&3x3", 3);
    MMViermalVier = groesse("MMViermalVier", "&4x4", 4);
    MMFuenfMalFuenf = groesse("MMFuenfMalFuenf", "&5x5", 5);
    MMdreiMalDrei->setChecked(true);
    optionen->addSeparator()->setObjectName(QStringLiteral("N3"));
    MMAnzZuegeAnzeigen = eintrag(optionen, "MMAnzZuegeAnzeigen", "&Anzahl Züge anzeigen",
                                 &THauptForm::MMAnzZuegeAnzeigenClick);
    MMAnzZuegeAnzeigen->setCheckable(true);
    MMAnzZuegeAnzeigen->setChecked(true);

    QMenu* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("MMHilfe"));
    MMSpielregeln = eintrag(hilfe, "MMSpielregeln", "Spiel&regeln...",
                            &THauptForm::MMSpielregelnClick, QKeySequence(Qt::Key_F1));
    MMUeber = eintrag(hilfe, "MMUeber", "Ü&ber...", &THauptForm::MMUeberClick);
}

void THauptForm::FormCreate(const THauptOptionen& optionen) {
    IniDatei = optionen.IniDatei.isEmpty() ? IniDateiIn(Plattform::ProgrammVerzeichnis())
                                           : Plattform::AlsPfad(optionen.IniDatei);
    Spiel.Umkehrmodus = false;
    if (optionen.Startwert)
        Spiel.SetzeZufall(TSpiel::Zufall(*optionen.Startwert));
    else
        Spiel.SaeZufallAusUhr();
    Spiel.Feldgroesse = 3;

    TEinstellungen einstellungen{Spiel.Feldgroesse, ZuegeAnzeigen};
    LiesEinstellungen(IniDatei, einstellungen);
    Spiel.Feldgroesse = einstellungen.Feldgroesse;
    ZuegeAnzeigen = einstellungen.ZuegeAnzeigen;
    MMAnzZuegeAnzeigen->setChecked(ZuegeAnzeigen);
    (Spiel.Feldgroesse == 5   ? MMFuenfMalFuenf
     : Spiel.Feldgroesse == 4 ? MMViermalVier
                              : MMdreiMalDrei)
        ->setChecked(true);

    PasseFensterAn();
    Spiel.NeuesSpiel();

    LeereListe(Bestenliste);
    MMBestenlisteAnsehen->setEnabled(false);
    if (LiesBestenliste(IniDatei, Bestenliste, Regional))
        MMBestenlisteAnsehen->setEnabled(true);
}

void THauptForm::ZeigeFeld(Feldwert wert, int x, int y) {
    Knopf(x, y)->ZeigeWert(wert);
}

void THauptForm::ZeichneSpielfeld() {
    const int n = Spiel.Feldgroesse;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            ZeigeFeld(Spiel.Wert(x, y), x, y);
    BeschreibungVormerken();
}

void THauptForm::ZeigeZuege() {
    BeschreibungVormerken();
    const int zuege = Spiel.AnzahlZuege;
    if (!ZuegeAnzeigen || zuege <= 0) {
        setWindowTitle(Programmname);
        return;
    }
    setWindowTitle(QStringLiteral("%1   %2 %3")
                       .arg(Programmname)
                       .arg(zuege)
                       .arg(zuege == 1 ? QStringLiteral("Zug") : QStringLiteral("Züge")));
}

void THauptForm::ZeigeTitel() {
    BeschreibungVormerken();
    setWindowTitle(Programmname);
}

void THauptForm::SetzeZugZurueckMoeglich(bool moeglich) {
    MMZugZurueck->setEnabled(moeglich);
}

void THauptForm::PasseFensterAn() {
    const int n = Spiel.Feldgroesse;
    const int groesse = ClientGroesse(n);
    // Read before a smaller board hides the focused cell and Qt passes its focus on.
    const auto* fokus = qobject_cast<const TZellKnopf*>(focusWidget());
    const bool ring = fokus && fokus->FokusVonTastatur();
    PHintergrund->setFixedSize(groesse, groesse);
    for (TZellKnopf* knopf : SpB) {
        const bool sichtbar = knopf->X <= n && knopf->Y <= n;
        // Hidden cells are neither reached by Tab nor offered to a screen reader as focusable.
        knopf->setFocusPolicy(sichtbar ? Qt::StrongFocus : Qt::NoFocus);
        knopf->setVisible(sichtbar);
    }
    HalteFokusImSpielfeld(fokus, ring);
    layout()->activate();
    ZentriereAufDesktop(this);
}

void THauptForm::HalteFokusImSpielfeld(const TZellKnopf* alt, bool ring) {
    const int n = Spiel.Feldgroesse;
    TZellKnopf* ziel = alt ? Knopf(std::min(alt->X, n), std::min(alt->Y, n)) : Knopf(1, 1);
    if (focusWidget() != ziel || !alt)
        ziel->NimmFokus(ring);
}

void THauptForm::BewegeFokus(const TZellKnopf* von, int dx, int dy) {
    const int n = Spiel.Feldgroesse;
    const int x = von->X + dx, y = von->Y + dy;
    if (x < 1 || y < 1 || x > n || y > n)
        return; // the edge of the board
    Knopf(x, y)->NimmFokus(true);
}

void THauptForm::GibSpielfeldFokus() {
    if (!isVisible())
        return;
    // Without a window manager nobody else gives the window its focus back; Qt then puts
    // it on the cell that had it.
    activateWindow();
    const auto* knopf = qobject_cast<const TZellKnopf*>(focusWidget());
    if (!knopf || !knopf->isVisible())
        HalteFokusImSpielfeld(nullptr, false);
}

void THauptForm::BeschreibungVormerken() {
    // Once per command, after it: a move or a new game shows several things in turn, and a
    // screen reader should hear only where they end.
    if (BeschreibungVorgemerkt)
        return;
    BeschreibungVorgemerkt = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            BeschreibungVorgemerkt = false;
            PHintergrund->setAccessibleDescription(SpielBeschreibung(Spiel));
        },
        Qt::QueuedConnection);
}

void THauptForm::FormResize() {
    const int groesse = ClientGroesse(Spiel.Feldgroesse);
    if (PHintergrund->size() != QSize(groesse, groesse))
        PHintergrund->setFixedSize(groesse, groesse);
}

void THauptForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void THauptForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (ErstesZeigen) {
        // Only now does the window know its frame; centre it once more with it.
        ErstesZeigen = false;
        ZentriereAufDesktop(this);
    }
}

void THauptForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt does not announce a new caption itself; a screen reader learns of the move count so.
    if (event->type() == QEvent::WindowTitleChange) {
        QAccessibleEvent geaendert(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&geaendert);
    }
}

void THauptForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void THauptForm::FormClose() {
    try {
        SchreibeEinstellungen(IniDatei, TEinstellungen{Spiel.Feldgroesse, ZuegeAnzeigen});
    } catch (const EIniFehler&) {
        // The settings of this run are lost; the program ends as usual.
    }
}

void THauptForm::PruefeBestenliste(int n, int zuege) {
    for (TBestDreier& dreier : Bestenliste.Dreier)
        SortiereDreier(dreier);
    if (!KommtInListe(Bestenliste.Fuer(n), zuege) || !BestlistenEintragForm)
        return;
    // The name entry opens right after the winning click, not inside it: the click (or a screen
    // reader's "press") returns at once. Until then no command may change the won board.
    EintragAusstehend = true;
    QMetaObject::invokeMethod(
        this, [this, n, zuege] { TrageErgebnisEin(n, zuege); }, Qt::QueuedConnection);
}

void THauptForm::TrageErgebnisEin(int n, int zuege) {
    EintragAusstehend = false;
    // However it closes (button, Enter, Escape, close box), the name typed counts.
    BestlistenEintragForm->exec();
    GibSpielfeldFokus();
    const QString name = BestlistenEintragForm->EdName->text();
    if (name.isEmpty())
        return;

    FuegeEin(Bestenliste.Fuer(n), TBestEintrag{name.toStdString(), JetztAlsTagZahl(), zuege});
    try {
        SchreibeBestenliste(IniDatei, Bestenliste, Regional);
    } catch (const EIniFehler&) {
        MeldeSpeicherfehler();
        GibSpielfeldFokus();
    }
    MMBestenlisteAnsehen->setEnabled(true);
}

void THauptForm::MeldeSpeicherfehler() {
    ZeigeFehler(this,
                Zeilen({"Die Datei Zellorin.ini kann nicht gespeichert werden!",
                        "Sie ist entweder selbst schreibgeschützt oder befindet",
                        "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM!",
                        "Der neue Eintrag geht darum beim Beenden des Programmes verloren."}));
}

bool THauptForm::LoescheBestenliste() {
    try {
        ::LoescheBestenliste(IniDatei);
        return true;
    } catch (const EIniFehler&) {
        ZeigeFehler(this, Zeilen({"Die Datei Zellorin.ini kann nicht gespeichert",
                                  "und die Bestenliste darum nicht gelöscht werden!",
                                  "Entweder ist die Datei schreibgeschützt oder befindet",
                                  "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM."}));
        return false;
    }
}

void THauptForm::MMNeuesSpielClick() {
    if (EintragAusstehend)
        return;
    Spiel.NeuesSpiel();
}

void THauptForm::MMZugZurueckClick() {
    if (!Spiel.ZugZurueckMoeglich || EintragAusstehend)
        return;
    Spiel.ZugZurueck();
}

void THauptForm::MMBestenlisteAnsehenClick() {
    if (!EintragAusstehend)
        ZeigeDanach(BestlistForm);
}

void THauptForm::ZeigeDanach(QDialog* dialog) {
    // Shown after the command returns: a screen reader's "press" on the menu item gets its
    // answer at once instead of when the dialog closes.
    QMetaObject::invokeMethod(
        this,
        [this, dialog] {
            if (!dialog || QApplication::activeModalWidget())
                return; // one dialog at a time, also when the command came twice
            dialog->exec();
            GibSpielfeldFokus();
        },
        Qt::QueuedConnection);
}

void THauptForm::MMBeendenClick() {
    close();
}

void THauptForm::GroesseClick(QAction* item, int n) {
    if (EintragAusstehend) {
        // The group has already moved the check mark: back to the size of the won board.
        (Spiel.Feldgroesse == 5   ? MMFuenfMalFuenf
         : Spiel.Feldgroesse == 4 ? MMViermalVier
                                  : MMdreiMalDrei)
            ->setChecked(true);
        return;
    }
    item->setChecked(true);
    if (Spiel.Feldgroesse == n)
        return; // the running game goes on
    Spiel.Feldgroesse = n;
    PasseFensterAn();
    Spiel.NeuesSpiel();
}

void THauptForm::MMAnzZuegeAnzeigenClick() {
    ZuegeAnzeigen = MMAnzZuegeAnzeigen->isChecked();
    ZeigeZuege();
}

void THauptForm::MMSpielregelnClick() {
    ZeigeDanach(SpielregelForm);
}

void THauptForm::MMUeberClick() {
    ZeigeDanach(UeberForm);
}
