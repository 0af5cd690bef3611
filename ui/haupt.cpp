// ui/haupt.cpp – the main window: start-up, the board view, the caption and the menu commands.
#include "ui/haupt.h"

#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/bilder.h"
#include "ui/eintragBestenliste.h"
#include "ui/fenster.h"
#include "ui/spielregel.h"
#include "ui/zellknopf.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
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

    PHintergrund = new QFrame(this);
    PHintergrund->setObjectName(QStringLiteral("PHintergrund"));
    PHintergrund->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PHintergrund->setFixedSize(ClientGroesse(5), ClientGroesse(5));
    setCentralWidget(PHintergrund);
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) {
            auto* knopf = new TZellKnopf(x, y, PHintergrund);
            SpB[TSpiel::Index(x, y)] = knopf;
            connect(knopf, &QToolButton::clicked, this, [this, x, y] { Spiel.Zug(x, y); });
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

    auto eintrag = [this](QMenu* menue, const char* name, const char* text, auto handler) {
        QAction* aktion = menue->addAction(QString::fromUtf8(text));
        aktion->setObjectName(QString::fromLatin1(name));
        connect(aktion, &QAction::triggered, this, handler);
        return aktion;
    };

    QMenu* spiel = leiste->addMenu(QStringLiteral("&Spiel"));
    spiel->setObjectName(QStringLiteral("mmSpiel"));
    MMNeuesSpiel = eintrag(spiel, "MMNeuesSpiel", "&Neues Spiel", &THauptForm::MMNeuesSpielClick);
    MMZugZurueck =
        eintrag(spiel, "MMZugZurueck", "&Zug zurück nehmen", &THauptForm::MMZugZurueckClick);
    MMZugZurueck->setEnabled(false);
    MMBestenlisteAnsehen = eintrag(spiel, "MMBestenlisteAnsehen", "&Bestenliste ansehen...",
                                   &THauptForm::MMBestenlisteAnsehenClick);
    spiel->addSeparator()->setObjectName(QStringLiteral("N1"));
    MMBeenden = eintrag(spiel, "MMBeenden", "&Programm beenden", &THauptForm::MMBeendenClick);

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
    MMSpielregeln =
        eintrag(hilfe, "MMSpielregeln", "Spiel&regeln...", &THauptForm::MMSpielregelnClick);
    MMUeber = eintrag(hilfe, "MMUeber", "Ü&ber...", &THauptForm::MMUeberClick);
}

void THauptForm::FormCreate(const THauptOptionen& optionen) {
    IniDatei = optionen.IniDatei.isEmpty() ? IniDateiIn(QCoreApplication::applicationDirPath())
                                           : optionen.IniDatei;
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
}

void THauptForm::ZeigeZuege() {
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
    setWindowTitle(Programmname);
}

void THauptForm::SetzeZugZurueckMoeglich(bool moeglich) {
    MMZugZurueck->setEnabled(moeglich);
}

void THauptForm::PasseFensterAn() {
    const int n = Spiel.Feldgroesse;
    const int groesse = ClientGroesse(n);
    PHintergrund->setFixedSize(groesse, groesse);
    for (TZellKnopf* knopf : SpB)
        knopf->setVisible(knopf->X <= n && knopf->Y <= n);
    layout()->activate();
    ZentriereAufDesktop(this);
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

    BestlistenEintragForm->exec();
    const QString name = BestlistenEintragForm->EdName->text();
    if (name.isEmpty())
        return;

    FuegeEin(Bestenliste.Fuer(n), TBestEintrag{name.toStdString(), JetztAlsTagZahl(), zuege});
    try {
        SchreibeBestenliste(IniDatei, Bestenliste, Regional);
    } catch (const EIniFehler&) {
        MeldeSpeicherfehler();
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
    Spiel.NeuesSpiel();
}

void THauptForm::MMZugZurueckClick() {
    if (!Spiel.ZugZurueckMoeglich)
        return;
    Spiel.ZugZurueck();
}

void THauptForm::MMBestenlisteAnsehenClick() {
    if (BestlistForm)
        BestlistForm->exec();
}

void THauptForm::MMBeendenClick() {
    close();
}

void THauptForm::GroesseClick(QAction* item, int n) {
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
    if (SpielregelForm)
        SpielregelForm->exec();
}

void THauptForm::MMUeberClick() {
    if (UeberForm)
        UeberForm->exec();
}
