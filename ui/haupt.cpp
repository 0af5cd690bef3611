// ui/haupt.cpp – the main window: start-up, the caption, the menu commands and the dialogs.
#include "ui/haupt.h"

#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "storage/plattform.h"
#include "ui/Ueber.h"
#include "ui/ansage.h"
#include "ui/best.h"
#include "ui/bilder.h"
#include "ui/eintragBestenliste.h"
#include "ui/fenster.h"
#include "ui/spielfeld.h"
#include "ui/spielregel.h"
#include "ui/woerter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace {

const QString Programmname = QStringLiteral("Zellorin");

QString Zeilen(std::initializer_list<const char*> zeilen) {
    QStringList text;
    for (const char* zeile : zeilen)
        text << QString::fromUtf8(zeile);
    return text.join(QStringLiteral("\r\n"));
}

// `grund` is the system's reason, behind the box's "Show Details" button.
void ZeigeFehler(QWidget* eltern, const QString& text, const QString& grund) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::Ok, eltern);
    if (!grund.isEmpty())
        box.setDetailedText(grund);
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

// One row of the menu bar: a menu, a separator (no text) or an item of the menu above it.
struct TMenuEintrag {
    const char* Name; // the object name
    const char* Text = nullptr;
    QAction* THauptForm::*Aktion = nullptr;
    void (THauptForm::*Befehl)() = nullptr;
    QKeySequence::StandardKey Taste = QKeySequence::UnknownKey;
    QKeyCombination Ersatz = {}; // the key where the platform names none for Taste
    bool Haken = false;          // a check item
    int Groesse = 0;             // a radio item choosing this board size
    bool Menue = false;
};

} // namespace

THauptForm::THauptForm(const THauptOptionen& optionen)
    : Spiel(*this), Regional(optionen.Locale.value_or(QLocale::system())) {
    setObjectName(QStringLiteral("HauptForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Programmname);
    setWindowIcon(ProgrammSymbol());
    setFont(DialogSchrift());

    PHintergrund = new TSpielfeld(Spiel, this);
    setCentralWidget(PHintergrund);
    connect(PHintergrund, &TSpielfeld::Gespielt, this, [this](int x, int y) { Spiel.Zug(x, y); });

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
    // The dialogs ask; the game, the list and the date formats change here.
    if (ueber) {
        connect(ueber, &TUeberForm::UmkehrspielUmschalten, this, &THauptForm::SchalteUmkehrmodus);
        connect(ueber, &TUeberForm::LoesungsstellungGewuenscht, this, [this] {
            if (Spiel.Umkehrmodus)
                Loesungsstellung();
        });
    }
    if (best) {
        connect(best, &TBestlistForm::ListeWirdGezeigt, this,
                [this] { Regional.SetzeLangeZeit(Regional.KurzeZeit()); });
        best->LoescheListe = [this] { return LoescheBestenliste(); };
    }
}

void THauptForm::BaueMenue() {
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MainMenu"));
    leiste->setNativeMenuBar(false); // inside the window everywhere, so the client sizes hold
    Groessen = new QActionGroup(this);
    Groessen->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    // The menu bar in its order. A shortcut is shown beside its item in the words of Qt's
    // catalogue ("Strg+N"); a disabled item's shortcut does nothing.
    static const TMenuEintrag eintraege[] = {
        {.Name = "mmSpiel", .Text = "&Spiel", .Menue = true},
        {.Name = "MMNeuesSpiel",
         .Text = "&Neues Spiel",
         .Aktion = &THauptForm::MMNeuesSpiel,
         .Befehl = &THauptForm::MMNeuesSpielClick,
         .Taste = QKeySequence::New},
        {.Name = "MMZugZurueck",
         .Text = "&Zug zurück nehmen",
         .Aktion = &THauptForm::MMZugZurueck,
         .Befehl = &THauptForm::MMZugZurueckClick,
         .Taste = QKeySequence::Undo},
        // H for a hint, as desktop games have it.
        {.Name = "MMTipp",
         .Text = "&Tipp",
         .Aktion = &THauptForm::MMTipp,
         .Befehl = &THauptForm::MMTippClick,
         .Ersatz = QKeyCombination(Qt::Key_H)},
        // Plain letters, which the screen reader Orca leaves to the program: S for the state,
        // Z for the row.
        {.Name = "MMStand",
         .Text = "&Stand vorlesen",
         .Aktion = &THauptForm::MMStand,
         .Befehl = &THauptForm::MMStandClick,
         .Ersatz = QKeyCombination(Qt::Key_S)},
        {.Name = "MMZeile",
         .Text = "Zeil&e vorlesen",
         .Aktion = &THauptForm::MMZeile,
         .Befehl = &THauptForm::MMZeileClick,
         .Ersatz = QKeyCombination(Qt::Key_Z)},
        {.Name = "MMBestenlisteAnsehen",
         .Text = "&Bestenliste ansehen...",
         .Aktion = &THauptForm::MMBestenlisteAnsehen,
         .Befehl = &THauptForm::MMBestenlisteAnsehenClick},
        {.Name = "N1"},
        // Some platforms (offscreen) name no key for Quit.
        {.Name = "MMBeenden",
         .Text = "&Programm beenden",
         .Aktion = &THauptForm::MMBeenden,
         .Befehl = &THauptForm::MMBeendenClick,
         .Taste = QKeySequence::Quit,
         .Ersatz = Qt::CTRL | Qt::Key_Q},
        {.Name = "MMOptionen", .Text = "&Optionen", .Menue = true},
        {.Name = "MMdreiMalDrei",
         .Text = "&3x3",
         .Aktion = &THauptForm::MMdreiMalDrei,
         .Groesse = 3},
        {.Name = "MMViermalVier",
         .Text = "&4x4",
         .Aktion = &THauptForm::MMViermalVier,
         .Groesse = 4},
        {.Name = "MMFuenfMalFuenf",
         .Text = "&5x5",
         .Aktion = &THauptForm::MMFuenfMalFuenf,
         .Groesse = 5},
        {.Name = "N3"},
        {.Name = "MMAnzZuegeAnzeigen",
         .Text = "&Anzahl Züge anzeigen",
         .Aktion = &THauptForm::MMAnzZuegeAnzeigen,
         .Befehl = &THauptForm::MMAnzZuegeAnzeigenClick,
         .Haken = true},
        {.Name = "MMNurLoesbare",
         .Text = "Nur &lösbare Spiele",
         .Aktion = &THauptForm::MMNurLoesbare,
         .Befehl = &THauptForm::MMNurLoesbareClick,
         .Haken = true},
        {.Name = "MMHilfe", .Text = "&Hilfe", .Menue = true},
        {.Name = "MMSpielregeln",
         .Text = "Spiel&regeln...",
         .Aktion = &THauptForm::MMSpielregeln,
         .Befehl = &THauptForm::MMSpielregelnClick,
         .Taste = QKeySequence::HelpContents},
        {.Name = "MMUeber",
         .Text = "Ü&ber...",
         .Aktion = &THauptForm::MMUeber,
         .Befehl = &THauptForm::MMUeberClick},
    };

    QMenu* menue = nullptr;
    for (const TMenuEintrag& eintrag : eintraege) {
        const QString name = QString::fromLatin1(eintrag.Name);
        if (eintrag.Menue) {
            menue = leiste->addMenu(QString::fromUtf8(eintrag.Text));
            menue->setObjectName(name);
            continue;
        }
        if (!eintrag.Text) {
            menue->addSeparator()->setObjectName(name);
            continue;
        }
        auto* aktion = new QAction(QString::fromUtf8(eintrag.Text), menue);
        aktion->setObjectName(name);
        QList<QKeySequence> tasten = QKeySequence::keyBindings(eintrag.Taste);
        if (tasten.isEmpty() && eintrag.Ersatz != QKeyCombination())
            tasten = {QKeySequence(eintrag.Ersatz)};
        aktion->setShortcuts(tasten); // before the item joins its menu: laid out once
        aktion->setCheckable(eintrag.Haken || eintrag.Groesse);
        if (const int n = eintrag.Groesse) {
            aktion->setActionGroup(Groessen);
            // The action is already checked when triggered: compare with the board instead.
            connect(aktion, &QAction::triggered, this,
                    [this, aktion, n] { GroesseClick(aktion, n); });
        } else {
            connect(aktion, &QAction::triggered, this, eintrag.Befehl);
        }
        menue->addAction(aktion);
        this->*eintrag.Aktion = aktion;
    }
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

    TEinstellungen einstellungen{Spiel.Feldgroesse, ZuegeAnzeigen, Spiel.NurLoesbare};
    LiesEinstellungen(IniDatei, einstellungen);
    Spiel.Feldgroesse = einstellungen.Feldgroesse;
    ZuegeAnzeigen = einstellungen.ZuegeAnzeigen;
    MMAnzZuegeAnzeigen->setChecked(ZuegeAnzeigen);
    Spiel.NurLoesbare = einstellungen.NurLoesbare;
    MMNurLoesbare->setChecked(Spiel.NurLoesbare);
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
    PHintergrund->ZeigeFeld(wert, x, y);
}

void THauptForm::ZeichneSpielfeld() {
    PHintergrund->ZeichneSpielfeld();
    PasseTippAn(); // a game starts or ends only here
}

void THauptForm::ZeigeZuege() {
    PHintergrund->BeschreibungVormerken();
    const int zuege = Spiel.AnzahlZuege;
    if (!ZuegeAnzeigen || zuege <= 0) {
        setWindowTitle(Programmname);
        return;
    }
    setWindowTitle(Programmname + QStringLiteral("   ") + ZuegeText(zuege));
}

void THauptForm::ZeigeTitel() {
    PHintergrund->BeschreibungVormerken();
    setWindowTitle(Programmname);
}

void THauptForm::SetzeZugZurueckMoeglich(bool moeglich) {
    MMZugZurueck->setEnabled(moeglich);
}

void THauptForm::PasseFensterAn() {
    PHintergrund->PasseGroesseAn();
    layout()->activate();
    ZentriereAufDesktop(this);
}

void THauptForm::GibSpielfeldFokus() {
    if (!isVisible())
        return;
    // Without a window manager nobody else gives the window its focus back; Qt then puts
    // it on the cell that had it.
    activateWindow();
    PHintergrund->NimmFokus();
}

void THauptForm::FormResize() {
    const int groesse = TSpielfeld::Groesse(Spiel.Feldgroesse);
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
        StartAusstehend = true;
    }
}

void THauptForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void THauptForm::FormClose() {
    try {
        SchreibeEinstellungen(IniDatei,
                              TEinstellungen{Spiel.Feldgroesse, ZuegeAnzeigen, Spiel.NurLoesbare});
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

    // Saved into the list as the file holds it now, which may hold others' new results.
    const TBestEintrag neu{name.toStdString(), JetztAlsTagZahl(), zuege};
    try {
        Bestenliste = SpeichereErgebnis(IniDatei, n, neu, Regional);
    } catch (const EIniFehler& fehler) {
        FuegeEin(Bestenliste.Fuer(n), neu);
        MeldeSpeicherfehler(fehler.Grund());
        GibSpielfeldFokus();
    }
    MMBestenlisteAnsehen->setEnabled(true);
}

void THauptForm::MeldeSpeicherfehler(const QString& grund) {
    ZeigeFehler(this,
                Zeilen({"Die Datei Zellorin.ini kann nicht gespeichert werden!",
                        "Sie ist entweder selbst schreibgeschützt oder befindet",
                        "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM!",
                        "Der neue Eintrag geht darum beim Beenden des Programmes verloren."}),
                grund);
}

bool THauptForm::LoescheBestenliste() {
    try {
        ::LoescheBestenliste(IniDatei);
        LeereListe(Bestenliste);
        MMBestenlisteAnsehen->setEnabled(false);
        return true;
    } catch (const EIniFehler& fehler) {
        ZeigeFehler(this,
                    Zeilen({"Die Datei Zellorin.ini kann nicht gespeichert",
                            "und die Bestenliste darum nicht gelöscht werden!",
                            "Entweder ist die Datei schreibgeschützt oder befindet",
                            "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM."}),
                    fehler.Grund());
        return false;
    }
}

void THauptForm::MMNeuesSpielClick() {
    if (EintragAusstehend)
        return;
    Spiel.NeuesSpiel();
    PHintergrund->Melde(NeuesSpielAnsage(Spiel));
}

void THauptForm::MMZugZurueckClick() {
    if (!Spiel.ZugZurueckMoeglich || EintragAusstehend)
        return;
    Spiel.ZugZurueck();
    PHintergrund->Melde(ZurueckAnsage(Spiel));
}

bool THauptForm::TippMoeglich() const {
    // At the end every cell shows a face.
    const Feldwert wert = Spiel.Wert(1, 1);
    return !Spiel.Umkehrmodus && (wert == Leer || wert == Kreuz);
}

void THauptForm::PasseTippAn() {
    MMTipp->setEnabled(TippMoeglich());
}

void THauptForm::SchalteUmkehrmodus() {
    Spiel.Umkehrmodus = !Spiel.Umkehrmodus;
    PasseTippAn();
}

void THauptForm::MMTippClick() {
    if (!TippMoeglich())
        return;
    if (!TLoeser::Gewinnbar(Spiel.Spielfeld, Spiel.Feldgroesse)) {
        MeldeUngewinnbar();
        return;
    }
    if (Loeser.Bereit(Spiel.Feldgroesse)) {
        GibTipp();
        return;
    }
    // The table is built in slices of a few milliseconds, so the window keeps drawing and
    // taking input; the hint follows once it is ready, if the position is still the same.
    TippFuer = TTippStellung{Spiel.Feldgroesse, Spiel.Spielfeld};
    if (!Rechner) {
        Rechner = new QTimer(this);
        connect(Rechner, &QTimer::timeout, this, &THauptForm::RechneWeiter);
    }
    Rechner->start(0);
}

void THauptForm::RechneWeiter() {
    // A move, a new game or another board size makes the waiting hint void; the table keeps
    // what it has and goes on with the next hint.
    if (!TippFuer || *TippFuer != TTippStellung{Spiel.Feldgroesse, Spiel.Spielfeld} ||
        !TippMoeglich()) {
        Rechner->stop();
        TippFuer.reset();
        return;
    }
    if (!Loeser.Weiterrechnen(Spiel.Feldgroesse, std::chrono::milliseconds(4)))
        return;
    Rechner->stop();
    TippFuer.reset();
    GibTipp();
}

void THauptForm::GibTipp() {
    const TLoesung loesung = Loeser.Frage(Spiel.Spielfeld, Spiel.Feldgroesse);
    // The solution position of reverse play is a win the game has not noticed: no move to show.
    if (loesung.Zuege == 0)
        return;
    Spiel.MerkeTipp();
    PHintergrund->ZeigeTipp(loesung.X, loesung.Y, TippAnsage(loesung.X, loesung.Y, loesung.Zuege));
}

void THauptForm::MeldeUngewinnbar() {
    Spiel.MerkeTipp();
    // No move changes whether a position can be won (see the solver): neither does undoing one.
    QMessageBox box(QMessageBox::Information, Programmname,
                    Zeilen({"Dieses Spiel ist nicht zu gewinnen.", "Beginne ein neues Spiel."}),
                    QMessageBox::Ok, this);
    box.exec();
    PHintergrund->MerkeUngewinnbar();
    GibSpielfeldFokus();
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
    PHintergrund->Melde(NeuesSpielAnsage(Spiel));
}

void THauptForm::MMAnzZuegeAnzeigenClick() {
    ZuegeAnzeigen = MMAnzZuegeAnzeigen->isChecked();
    ZeigeZuege();
    PHintergrund->Melde(OptionAnsage(QStringLiteral("Anzahl Züge anzeigen"), ZuegeAnzeigen));
}

void THauptForm::MMNurLoesbareClick() {
    Spiel.NurLoesbare = MMNurLoesbare->isChecked();
    PHintergrund->Melde(OptionAnsage(QStringLiteral("Nur lösbare Spiele"), Spiel.NurLoesbare));
}

void THauptForm::MMStandClick() {
    PHintergrund->Melde(PHintergrund->Stand());
}

void THauptForm::MMZeileClick() {
    PHintergrund->Melde(PHintergrund->CursorZeile());
}

bool THauptForm::IstStummeTaste(const QKeyEvent& taste) const {
    const QKeySequence gedrueckt(taste.keyCombination());
    auto istTaste = [&](const QAction* aktion) {
        return !aktion->isEnabled() && aktion->shortcuts().contains(gedrueckt);
    };
    return istTaste(MMZugZurueck) || (istTaste(MMTipp) && !Spiel.Umkehrmodus);
}

bool THauptForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && StartAusstehend) {
        // At start the game is said like any new game, before the cell that has the focus.
        StartAusstehend = false;
        QMetaObject::invokeMethod(
            this, [this] { PHintergrund->Melde(NeuesSpielAnsage(Spiel)); }, Qt::QueuedConnection);
        PHintergrund->HalteFokusZurueck();
    }
    // A disabled command's key would otherwise pass unheard: taken here to be answered below.
    if (event->type() == QEvent::ShortcutOverride &&
        IstStummeTaste(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void THauptForm::keyPressEvent(QKeyEvent* event) {
    if (!IstStummeTaste(*event) || EintragAusstehend) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const QKeySequence gedrueckt(event->keyCombination());
    PHintergrund->Melde(MMZugZurueck->shortcuts().contains(gedrueckt) ? NichtsZurueckAnsage()
                                                                      : SpielVorbeiAnsage());
}

void THauptForm::MMSpielregelnClick() {
    ZeigeDanach(SpielregelForm);
}

void THauptForm::MMUeberClick() {
    ZeigeDanach(UeberForm);
}
