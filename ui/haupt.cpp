// ui/haupt.cpp – the main window: start-up, the caption, the menu commands and the dialogs.
#include "ui/haupt.h"

#include "core/programminfo.h"
#include "storage/ablageort.h"
#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/plattform.h"
#include "ui/Ueber.h"
#include "ui/ansage.h"
#include "ui/best.h"
#include "ui/bestenablauf.h"
#include "ui/bilder.h"
#include "ui/fenster.h"
#include "ui/spielfeld.h"
#include "ui/spielregel.h"
#include "ui/tipp.h"
#include "ui/woerter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>

THauptForm::THauptForm(const THauptOptionen& optionen)
    : PHintergrund(new TSpielfeld(Spiel, this)), Spiel({*PHintergrund, *this}),
      Regional(optionen.Locale.value_or(QLocale::system())) {
    setObjectName(QStringLiteral("HauptForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QLatin1String(Programm::Name));
    setWindowIcon(ProgrammSymbol());
    setFont(DialogSchrift());

    setCentralWidget(PHintergrund);
    connect(PHintergrund, &TSpielfeld::Gespielt, this, &THauptForm::Gespielt);
    Tipper = new TTipp(Spiel, this);
    connect(Tipper, &TTipp::TippBereit, this, &THauptForm::ZeigeTipp);
    connect(Tipper, &TTipp::NichtZuGewinnen, this, &THauptForm::MeldeUngewinnbar);
    connect(Tipper, &TTipp::BeschaeftigtGeaendert, this, &THauptForm::ZeigeBeschaeftigt);
    Bestenablauf = new TBestenAblauf(Bestenliste, Regional, this);
    connect(Bestenablauf, &TBestenAblauf::FokusZurueck, this, &THauptForm::GibSpielfeldFokus);

    Menuepunkte = BaueMenue(menuBar());
    const TMenue& m = Menuepunkte;
    connect(m.MMNeuesSpiel, &QAction::triggered, this, &THauptForm::MMNeuesSpielClick);
    connect(m.MMZugZurueck, &QAction::triggered, this, &THauptForm::MMZugZurueckClick);
    connect(m.MMTipp, &QAction::triggered, Tipper, &TTipp::Frage);
    connect(m.MMStand, &QAction::triggered, this,
            [this] { PHintergrund->Melde(PHintergrund->Stand()); });
    connect(m.MMZeile, &QAction::triggered, this,
            [this] { PHintergrund->Melde(PHintergrund->CursorZeile()); });
    connect(m.MMBestenlisteAnsehen, &QAction::triggered, this,
            &THauptForm::MMBestenlisteAnsehenClick);
    connect(m.MMBeenden, &QAction::triggered, this, &THauptForm::MMBeendenClick);
    connect(m.MMSpielregeln, &QAction::triggered, this, &THauptForm::MMSpielregelnClick);
    connect(m.MMUeber, &QAction::triggered, this, &THauptForm::MMUeberClick);
    for (int n : {3, 4, 5})
        connect(m.Groesse(n), &QAction::triggered, this, [this, n] { GroesseClick(n); });
    connect(m.MMAnzZuegeAnzeigen, &QAction::triggered, this, &THauptForm::MMAnzZuegeAnzeigenClick);
    connect(m.MMNurLoesbare, &QAction::triggered, this, &THauptForm::MMNurLoesbareClick);
    connect(Bestenablauf, &TBestenAblauf::ListeVorhanden, m.MMBestenlisteAnsehen,
            &QAction::setEnabled);
    // The window's size follows the fixed size of the board panel below the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate(optionen);
}

void THauptForm::SetzeDialoge(TUeberForm* ueber, TSpielregelForm* spielregel, TBestlistForm* best,
                              TBestlistenEintragForm* eintrag) {
    Bestenablauf->SetzeEintragForm(eintrag);
    UeberForm = ueber;
    SpielregelForm = spielregel;
    BestlistForm = best;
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
        best->LoescheListe = [this] { return Bestenablauf->Loesche(); };
    }
}

void THauptForm::FormCreate(const THauptOptionen& optionen) {
    Ini = optionen.IniDatei.isEmpty() ? IniOrt() : TIniOrt{Plattform::AlsPfad(optionen.IniDatei)};
    Spiel.Umkehrmodus = false;
    if (optionen.Startwert)
        Spiel.SetzeZufall(TSpiel::Zufall(*optionen.Startwert));
    else
        Spiel.SaeZufallAusUhr();

    TEinstellungen einstellungen{3, ZuegeZeigen, Spiel.NurLoesbare};
    LiesEinstellungen(Ini.Datei, einstellungen);
    Spiel.Feldgroesse = einstellungen.Feldgroesse;
    ZuegeZeigen = einstellungen.ZuegeAnzeigen;
    Menuepunkte.MMAnzZuegeAnzeigen->setChecked(ZuegeZeigen);
    Spiel.NurLoesbare = einstellungen.NurLoesbare;
    Menuepunkte.MMNurLoesbare->setChecked(Spiel.NurLoesbare);
    Menuepunkte.Groesse(Spiel.Feldgroesse)->setChecked(true);

    PasseFensterAn();
    Spiel.NeuesSpiel();
    PasseTippAn();

    Bestenablauf->SetzeDatei(Ini);
    Bestenablauf->Lies();
}

void THauptForm::ZeigeZuege() {
    const int zuege = Spiel.AnzahlZuege;
    if (!ZuegeZeigen || zuege <= 0)
        setWindowTitle(QLatin1String(Programm::Name));
    else
        setWindowTitle(QLatin1String(Programm::Name) + QStringLiteral("   ") + ZuegeText(zuege));
}

void THauptForm::SetzeZugZurueckMoeglich(bool moeglich) {
    Menuepunkte.MMZugZurueck->setEnabled(moeglich);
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

void THauptForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void THauptForm::FormResize() {
    const int groesse = TSpielfeld::Groesse(Spiel.Feldgroesse);
    if (PHintergrund->size() != QSize(groesse, groesse))
        PHintergrund->setFixedSize(groesse, groesse);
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

bool THauptForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && StartAusstehend) {
        // At start the game is said like any new game, before the cell that has the focus.
        StartAusstehend = false;
        QMetaObject::invokeMethod(
            this, [this] { PHintergrund->Melde(NeuesSpielAnsage(LageVon(Spiel))); },
            Qt::QueuedConnection);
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

bool THauptForm::IstStummeTaste(const QKeyEvent& taste) const {
    const QKeySequence gedrueckt(taste.keyCombination());
    auto istTaste = [&](const QAction* aktion) {
        return !aktion->isEnabled() && aktion->shortcuts().contains(gedrueckt);
    };
    return istTaste(Menuepunkte.MMZugZurueck) ||
           (istTaste(Menuepunkte.MMTipp) && !Spiel.Umkehrmodus &&
            Spiel.Stand() != TSpielstand::Laeuft);
}

void THauptForm::keyPressEvent(QKeyEvent* event) {
    if (!IstStummeTaste(*event) || Bestenablauf->Ausstehend()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const QKeySequence gedrueckt(event->keyCombination());
    PHintergrund->Melde(Menuepunkte.MMZugZurueck->shortcuts().contains(gedrueckt)
                            ? NichtsZurueckAnsage()
                            : SpielVorbeiAnsage());
}

void THauptForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void THauptForm::FormClose() {
    try {
        SchreibeEinstellungen(ZumSpeichern(Ini),
                              TEinstellungen{Spiel.Feldgroesse, ZuegeZeigen, Spiel.NurLoesbare});
    } catch (const EIniFehler&) {
        // The settings of this run are lost; the program ends as usual.
    }
}

void THauptForm::PruefeBestenliste(int n, int zuege) {
    Bestenablauf->Pruefe(n, zuege);
}

void THauptForm::Gespielt(int x, int y) {
    // The answer first: a screen reader works through every event in turn, and the cells' new
    // names are for when the focus reaches them.
    PHintergrund->NamenNachDerAnsage(true);
    const TZugErgebnis ergebnis = Spiel.Zug(x, y);
    PHintergrund->Melde(
        ZugAnsage(LageVon(Spiel), Spiel.Wert(x, y), ergebnis.Gezogen, ZugFolgenVon(Spiel, x, y)));
    PHintergrund->NamenNachDerAnsage(false);
    // No name is asked for after a win with a hint: said with the move, and shown.
    if (ergebnis.Gezogen && ergebnis.Stand == TSpielstand::Gewonnen && Spiel.TippBenutzt)
        PHintergrund->ZeigeNotiz(TippGewinnHinweis());
    PasseTippAn();
}

void THauptForm::MMNeuesSpielClick() {
    if (Bestenablauf->Ausstehend())
        return;
    Spiel.NeuesSpiel();
    PasseTippAn();
    PHintergrund->Melde(NeuesSpielAnsage(LageVon(Spiel)));
}

void THauptForm::MMZugZurueckClick() {
    if (Bestenablauf->Ausstehend() || !Spiel.ZugZurueck())
        return;
    PasseTippAn();
    PHintergrund->Melde(ZurueckAnsage(LageVon(Spiel)));
}

void THauptForm::Loesungsstellung() {
    Spiel.Loesungsstellung();
    PasseTippAn();
}

void THauptForm::PasseTippAn() {
    Menuepunkte.MMTipp->setEnabled(Tipper->Moeglich());
}

void THauptForm::SchalteUmkehrmodus() {
    Spiel.Umkehrmodus = !Spiel.Umkehrmodus;
    PasseTippAn();
}

void THauptForm::ZeigeBeschaeftigt(bool beschaeftigt) {
    if (beschaeftigt)
        setCursor(Qt::BusyCursor); // busy, but taking input
    else
        unsetCursor();
}

void THauptForm::ZeigeTipp(int x, int y, int zuege) {
    Spiel.MerkeTipp();
    PHintergrund->ZeigeTipp(x, y, TippAnsage(x, y, zuege));
}

void THauptForm::MeldeUngewinnbar() {
    Spiel.MerkeTipp();
    // No move changes whether a position can be won (see the solver): neither does undoing one.
    QMessageBox box(QMessageBox::Information, QLatin1String(Programm::Name), UngewinnbarText(),
                    QMessageBox::Ok, this);
    box.exec();
    PHintergrund->MerkeUngewinnbar();
    GibSpielfeldFokus();
}

void THauptForm::MMBestenlisteAnsehenClick() {
    if (!Bestenablauf->Ausstehend())
        ZeigeDanach(this, BestlistForm, FokusZurueck);
}

void THauptForm::MMAnzZuegeAnzeigenClick(bool an) {
    ZuegeZeigen = an;
    ZeigeZuege();
    PHintergrund->Melde(OptionAnsage(QStringLiteral("Anzahl Züge anzeigen"), an));
}

void THauptForm::MMNurLoesbareClick(bool an) {
    Spiel.NurLoesbare = an;
    PHintergrund->Melde(OptionAnsage(QStringLiteral("Nur lösbare Spiele"), an));
}

void THauptForm::GroesseClick(int n) {
    if (Bestenablauf->Ausstehend()) {
        // The group has already moved the check mark: back to the size of the won board.
        Menuepunkte.Groesse(Spiel.Feldgroesse)->setChecked(true);
        return;
    }
    Menuepunkte.Groesse(n)->setChecked(true);
    if (Spiel.Feldgroesse == n)
        return; // the running game goes on
    Spiel.Feldgroesse = n;
    PasseFensterAn();
    Spiel.NeuesSpiel(n);
    PasseTippAn();
    PHintergrund->Melde(NeuesSpielAnsage(LageVon(Spiel)));
}
