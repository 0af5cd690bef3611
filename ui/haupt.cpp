// ui/haupt.cpp – the main window: start-up, the caption, the menu commands and the dialogs.
#include "ui/haupt.h"

#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/plattform.h"
#include "ui/Ueber.h"
#include "ui/ansage.h"
#include "ui/best.h"
#include "ui/bestenablauf.h"
#include "ui/bilder.h"
#include "ui/spielfeld.h"
#include "ui/spielregel.h"
#include "ui/stummetasten.h"
#include "ui/tipp.h"
#include "ui/woerter.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <utility>

THauptForm::THauptForm(const THauptOptionen& optionen)
    : PHintergrund(new TSpielfeld(Spiel, this)), Spiel({*PHintergrund, *this}),
      Regional(optionen.Locale.value_or(QLocale::system())),
      FokusZurueck([this] { PHintergrund->NimmFokus(); }) {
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
    connect(Tipper, &TTipp::TippBereit, this, [this](int x, int y, int zuege) {
        Spiel.MerkeTipp();
        PHintergrund->ZeigeTipp(x, y, TippAnsage(x, y, zuege));
    });
    connect(Tipper, &TTipp::NichtZuGewinnen, this, &THauptForm::MeldeUngewinnbar);
    // The busy cursor over the window while a hint waits for the solver's table.
    connect(Tipper, &TTipp::BeschaeftigtGeaendert, this,
            [this](bool ja) { ja ? setCursor(Qt::BusyCursor) : unsetCursor(); });
    Bestenablauf = new TBestenAblauf(Bestenliste, Regional, this);
    connect(Bestenablauf, &TBestenAblauf::FokusZurueck, PHintergrund, &TSpielfeld::NimmFokus);
    connect(Bestenablauf, &TBestenAblauf::Eingetragen, PHintergrund, &TSpielfeld::Melde);

    Menuepunkte = BaueMenue(menuBar());
    const TMenue& m = Menuepunkte;
    const std::pair<QAction*, void (THauptForm::*)()> befehle[] = {
        {m.MMNeuesSpiel, &THauptForm::MMNeuesSpielClick},
        {m.MMZugZurueck, &THauptForm::MMZugZurueckClick},
        {m.MMBestenlisteAnsehen, &THauptForm::MMBestenlisteAnsehenClick},
        {m.MMBeenden, &THauptForm::MMBeendenClick},
        {m.MMSpielregeln, &THauptForm::MMSpielregelnClick},
        {m.MMUeber, &THauptForm::MMUeberClick}};
    for (const auto& [aktion, befehl] : befehle)
        connect(aktion, &QAction::triggered, this, befehl);
    connect(m.MMTipp, &QAction::triggered, Tipper, &TTipp::Frage);
    connect(m.MMStand, &QAction::triggered, this,
            [this] { PHintergrund->Melde(PHintergrund->Stand()); });
    connect(m.MMZeile, &QAction::triggered, this,
            [this] { PHintergrund->Melde(PHintergrund->CursorZeile()); });
    for (int n : {3, 4, 5})
        connect(m.Groesse(n), &QAction::triggered, this, [this, n] { GroesseClick(n); });
    connect(m.MMAnzZuegeAnzeigen, &QAction::triggered, this, &THauptForm::MMAnzZuegeAnzeigenClick);
    connect(m.MMNurLoesbare, &QAction::triggered, this, &THauptForm::MMNurLoesbareClick);
    connect(Bestenablauf, &TBestenAblauf::ListeVorhanden, m.MMBestenlisteAnsehen,
            &QAction::setEnabled);
    installEventFilter(new TStummeTasten(
        Menuepunkte, Spiel, *PHintergrund, [this] { return Bestenablauf->Ausstehend(); }, this));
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
    const bool mitZuegen = ZuegeZeigen && zuege > 0;
    setWindowTitle(QLatin1String(Programm::Name) +
                   (mitZuegen ? QStringLiteral("   ") + ZuegeText(zuege) : QString()));
}

void THauptForm::PasseFensterAn() {
    PHintergrund->PasseGroesseAn();
    layout()->activate();
    ZentriereAufDesktop(this);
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
    if (std::exchange(ErstesZeigen, false))
        ZentriereAufDesktop(this); // only now does the window know its frame: centred with it
}

void THauptForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void THauptForm::FormClose() {
    Bestenablauf->SichereOffenenEintrag();
    const TEinstellungen jetzt{Spiel.Feldgroesse, ZuegeZeigen, Spiel.NurLoesbare};
    if (std::exchange(Geschrieben, jetzt) == jetzt)
        return; // written (or tried, with its one wait for the lock) by another exit path
    try {
        SchreibeEinstellungen(ZumSpeichern(Ini), jetzt);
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
    PHintergrund->MeldeMitZelle(NeuesSpielAnsage(LageVon(Spiel)));
}

void THauptForm::MMZugZurueckClick() {
    const TSpiel::Feld vorher = Spiel.Spielfeld;
    const bool ende = Spiel.Stand() != TSpielstand::Laeuft;
    if (Bestenablauf->Ausstehend() || !Spiel.ZugZurueck())
        return;
    PasseTippAn();
    // The same facts as after a move; after the end, where every cell was a face, the board.
    PHintergrund->Melde(ZurueckAnsage(LageVon(Spiel), ZurueckFolgenVon(vorher, Spiel),
                                      ende ? BrettZeilen(Spiel) : QStringList()));
}

void THauptForm::PasseTippAn() {
    Menuepunkte.MMTipp->setEnabled(Tipper->Moeglich());
}

void THauptForm::SchalteUmkehrmodus() {
    Spiel.Umkehrmodus = !Spiel.Umkehrmodus;
    PasseTippAn();
}

void THauptForm::MeldeUngewinnbar() {
    Spiel.MerkeTipp();
    // No move changes whether a position can be won (see the solver): neither does undoing one.
    QMessageBox::information(this, QLatin1String(Programm::Name), UngewinnbarText());
    PHintergrund->MerkeUngewinnbar();
    PHintergrund->NimmFokus();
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
    MMNeuesSpielClick();
}
