// tests/ui/test_bestenliste_dialoge.cpp – name entry after a win, the highscore list, clearing.
#include "core/bestenliste.h"
#include "storage/bestenspeicher.h"
#include "tests/bestendatei.h"
#include "tests/brett.h"
#include "tests/testhilfe.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/haupt.h"
#include "ui/spielfeld.h"
#include "ui/uebersetzung.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs one step on each modal window that opens, in turn (a step may open further ones).
// A modal window left over after the last step, or still open after the time limit, is
// rejected, so a failing test ends instead of hanging.
class TModalAblauf {
public:
    using Schritt = std::function<void(QWidget*)>;

    // Build the object before the action that opens the first modal window. The constructor checks
    // once at once, and each check queues the next one 5 ms later. That queued check is what runs
    // inside a modal window's own event loop while exec() blocks the test.
    explicit TModalAblauf(std::vector<Schritt> schritte, int grenzeMs = 10000)
        : Schritte(std::move(schritte)), Grenze(grenzeMs) {
        // The limit covers all steps together, measured from construction: by default 10000 ms for
        // the whole flow, not for each window.
        Uhr.start();
        // If no modal window is up yet, this first check only queues the next one and returns.
        Pruefe();
    }

    // The number of steps started so far, which is also the index of the next step to run.
    int Ausgefuehrt = 0; // steps run
    int Unerwartet = 0;  // modal windows that found no step
    // Set once a modal window is still visible after Grenze ms. That window is then rejected.
    bool Ueberfaellig = false;

private:
    void Pruefe() {
        // The next check is queued first, before any early return, so polling goes on in every
        // case. A step that clicks a button which opens a further box blocks inside that box's
        // loop, and this queued timer then hands the nested box to the next step. Kontext as the
        // timer's context drops the pending call when the object goes away.
        QTimer::singleShot(5, &Kontext, [this] { Pruefe(); });
        QWidget* fenster = QApplication::activeModalWidget();
        // A hidden window that is still registered as modal is not acted on.
        if (!fenster || !fenster->isVisible())
            return;
        // This test comes before the check for known windows, so a window that already got a step
        // but was left open is still closed once time runs out.
        if (Uhr.hasExpired(Grenze)) {
            Ueberfaellig = true;
            Schliesse(fenster);
            return;
        }
        // Polling sees the same window every 5 ms, so a window gets at most one step. A window
        // that has been destroyed leaves a null QPointer here, which never matches a live window.
        for (const QPointer<QWidget>& bekannt : Behandelt)
            if (bekannt == fenster)
                return;
        Behandelt.append(fenster);
        // There are more windows than steps: the extra window is counted and closed. Tests compare
        // Unerwartet with 0 to prove that nothing else popped up.
        if (Ausgefuehrt >= static_cast<int>(Schritte.size())) {
            ++Unerwartet;
            Schliesse(fenster);
            return;
        }
        // The post-increment happens before the step runs. Example: the first window runs
        // Schritte[0] and Ausgefuehrt is already 1 during that call, so a box nested inside it
        // gets Schritte[1].
        Schritte[static_cast<std::size_t>(Ausgefuehrt++)](fenster);
    }

    // A QDialog is rejected, so its exec() returns and the code that opened it goes on. Any other
    // modal widget is only closed.
    static void Schliesse(QWidget* fenster) {
        if (auto* dialog = qobject_cast<QDialog*>(fenster))
            dialog->reject();
        else
            fenster->close();
    }

    std::vector<Schritt> Schritte;
    int Grenze;
    QElapsedTimer Uhr;
    // The windows already given a step or closed, checked by identity.
    QList<QPointer<QWidget>> Behandelt;
    QObject Kontext; // destroyed first: no step runs after the test has moved on
};

// What a message box showed.
struct TMeldung {
    QString Titel, Text;
    // Stays NoIcon when the window read was not a message box.
    QMessageBox::Icon Symbol = QMessageBox::NoIcon;
    QStringList Knoepfe; // without the one that shows the details
    // The text of the default button, or empty when the box has none.
    QString Vorgabe;
    QString Details; // the system's reason
};

// Only a QMessageBox is read. Any other window yields an empty record, which then fails the test's
// comparisons rather than crashing it.
TMeldung Lies(QWidget* fenster) {
    TMeldung meldung;
    if (auto* box = qobject_cast<QMessageBox*>(fenster)) {
        meldung.Titel = box->windowTitle();
        meldung.Text = box->text();
        meldung.Symbol = box->icon();
        for (QAbstractButton* knopf : box->buttons())
            if (box->buttonRole(knopf) != QMessageBox::ActionRole)
                meldung.Knoepfe << knopf->text();
        meldung.Details = box->detailedText();
        if (box->defaultButton())
            meldung.Vorgabe = box->defaultButton()->text();
    }
    return meldung;
}

// Does nothing if the window is no message box or lacks that button. The box then stays open until
// TModalAblauf rejects it at the time limit and sets Ueberfaellig.
void Druecke(QWidget* fenster, QMessageBox::StandardButton welcher) {
    if (auto* box = qobject_cast<QMessageBox*>(fenster))
        if (QAbstractButton* knopf = box->button(welcher))
            QTest::mouseClick(knopf, Qt::LeftButton);
}

// Types `text` one character at a time, as a keyboard delivers it (a surrogate pair in one event).
void Tippe(QWidget* ziel, const QString& text) {
    // Each event carries one code point. Example: for "x😀y" the emoji's two UTF-16 units go out in
    // one event, so a filter on the field sees the whole character. A lone high surrogate at the
    // end is sent alone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype laenge = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString zeichen = text.mid(i, laenge);
        // This skips the low surrogate just taken, on top of the loop's own ++i.
        i += laenge - 1;
        // Key_unknown with a text makes the line edit insert only the text, as a keyboard would,
        // so the field's input check runs per character.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
    }
}

// One way of closing the name-entry dialog.
using TSchliessen = std::function<void(TBestlistenEintragForm*)>;

// The question the clear command must ask, compared word for word.
const QString AlleLoeschenFrage =
    QStringLiteral("Sollen wirklich alle Einträge in der Bestenliste gelöscht werden?");

} // namespace

// Lets QTest data columns hold TSchliessen values; QFETCH needs the type registered this way.
Q_DECLARE_METATYPE(TSchliessen)

class TTestBestenlisteDialoge : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests.
    void initTestCase();
    // Runs before each test, so every test starts from a fresh folder and a fresh main window.
    void init();
    void cleanup();

    void QtTexteSindDeutsch();
    void DialogeHabenIhreFestenMasse();
    void ScreenreaderLiestDieListeZeileFuerZeile();
    void NamenfeldNimmtNurSpeicherbareZeichen_data();
    void NamenfeldNimmtNurSpeicherbareZeichen();
    void SiegTraegtEinSpeichertUndZeigtDasErgebnis();
    void NachDerListeSpeichertDerSiegOhneSekunden_data();
    void NachDerListeSpeichertDerSiegOhneSekunden();
    void NameGiltUnveraendertWieAuchDerDialogSchliesst_data();
    void NameGiltUnveraendertWieAuchDerDialogSchliesst();
    void LeererNameTraegtNichtsEin();
    void NamenfeldHatFokusUndDenNamenSeinesLabels();
    void VorbelegterNameGanzGelesen();
    void NurEineZahlUnterRangDreiOeffnetDenDialog_data();
    void NurEineZahlUnterRangDreiOeffnetDenDialog();
    void GespeicherterSiegBleibtBeiSpeicherfehlerInDerListe();
    void SiegKommtZuDenErgebnissenAndererFenster();
    void EndeBeiOffenerNamenseingabeSpeichertDenNamenEinmal();
    void EinstellungenEinmalJeEnde();
    void LoeschenMitNeinLaesstAllesStehen();
    void LoeschenMitJaLeertListeUndSperrtMenue();
    void UnvollstaendigeEintraegeZeigenNeunLeereZeilen_data();
    void UnvollstaendigeEintraegeZeigenNeunLeereZeilen();
    void FehlgeschlagenesLoeschenMeldetFehlerUndLaesstListe();

private:
    // The board one move (a click on the centre) from a 3 × 3 win in `zuege` moves.
    void GewinneMit(int zuege);
    // The main window and its dialogs on the file in Ordner, as at a start of the program.
    void Oeffne();
    // Writes the entries into ranks 0, 1, 2 in the order given, without sorting. Each one is named
    // "Spieler" plus its move count and dated 45000.5 plus its rank index.
    void FuelleDreier(int n, std::initializer_list<int> zuege);
    // The ini file's bytes, or empty when it cannot be opened (for example when it does not
    // exist).
    QByteArray Dateiinhalt() const;

    // A new temporary folder each test, removed in cleanup together with the ini file.
    std::unique_ptr<QTemporaryDir> Ordner;
    std::unique_ptr<THauptForm> Haupt;
    QString Angesagt() const;
    // Owned by Haupt as their parent. Both pointers dangle once Haupt is reset, until Oeffne or a
    // test sets them again.
    TBestlistForm* Liste = nullptr;
    TBestlistenEintragForm* Eintrag = nullptr;
};

// What the game said last to a screen reader, as its notification carries it.
QString TTestBestenlisteDialoge::Angesagt() const {
    // Without that child the result is empty, so a test that expects an announcement fails instead
    // of crashing.
    QWidget* meldung = Haupt->findChild<QWidget*>(QStringLiteral("AnsageText"));
    return meldung ? QAccessible::queryAccessibleInterface(meldung)->text(QAccessible::Name)
                   : QString();
}

void TTestBestenlisteDialoge::initTestCase() {
    // Qt's own button and menu texts must be German before any widget is built; QtTexteSindDeutsch
    // checks this.
    QVERIFY(InstalliereDeutscheTexte(*QCoreApplication::instance()));
}

void TTestBestenlisteDialoge::init() {
    // No ini file exists in it at first, so each test starts with an empty list and default
    // settings.
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
    Oeffne();
}

void TTestBestenlisteDialoge::Oeffne() {
    // A fixed seed and a German locale, so board and date texts are the same on every run.
    Haupt = std::make_unique<THauptForm>(
        THauptOptionen{.IniDatei = Ordner->filePath(QStringLiteral("Zellorin.ini")),
                       .Startwert = 4711u,
                       .Locale = QLocale(QLocale::German, QLocale::Germany)});
    Liste = new TBestlistForm(Haupt->Bestenliste, Haupt->Regional, Haupt.get());
    Eintrag = new TBestlistenEintragForm(Haupt.get());
    // The tests look at the controls before the dialogs are first shown.
    Liste->BaueInhalt();
    Eintrag->BaueInhalt();
    // The first two dialogs are not used in these tests and are passed as null.
    Haupt->SetzeDialoge(nullptr, nullptr, Liste, Eintrag);
    Haupt->show();
}

void TTestBestenlisteDialoge::cleanup() {
    // The main window goes first, while its folder and ini file still exist.
    Haupt.reset();
    Ordner.reset();
}

// Sets AnzahlZuege one below the target, so the winning click makes it exactly zuege. Example:
// GewinneMit(5) sets 4, and the click on the centre brings it to 5. Any TModalAblauf must already
// exist, because the name dialog opens modally inside this call.
void TTestBestenlisteDialoge::GewinneMit(int zuege) {
    TSpiel& spiel = Haupt->Spiel;
    QCOMPARE(spiel.Feldgroesse, 3);
    SetzeBrett(spiel, QStringLiteral("x.x/.x./x.x")); // corners and centre crosses, edges empty
    spiel.AnzahlZuege = zuege - 1;
    Haupt->PHintergrund->Knopf(2, 2)->click();
    QCOMPARE(spiel.Wert(2, 2), Gewonnen);
    QCOMPARE(spiel.AnzahlZuege, zuege);
    // The winning click has returned without opening anything; the check runs right after.
    QVERIFY(!Eintrag->isVisible() && !QApplication::activeModalWidget());
    // The dialog is opened by a queued call. Delivering the posted meta-calls now runs it here,
    // and its exec() blocks until the test's steps close it.
    QCoreApplication::sendPostedEvents(Haupt.get(), QEvent::MetaCall);
}

void TTestBestenlisteDialoge::FuelleDreier(int n, std::initializer_list<int> zuege) {
    std::size_t i = 0;
    for (int z : zuege) {
        // Dates count up by rank. Example: rank 2 (i = 1) gets 45001.5, the date the screen-reader
        // test expects for the second 3 × 3 entry.
        Haupt->Bestenliste.Fuer(n)[i] =
            TBestEintrag{"Spieler" + std::to_string(z), 45000.5 + static_cast<double>(i), z};
        ++i;
    }
}

QByteArray TTestBestenlisteDialoge::Dateiinhalt() const {
    // An absent file gives an empty array, not a failure.
    QFile datei(Haupt->IniDatei());
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void TTestBestenlisteDialoge::QtTexteSindDeutsch() {
    // A box built directly with three standard buttons shows whether the installed translation
    // reaches Qt's own texts. OK stays "OK" in German.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Sicher?"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));

    // The caller owns the menu that createStandardContextMenu returns; unique_ptr deletes it at
    // the end of the test.
    std::unique_ptr<QMenu> menue(Eintrag->EdName->createStandardContextMenu());
    QStringList texte;
    for (QAction* aktion : menue->actions())
        texte << aktion->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texte.contains(QStringLiteral("&Rückgängig")), qPrintable(texte.join(u'|')));
    QVERIFY2(texte.contains(QStringLiteral("Einf&ügen")), qPrintable(texte.join(u'|')));
}

void TTestBestenlisteDialoge::DialogeHabenIhreFestenMasse() {
    QCOMPARE(Eintrag->windowTitle(), QStringLiteral("Eintrag in Bestenliste"));
    QCOMPARE(Eintrag->size(), QSize(225, 136));
    for (const auto& [name, label] :
         {std::pair{"Label1", Eintrag->LGlueckwunsch}, std::pair{"Label2", Eintrag->LBegruendung},
          std::pair{"Label3", Eintrag->LNamenFrage}})
        QCOMPARE(Eintrag->findChild<QLabel*>(QLatin1String(name)), label);
    QCOMPARE(Eintrag->LGlueckwunsch->text(), QStringLiteral("Herzlichen Glückwunsch!"));
    QCOMPARE(Eintrag->LGlueckwunsch->pos(), QPoint(6, 6));
    QCOMPARE(Eintrag->LBegruendung->geometry(), QRect(6, 24, 205, 26));
    QVERIFY(Eintrag->LBegruendung->wordWrap());
    QCOMPARE(Eintrag->LNamenFrage->text(), QStringLiteral("Bitte gib deinen Namen ein:"));
    QCOMPARE(Eintrag->LNamenFrage->pos(), QPoint(6, 60));
    QCOMPARE(Eintrag->EdName->geometry(), QRect(0, 78, 223, 21));
    QVERIFY(Eintrag->EdName->text().isEmpty());
    QCOMPARE(Eintrag->BSchliessen->geometry(), QRect(72, 108, 75, 25));
    QCOMPARE(Eintrag->BSchliessen->text(), QStringLiteral("&OK"));
    QVERIFY(Eintrag->BSchliessen->isDefault());

    QCOMPARE(Liste->windowTitle(), QStringLiteral("Die Besten der Besten"));
    QCOMPARE(Liste->size(), QSize(417, 254));
    QCOMPARE(Liste->BSchliessen->geometry(), QRect(0, 228, 271, 25));
    QCOMPARE(Liste->BSchliessen->text(), QStringLiteral("&Fenster schließen"));
    QCOMPARE(Liste->BListeLoeschen->geometry(), QRect(276, 228, 139, 25));
    QCOMPARE(Liste->BListeLoeschen->text(), QStringLiteral("Bestenliste &löschen"));
    QCOMPARE(Liste->nextInFocusChain(), Liste->BSchliessen);

    // The tops of the three headings and of the nine rows. Rows come in groups of three, 18 px
    // apart, with a heading's gap between the groups.
    const int ueberschriftOben[3] = {6, 78, 156};
    const int zeilenOben[9] = {12, 30, 48, 84, 102, 120, 162, 180, 198};
    for (int g = 0; g < 3; ++g) {
        auto* label = Liste->findChild<QLabel*>(QStringLiteral("Label%1").arg(g + 1));
        QVERIFY(label);
        QCOMPARE(Liste->Ueberschrift(g + 3), label);
        QCOMPARE(label->text(), QStringLiteral("%1 x %1").arg(g + 3));
        QCOMPARE(label->pos(), QPoint(6, ueberschriftOben[g]));
        QCOMPARE(label->height(), 16);
        QVERIFY(label->font().bold());
    }
    for (int z = 0; z < 9; ++z) {
        // The row index gives board size and rank. Example: z = 4 gives n = 4, rang = 2 and top
        // 102.
        const int n = z / 3 + 3;
        const int rang = z % 3 + 1;
        const int oben = zeilenOben[z];
        // arg(n) fills both %1, leaving %2 and %3 for the column word and the rank. Example: n =
        // 4, "Name", 2 gives "LBest4x4_Name_2".
        const QString name = QStringLiteral("LBest%1x%1_%2_%3").arg(n);
        struct TErwartet {
            QString Name, Text;
            QRect Lage;
            Qt::Alignment Waagrecht;
        };
        const TErwartet erwartet[3] = {
            {name.arg(QStringLiteral("Name")).arg(rang), QStringLiteral("Name"),
             QRect(84, oben, 150, 13), Qt::AlignLeft},
            {name.arg(QStringLiteral("Moves")).arg(rang), QStringLiteral("Züge"),
             QRect(236, oben, 60, 13), Qt::AlignRight},
            {name.arg(QStringLiteral("Date")).arg(rang), QStringLiteral("Datum"),
             QRect(312, oben, 100, 13), Qt::AlignHCenter},
        };
        for (const TErwartet& e : erwartet) {
            auto* label = Liste->findChild<QLabel*>(e.Name);
            QVERIFY2(label, qPrintable(e.Name));
            QCOMPARE(label->text(), e.Text);
            QCOMPARE(label->geometry(), e.Lage);
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, e.Waagrecht);
        }
        // The rank labels are named Label4 to Label12, after the headings Label1 to Label3. Only
        // rank 1's text ends in a space.
        auto* rangLabel = Liste->findChild<QLabel*>(QStringLiteral("Label%1").arg(z + 4));
        QVERIFY(rangLabel);
        QCOMPARE(rangLabel->text(),
                 rang == 1 ? QStringLiteral("1.: ") : QStringLiteral("%1.:").arg(rang));
        QCOMPARE(rangLabel->pos(), QPoint(60, oben));
        QCOMPARE(rangLabel->height(), 13);
        QCOMPARE(Liste->Zeile(n, rang).Name->objectName(),
                 name.arg(QStringLiteral("Name")).arg(rang));
    }
}

void TTestBestenlisteDialoge::ScreenreaderLiestDieListeZeileFuerZeile() {
    // 3 × 3 gets two entries with its third rank empty, 4 × 4 none and 5 × 5 all three, so the
    // list's text covers the full, single-move and empty cases.
    FuelleDreier(3, {4, 1});
    FuelleDreier(5, {7, 8, 9});
    Liste->show();

    // What a screen reader walks through: the dialog's accessible children in order.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(Liste);
    QVERIFY(dialog);
    QList<QWidget*> widgets;
    QList<bool> verborgen;
    // The order of the accessible children is the order a screen reader visits them.
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* kind = dialog->child(i);
        QVERIFY(kind);
        widgets << qobject_cast<QWidget*>(kind->object());
        verborgen << kind->state().invisible;
    }
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(Liste->ListeZeilen);
    QStringList eintraege;
    for (int i = 0; i < liste->childCount(); ++i) {
        QCOMPARE(liste->child(i)->role(), QAccessible::ListItem);
        eintraege << liste->child(i)->text(QAccessible::Name);
    }
    Liste->close();

    // The expected order: each size's heading, then per rank its rank, name, moves and date
    // labels, then the list and the two buttons.
    QList<QWidget*> erwartet;
    for (int n = 3; n <= 5; ++n) {
        erwartet << Liste->Ueberschrift(n);
        for (int rang = 1; rang <= 3; ++rang) {
            const TBestlistForm::TZeile z = Liste->Zeile(n, rang);
            erwartet << z.Rang << z.Name << z.Moves << z.Date;
        }
    }
    erwartet << Liste->ListeZeilen << Liste->BSchliessen << Liste->BListeLoeschen;
    QCOMPARE(widgets, erwartet);
    for (qsizetype i = 0; i < verborgen.size(); ++i)
        // The labels of the rows, the rank too, and the headings are read through the list's
        // entries instead, each with its board size; the dialog says how to reach them.
        QCOMPARE(verborgen.at(i), i < 39);
    QCOMPARE(dialog->text(QAccessible::Description),
             QStringLiteral("Mit zwei Mal Tab zur Liste, mit Pfeil ab und Pfeil auf von Eintrag zu "
                            "Eintrag."));
    QCOMPARE(liste->role(), QAccessible::List);

    // One entry per row, its board size first.
    const QString datum = Haupt->Regional.DatumZeitText(45001.5);
    QCOMPARE(eintraege.size(), 9);
    QVERIFY2(eintraege.value(0).startsWith(QStringLiteral("3 x 3, 1. Spieler4, 4 Züge, ")),
             qPrintable(eintraege.value(0)));
    // One move reads "1 Zug", more read "Züge".
    QCOMPARE(eintraege.value(1), QStringLiteral("3 x 3, 2. Spieler1, 1 Zug, ") + datum);
    QCOMPARE(eintraege.value(2), QStringLiteral("3 x 3, 3. kein Eintrag"));
    QCOMPARE(eintraege.value(3), QStringLiteral("4 x 4, 1. kein Eintrag"));
    QCOMPARE(eintraege.value(8), QStringLiteral("5 x 5, 3. Spieler9, 9 Züge, ") +
                                     Haupt->Regional.DatumZeitText(45002.5));
}

// Each row gives what is typed and what the field must hold after typing character by character.
void TTestBestenlisteDialoge::NamenfeldNimmtNurSpeicherbareZeichen_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("imFeld");
    QTest::newRow("Umlaute und Euro")
        << QStringLiteral("Jörg Weiß €") << QStringLiteral("Jörg Weiß €");
    QTest::newRow("Zeichen der Codepage ueber 0x80")
        << QStringLiteral("Œuvre ‰ …") << QStringLiteral("Œuvre ‰ …");
    QTest::newRow("fremde Schrift faellt weg") << QStringLiteral("A日本B") << QStringLiteral("AB");
    QTest::newRow("Buchstabe ausserhalb der Codepage")
        << QStringLiteral("Ādam") << QStringLiteral("dam");
    QTest::newRow("Zeichen ausserhalb der Grundebene")
        << QStringLiteral("x😀y") << QStringLiteral("xy");
}

void TTestBestenlisteDialoge::NamenfeldNimmtNurSpeicherbareZeichen() {
    QFETCH(QString, getippt);
    QFETCH(QString, imFeld);
    // Typed one character at a time, every refused character is dropped and the rest kept: "A日本B"
    // leaves "AB".
    Eintrag->EdName->clear();
    Tippe(Eintrag->EdName, getippt);
    QCOMPARE(Eintrag->EdName->text(), imFeld);

    // Pasted text is checked as a whole.
    Eintrag->EdName->clear();
    // Inserted at once, the whole text is either taken or refused, so a row with any refused
    // character leaves the field empty.
    Eintrag->EdName->insert(getippt);
    QCOMPARE(Eintrag->EdName->text(), getippt == imFeld ? imFeld : QString());
    // A control character makes the whole insert fail and leaves the field as it was.
    Eintrag->EdName->insert(QStringLiteral("a\x01z"));
    QCOMPARE(Eintrag->EdName->text(), getippt == imFeld ? imFeld : QString());
}

void TTestBestenlisteDialoge::SiegTraegtEinSpeichertUndZeigtDasErgebnis() {
    // Non-ASCII letters and the euro sign test both the field and the encoding of the saved file.
    const QString name = QStringLiteral("Jörg €");
    QString titel;
    {
        TModalAblauf ablauf({[&](QWidget* fenster) {
            titel = fenster->windowTitle();
            Tippe(Eintrag->EdName, name);
            QTest::mouseClick(Eintrag->BSchliessen, Qt::LeftButton);
        }});
        GewinneMit(5);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QCOMPARE(titel, QStringLiteral("Eintrag in Bestenliste"));
    const TBestEintrag ersterSieg = Haupt->Bestenliste.Fuer(3)[0];
    QCOMPARE(QString::fromStdString(ersterSieg.Name), name);
    QCOMPARE(ersterSieg.Zuege, 5);
    // Datum is a day number, so 1.0 / 24 allows one hour of difference from now.
    QVERIFY(qAbs(ersterSieg.Datum - JetztAlsTagZahl()) < 1.0 / 24);
    QVERIFY(Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    // A screen reader hears that it was entered, and where.
    QCOMPARE(Angesagt(), QStringLiteral("Jörg €: Platz 1 auf 3 x 3"));

    // Saved at once, in Windows-1252, with seconds: the list has not been shown yet.
    const TRegionaleEinstellungen deutsch(QLocale(QLocale::German, QLocale::Germany));
    QByteArray datei = Dateiinhalt();
    QVERIFY2(datei.contains("[Best3x3]"), datei.constData());
    QVERIFY2(datei.contains("name1=J\xF6rg \x80"), datei.constData());
    QVERIFY2(datei.contains("moves1=5"), datei.constData());
    QVERIFY2(datei.contains("date1=" + deutsch.DatumZeitText(ersterSieg.Datum).toLatin1()),
             datei.constData());
    QVERIFY(!datei.contains("name2"));
    static const QRegularExpression mitSekunden(
        QStringLiteral("date1=[0-9.]+ \\d\\d:\\d\\d:\\d\\d\r\n"));
    // The seconds pattern is only demanded outside the first two seconds of a day.
    const bool mitternacht = QDateTime::currentDateTime().time() < QTime(0, 0, 2);
    QVERIFY2(mitternacht || mitSekunden.match(QString::fromLatin1(datei)).hasMatch(),
             datei.constData());

    // The list shows it, times without seconds from now on.
    QStringList zeile1, zeile2;
    QWidget* fokus = nullptr;
    {
        TModalAblauf ablauf({[&](QWidget*) {
            const TBestlistForm::TZeile z1 = Liste->Zeile(3, 1), z2 = Liste->Zeile(3, 2);
            zeile1 = {z1.Name->text(), z1.Moves->text(), z1.Date->text()};
            zeile2 = {z2.Name->text(), z2.Moves->text(), z2.Date->text(),
                      Liste->Zeile(5, 3).Name->text()};
            fokus = Liste->focusWidget();
            QTest::mouseClick(Liste->BSchliessen, Qt::LeftButton);
        }});
        // The menu command returns before the list opens, so no step has run yet. QTRY_COMPARE
        // spins the event loop until the list opens and its step runs.
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        // The command returns at once; the list opens right after it.
        QCOMPARE(ablauf.Ausgefuehrt, 0);
        QTRY_COMPARE(ablauf.Ausgefuehrt, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QVERIFY(!Liste->isVisible());
    QCOMPARE(fokus, Liste->BSchliessen);
    QCOMPARE(zeile1.value(0), name);
    QCOMPARE(zeile1.value(1), QStringLiteral("5 Züge"));
    static const QRegularExpression ohneSekunden(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d( \\d\\d:\\d\\d)?$"));
    QVERIFY2(ohneSekunden.match(zeile1.value(2)).hasMatch(), qPrintable(zeile1.value(2)));
    QCOMPARE(zeile1.value(2), Haupt->Regional.DatumZeitText(ersterSieg.Datum));
    // An empty rank shows "kein Eintrag" with empty moves and date cells.
    QCOMPARE(zeile2, (QStringList{QStringLiteral("kein Eintrag"), QString(), QString(),
                                  QStringLiteral("kein Eintrag")}));

    // A second game won: the dialog still holds the last name, Enter takes it again.
    Haupt->Menue().MMNeuesSpiel->trigger();
    QString imFeld;
    {
        TModalAblauf ablauf({[&](QWidget*) {
            imFeld = Eintrag->EdName->text();
            QTest::keyClick(Eintrag->EdName, Qt::Key_Return);
        }});
        // One move beats five, so the new result takes rank 1 and the first win moves to rank 2.
        GewinneMit(1);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QCOMPARE(imFeld, name);
    const TBestDreier& dreier = Haupt->Bestenliste.Fuer(3);
    QCOMPARE(dreier[0].Zuege, 1);
    QCOMPARE(QString::fromStdString(dreier[0].Name), name);
    // The first win as the file holds it: to the second.
    QCOMPARE(dreier[1].Name, ersterSieg.Name);
    QCOMPARE(dreier[1].Zuege, ersterSieg.Zuege);
    // The first win's date came back through the text saved with seconds, so it may differ from
    // the value in memory by up to a second.
    QVERIFY(qAbs(dreier[1].Datum - ersterSieg.Datum) < 1.0 / 86400);
    datei = Dateiinhalt();
    QVERIFY2(datei.contains("date1=" + Haupt->Regional.DatumZeitText(dreier[0].Datum).toLatin1() +
                            "\r\n"),
             datei.constData());
    // Moved down with the text the file holds for it: still with seconds.
    QVERIFY2(datei.contains("date2=" + deutsch.DatumZeitText(ersterSieg.Datum).toLatin1() + "\r\n"),
             datei.constData());
    QVERIFY(datei.contains("moves2=5"));

    // Every showing fills the rows anew.
    QString zuege1;
    {
        TModalAblauf ablauf({[&](QWidget*) {
            zuege1 = Liste->Zeile(3, 1).Moves->text();
            Liste->BSchliessen->click();
        }});
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        QTRY_COMPARE(ablauf.Ausgefuehrt, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(zuege1, QStringLiteral("1 Zug"));

    // What was saved loads back the same.
    TBestenliste geladen;
    // A separate list, emptied and filled only from the file, shows what a later start of the
    // program would load.
    LeereListe(geladen);
    QVERIFY(LiesBestenliste(Haupt->IniDatei(), geladen, Haupt->Regional));
    QCOMPARE(geladen.Fuer(3)[0].Name, dreier[0].Name);
    QCOMPARE(geladen.Fuer(3)[1].Zuege, 5);
}

void TTestBestenlisteDialoge::NachDerListeSpeichertDerSiegOhneSekunden_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("C") << QLocale::c();
}

// The file's bytes after a save: a result of this run entered before the list was first shown
// has seconds, one entered after it none; entries read from the file keep their texts exactly.
void TTestBestenlisteDialoge::NachDerListeSpeichertDerSiegOhneSekunden() {
    QFETCH(QLocale, locale);
    const QString pfad = Ordner->filePath(QStringLiteral("Sprache.ini"));
    // A 4 × 4 section written by someone else with an ISO date. It must stay at the start of the
    // file byte for byte (checked at the end).
    const QByteArray fremd = "[Best4x4]\r\nname1=Alt\r\ndate1=2024-02-01 10:11:12\r\nmoves1=9\r\n";
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly) && datei.write(fremd) == fremd.size());
    datei.close();
    // This window is built on this file and locale in place of the one from init.
    Haupt = std::make_unique<THauptForm>(
        THauptOptionen{.IniDatei = pfad, .Startwert = 4711u, .Locale = locale});
    Liste = new TBestlistForm(Haupt->Bestenliste, Haupt->Regional, Haupt.get());
    Eintrag = new TBestlistenEintragForm(Haupt.get());
    Haupt->SetzeDialoge(nullptr, nullptr, Liste, Eintrag);
    Haupt->show();
    // The texts the file must hold, from settings of their own: with and without seconds.
    const TRegionaleEinstellungen mit(locale);
    TRegionaleEinstellungen ohne(locale);
    // With the short time format as the long one, these settings give the text without seconds.
    ohne.SetzeLangeZeit(ohne.KurzeZeit());
    // Each call starts a new game, wins it with the given moves, and enters the name by Return.
    const auto gewinne = [&](int zuege, const QString& name) {
        TModalAblauf ablauf({[&](QWidget*) {
            Eintrag->EdName->setText(name);
            QTest::keyClick(Eintrag->EdName, Qt::Key_Return);
        }});
        Haupt->Menue().MMNeuesSpiel->trigger();
        GewinneMit(zuege);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
    };
    // Cuts from the 3 × 3 header up to the next section. When no section follows, indexOf gives
    // -1, the length turns negative and mid returns the rest of the file.
    const auto abschnitt3 = [&] {
        const QByteArray inhalt = Dateiinhalt();
        const qsizetype anfang = inhalt.indexOf("[Best3x3]\r\n");
        return anfang < 0 ? QByteArray()
                          : inhalt.mid(anfang, inhalt.indexOf('[', anfang + 1) - anfang);
    };
    // Matches a time with seconds, such as 9:27:03.
    static const QRegularExpression sekunden(QStringLiteral("\\d:\\d\\d:\\d\\d"));

    gewinne(5, QStringLiteral("Vorher"));
    const double vorher = Haupt->Bestenliste.Fuer(3)[0].Datum;
    QCOMPARE(abschnitt3(), "[Best3x3]\r\nname1=Vorher\r\ndate1=" +
                               mit.DatumZeitText(vorher).toLatin1() + "\r\nmoves1=5\r\n");
    const bool mitternacht = QDateTime::currentDateTime().time() < QTime(0, 0, 2);
    QVERIFY2(mitternacht || sekunden.match(mit.DatumZeitText(vorher)).hasMatch(),
             qPrintable(mit.DatumZeitText(vorher)));
    {
        // Showing the list once is what switches later saves to times without seconds.
        TModalAblauf ablauf({[&](QWidget*) { Liste->BSchliessen->click(); }});
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        QTRY_COMPARE(ablauf.Ausgefuehrt, 1);
    }

    gewinne(3, QStringLiteral("Nachher"));
    const double nachher = Haupt->Bestenliste.Fuer(3)[0].Datum;
    QVERIFY2(!sekunden.match(ohne.DatumZeitText(nachher)).hasMatch(),
             qPrintable(ohne.DatumZeitText(nachher)));
    // The new result without seconds is first. The earlier one moves to rank 2 and keeps the text
    // it was saved with.
    QCOMPARE(abschnitt3(), "[Best3x3]\r\nname1=Nachher\r\ndate1=" +
                               ohne.DatumZeitText(nachher).toLatin1() + "\r\nmoves1=3\r\n" +
                               "name2=Vorher\r\ndate2=" + mit.DatumZeitText(vorher).toLatin1() +
                               "\r\nmoves2=5\r\n");
    QVERIFY2(Dateiinhalt().startsWith(fremd), Dateiinhalt().constData());
}

// The four ways of closing the name dialog; each must keep the name, Escape included.
void TTestBestenlisteDialoge::NameGiltUnveraendertWieAuchDerDialogSchliesst_data() {
    QTest::addColumn<TSchliessen>("schliessen");
    QTest::newRow("Knopf") << TSchliessen([](TBestlistenEintragForm* dialog) {
        QTest::mouseClick(dialog->BSchliessen, Qt::LeftButton);
    });
    QTest::newRow("Eingabetaste") << TSchliessen(
        [](TBestlistenEintragForm* dialog) { QTest::keyClick(dialog->EdName, Qt::Key_Enter); });
    QTest::newRow("Escape") << TSchliessen(
        [](TBestlistenEintragForm* dialog) { QTest::keyClick(dialog->EdName, Qt::Key_Escape); });
    QTest::newRow("Schliessfeld") << TSchliessen(
        [](TBestlistenEintragForm* dialog) { dialog->close(); });
}

void TTestBestenlisteDialoge::NameGiltUnveraendertWieAuchDerDialogSchliesst() {
    QFETCH(TSchliessen, schliessen);
    // Leading and trailing spaces must survive both in memory and in the file, so the name is not
    // trimmed.
    const QString name = QStringLiteral("  Anna  ");
    {
        TModalAblauf ablauf({[&](QWidget*) {
            Tippe(Eintrag->EdName, name);
            schliessen(Eintrag);
        }});
        GewinneMit(7);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QVERIFY(!Eintrag->isVisible());
    QCOMPARE(QString::fromStdString(Haupt->Bestenliste.Fuer(3)[0].Name), name);
    QCOMPARE(Haupt->Bestenliste.Fuer(3)[0].Zuege, 7);

    TBestenliste geladen;
    LeereListe(geladen);
    // The result of the read is not checked here; the name comparison after it fails if nothing
    // was loaded.
    LiesBestenliste(Haupt->IniDatei(), geladen, Haupt->Regional);
    QCOMPARE(QString::fromStdString(geladen.Fuer(3)[0].Name), name);
}

void TTestBestenlisteDialoge::NamenfeldHatFokusUndDenNamenSeinesLabels() {
    QWidget* fokus = nullptr;
    bool aktiv = false;
    QString name;
    {
        TModalAblauf ablauf({[&](QWidget* fenster) {
            // The focus is the application's once the window system has activated the dialog.
            aktiv = QTest::qWaitForWindowActive(fenster);
            fokus = QApplication::focusWidget();
            name = QAccessible::queryAccessibleInterface(Eintrag->EdName)->text(QAccessible::Name);
            QTest::keyClick(Eintrag->EdName, Qt::Key_Escape);
        }});
        GewinneMit(4);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
    }
    QVERIFY(aktiv);
    QCOMPARE(fokus, Eintrag->EdName);
    QCOMPARE(name, QStringLiteral("Bitte gib deinen Namen ein:"));
    QCOMPARE(Eintrag->LNamenFrage->text(), QStringLiteral("Bitte gib deinen Namen ein:"));
}

// A screen reader reads the line of the name typed last whole, selected.
void TTestBestenlisteDialoge::VorbelegterNameGanzGelesen() {
    // Set before the win, as if typed last time; the dialog shows it when it opens.
    Eintrag->EdName->setText(QStringLiteral("Anna"));
    QStringList zeilen;
    QString wortAmEnde = QStringLiteral("?");
    int anfang = -1, ende = -1;
    {
        TModalAblauf ablauf({[&](QWidget*) {
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(Eintrag->EdName)->textInterface();
            // Each offset, inside or at the end of the name, yields the whole one-line text.
            for (int position : {0, 2, 4, -2})
                zeilen << text->textAtOffset(position, QAccessible::LineBoundary, &anfang, &ende);
            // At the end of the name there is no word: asked for one, it answers at once.
            wortAmEnde = text->textAtOffset(4, QAccessible::WordBoundary, &anfang, &ende);
            // Selection 0 spanning 0 to 4 means the whole name is selected, so the first key typed
            // replaces it.
            text->selection(0, &anfang, &ende);
            QTest::keyClick(Eintrag->EdName, Qt::Key_Return);
        }});
        GewinneMit(4);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
    }
    QCOMPARE(zeilen, QStringList(4, QStringLiteral("Anna")));
    QCOMPARE(wortAmEnde, QString());
    QCOMPARE(std::pair(anfang, ende), std::pair(0, 4)); // selected: typing replaces it
}

void TTestBestenlisteDialoge::LeererNameTraegtNichtsEin() {
    {
        TModalAblauf ablauf({[&](QWidget*) {
            // With the field empty, Return closes the dialog without any entry.
            Eintrag->EdName->clear();
            QTest::keyClick(Eintrag->EdName, Qt::Key_Return);
        }});
        GewinneMit(3);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
        QVERIFY(!ablauf.Ueberfaellig);
    }
    for (const TBestDreier& dreier : Haupt->Bestenliste.Dreier)
        for (const TBestEintrag& e : dreier)
            QCOMPARE(e, TBestEintrag{});
    QVERIFY(!Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    // With nothing entered, nothing is saved, and the ini file is not even created.
    QVERIFY(!QFile::exists(Haupt->IniDatei()));
}

void TTestBestenlisteDialoge::NurEineZahlUnterRangDreiOeffnetDenDialog_data() {
    QTest::addColumn<int>("zuege");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QList<int>>("danach");
    // Existing 3 × 3 moves are 10, 12 and 15. Only fewer moves than rank 3 open the dialog. A tie
    // goes below the equal entry: 12 gives 10, 12, 12 and drops 15.
    QTest::newRow("gleich Rang 3") << 15 << false << QList<int>{10, 12, 15};
    QTest::newRow("schlechter als Rang 3") << 16 << false << QList<int>{10, 12, 15};
    QTest::newRow("gleich Rang 2") << 12 << true << QList<int>{10, 12, 12};
    QTest::newRow("bester") << 9 << true << QList<int>{9, 10, 12};
}

void TTestBestenlisteDialoge::NurEineZahlUnterRangDreiOeffnetDenDialog() {
    QFETCH(int, zuege);
    QFETCH(bool, dialog);
    QFETCH(QList<int>, danach);
    // Written unsorted; the win must sort the list before ranking the new result.
    FuelleDreier(3, {12, 15, 10}); // unsorted, as loaded from a file
    FuelleDreier(4, {8, 6, 7});
    // The file is saved before the win, so comparing it afterwards shows whether the win caused a
    // save.
    SchreibeGanzeListe(Haupt->IniDatei(), Haupt->Bestenliste, Haupt->Regional);
    const QByteArray vorher = Dateiinhalt();
    Eintrag->EdName->setText(QStringLiteral("Neu"));
    {
        TModalAblauf ablauf({[&](QWidget*) { Eintrag->BSchliessen->click(); }});
        GewinneMit(zuege);
        QCOMPARE(ablauf.Ausgefuehrt, dialog ? 1 : 0);
        QCOMPARE(ablauf.Unerwartet, 0);
    }
    QList<int> zahlen;
    for (const TBestEintrag& e : Haupt->Bestenliste.Fuer(3))
        zahlen << e.Zuege;
    QCOMPARE(zahlen, danach);
    // The other sizes are put in order and otherwise left alone.
    const TBestDreier& vier = Haupt->Bestenliste.Fuer(4);
    QCOMPARE(vier[0].Name, std::string("Spieler6"));
    QCOMPARE(vier[1].Name, std::string("Spieler7"));
    QCOMPARE(vier[2].Name, std::string("Spieler8"));
    QCOMPARE(Dateiinhalt() != vorher, dialog);
}

void TTestBestenlisteDialoge::GespeicherterSiegBleibtBeiSpeicherfehlerInDerListe() {
    QFile datei(Haupt->IniDatei());
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // Only a settings section, so an unchanged file proves the failed save left nothing
    // half-written.
    const QByteArray vorher = "[Zellorin]\r\nboard=3\r\n";
    datei.write(vorher);
    datei.close();

    TMeldung meldung;
    {
        // The first step enters a name and confirms. The save then fails, and the second step
        // reads and confirms the error box.
        TModalAblauf ablauf({[&](QWidget*) {
                                 Eintrag->EdName->setText(QStringLiteral("Anna"));
                                 Eintrag->BSchliessen->click();
                             },
                             [&](QWidget* fenster) {
                                 meldung = Lies(fenster);
                                 Druecke(fenster, QMessageBox::Ok);
                             }});
        TSchreibsperre sperre;
        // Without an active lock the save could succeed and the test would prove nothing.
        QVERIFY(sperre.Aktiv);
        GewinneMit(4);
        QCOMPARE(ablauf.Ausgefuehrt, 2);
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QCOMPARE(meldung.Titel, QStringLiteral("Fehler"));
    QCOMPARE(meldung.Symbol, QMessageBox::Critical);
    QCOMPARE(meldung.Knoepfe, QStringList{QStringLiteral("OK")});
    QCOMPARE(meldung.Text,
             QStringLiteral("Die Datei Zellorin.ini kann nicht gespeichert werden!\r\n"
                            "Sie ist entweder selbst schreibgeschützt oder befindet\r\n"
                            "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM!\r\n"
                            "Der neue Eintrag geht darum beim Beenden des Programmes verloren."));
    QVERIFY2(!meldung.Details.isEmpty(), "der Grund fehlt in den Details");
    QCOMPARE(Dateiinhalt(), vorher);
    QCOMPARE(Haupt->Bestenliste.Fuer(3)[0].Name, std::string("Anna"));
    QVERIFY(Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    // Not confirmed as saved: the error box has said what happened.
    QVERIFY2(!Angesagt().contains(QStringLiteral("Platz")), qPrintable(Angesagt()));

    // The file takes saves again: the next result's save writes the one that failed as well.
    {
        // The lock ended with its block. The next win's save writes Anna along with Zwei.
        TModalAblauf ablauf({[&](QWidget*) {
            Eintrag->EdName->setText(QStringLiteral("Zwei"));
            Eintrag->BSchliessen->click();
        }});
        GewinneMit(5);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
    }
    const TBestDreier& drei = Haupt->Bestenliste.Fuer(3);
    QCOMPARE(drei[0].Name, std::string("Anna"));
    QCOMPARE(drei[1].Name, std::string("Zwei"));
    QVERIFY2(Dateiinhalt().contains("name1=Anna\r\n") && Dateiinhalt().contains("name2=Zwei\r\n"),
             Dateiinhalt().constData());
}

// The program ends (signal, logout, display gone) while the name entry is open with a name
// typed: the exit path enters and saves it, and the dialog's close afterwards saves nothing more.
void TTestBestenlisteDialoge::EndeBeiOffenerNamenseingabeSpeichertDenNamenEinmal() {
    QByteArray beimEnde;
    {
        // FormClose is called while the name dialog is still open. The file is captured right
        // after and then deleted, so a second save by the dialog's reject would make it exist
        // again.
        TModalAblauf ablauf({[&](QWidget*) {
            Eintrag->EdName->setText(QStringLiteral("Anna"));
            Haupt->FormClose();
            beimEnde = Dateiinhalt();
            QFile::remove(Haupt->IniDatei()); // a second save would bring it back
            Eintrag->reject();
        }});
        GewinneMit(4);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
        QCOMPARE(ablauf.Unerwartet, 0);
    }
    QVERIFY2(beimEnde.contains("name1=Anna\r\n") && beimEnde.contains("moves1=4\r\n") &&
                 beimEnde.contains("board=3\r\n"),
             beimEnde.constData());
    QVERIFY(!QFile::exists(Haupt->IniDatei()));
    QCOMPARE(Haupt->Bestenliste.Fuer(3)[0].Name, std::string("Anna"));
    // Rank 2 is empty, so the name was entered exactly once.
    QCOMPARE(Haupt->Bestenliste.Fuer(3)[1].Zuege, KeineZuege);
}

// Closing the window, the menu's quit, the signals, logout and the lost display all lead to
// FormClose, several of them at one exit: the settings are written once, so a held lock costs
// one wait; again only after a setting has changed (a logout that was cancelled).
void TTestBestenlisteDialoge::EinstellungenEinmalJeEnde() {
    // Closing the window writes the settings.
    QVERIFY(Haupt->close());
    QVERIFY(Dateiinhalt().contains("board=3\r\n"));
    QVERIFY(QFile::remove(Haupt->IniDatei()));
    // After deleting the file, two further FormClose calls must write nothing, so the file stays
    // absent.
    Haupt->FormClose();
    Haupt->FormClose();
    QVERIFY(!QFile::exists(Haupt->IniDatei()));
    // A changed board size counts as a new setting, so the next FormClose writes again.
    Haupt->Menue().Groesse(4)->trigger();
    Haupt->FormClose();
    QVERIFY2(Dateiinhalt().contains("board=4\r\n"), Dateiinhalt().constData());
}

// Another window saved a result after this one started: the list then shows both.
void TTestBestenlisteDialoge::SiegKommtZuDenErgebnissenAndererFenster() {
    QFile datei(Haupt->IniDatei());
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // Eva's result is written after this window started, with 4 moves, fewer than the 5 of the
    // coming win.
    datei.write("[Best3x3]\r\nname1=Eva\r\ndate1=2025-02-01 10:00\r\nmoves1=4\r\n");
    datei.close();
    {
        TModalAblauf ablauf({[&](QWidget*) {
            Eintrag->EdName->setText(QStringLiteral("Anna"));
            Eintrag->BSchliessen->click();
        }});
        GewinneMit(5);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
    }
    const TBestDreier& drei = Haupt->Bestenliste.Fuer(3);
    // The save merges with the file's results: Eva stays first, and Anna comes second.
    QCOMPARE(drei[0].Name, std::string("Eva"));
    QCOMPARE(drei[1].Name, std::string("Anna"));
    QCOMPARE(drei[1].Zuege, 5);
    // Its place among the results of both windows.
    QCOMPARE(Angesagt(), QStringLiteral("Anna: Platz 2 auf 3 x 3"));
    QVERIFY2(Dateiinhalt().contains("name1=Eva\r\n"), Dateiinhalt().constData());
    QVERIFY2(Dateiinhalt().contains("name2=Anna\r\n"), Dateiinhalt().constData());
}

void TTestBestenlisteDialoge::LoeschenMitNeinLaesstAllesStehen() {
    FuelleDreier(5, {3, 4, 5});
    SchreibeGanzeListe(Haupt->IniDatei(), Haupt->Bestenliste, Haupt->Regional);
    const QByteArray vorher = Dateiinhalt();
    const TBestenliste liste = Haupt->Bestenliste;
    // FuelleDreier bypasses whatever enables the menu entry, so the test enables it itself.
    Haupt->Menue().MMBestenlisteAnsehen->setEnabled(true);

    TMeldung frage;
    QWidget* fokus = nullptr;
    bool offen = false;
    {
        TModalAblauf ablauf({[&](QWidget*) {
                                 // The click opens the question modally inside this step; the
                                 // second step answers it, and this step then goes on with the
                                 // list still open.
                                 QTest::mouseClick(Liste->BListeLoeschen, Qt::LeftButton);
                                 fokus = Liste->focusWidget();
                                 offen = Liste->isVisible();
                                 Liste->BSchliessen->click();
                             },
                             [&](QWidget* fenster) {
                                 frage = Lies(fenster);
                                 Druecke(fenster, QMessageBox::No);
                             }});
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        QTRY_COMPARE(ablauf.Ausgefuehrt, 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QCOMPARE(frage.Titel, QStringLiteral("Sicher?"));
    QCOMPARE(frage.Text, AlleLoeschenFrage);
    QCOMPARE(frage.Symbol, QMessageBox::Question);
    QCOMPARE(frage.Knoepfe.size(), 2);
    // "No" is the default, so Enter in the question keeps the list.
    QCOMPARE(frage.Vorgabe, QStringLiteral("&Nein"));
    QVERIFY(offen);
    QCOMPARE(fokus, Liste->BSchliessen);
    // Both memory and file must be exactly as before the question.
    QCOMPARE(Haupt->Bestenliste.Dreier, liste.Dreier);
    QVERIFY(Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    QCOMPARE(Dateiinhalt(), vorher);
}

void TTestBestenlisteDialoge::LoeschenMitJaLeertListeUndSperrtMenue() {
    FuelleDreier(3, {3, 4, 5});
    FuelleDreier(5, {6, 7, 8});
    SchreibeGanzeListe(Haupt->IniDatei(), Haupt->Bestenliste, Haupt->Regional);
    Haupt->Menue().MMBestenlisteAnsehen->setEnabled(true);
    QString name5x5;
    bool offen = true;
    {
        // The second step answers Yes; after it the list dialog must have closed itself.
        TModalAblauf ablauf({[&](QWidget*) {
                                 name5x5 = Liste->Zeile(5, 2).Name->text();
                                 Liste->BListeLoeschen->click();
                                 offen = Liste->isVisible();
                             },
                             [&](QWidget* fenster) { Druecke(fenster, QMessageBox::Yes); }});
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        QTRY_COMPARE(ablauf.Ausgefuehrt, 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(ablauf.Unerwartet, 0);
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QCOMPARE(name5x5, QStringLiteral("Spieler7"));
    QVERIFY(!offen);
    for (const TBestDreier& dreier : Haupt->Bestenliste.Dreier)
        for (const TBestEintrag& e : dreier)
            QCOMPARE(e, TBestEintrag{});
    QVERIFY(!Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    const QByteArray datei = Dateiinhalt();
    // No "Best" section is left, while the settings section remains.
    QVERIFY2(!datei.contains("Best"), datei.constData());
    QVERIFY2(datei.contains("[Zellorin]"), datei.constData());

    // Then one result on 5 × 5: the file holds that section with its three keys, and nothing
    // of the cleared ones comes back.
    Haupt->Menue().Groesse(5)->trigger();
    // A 5 × 5 board one click from a win; the expected file gives the move count as 1.
    SetzeBrett(Haupt->Spiel, QStringLiteral("xxxxx/xx.xx/x.x.x/xx.xx/xxxxx"));
    {
        TModalAblauf ablauf({[&](QWidget*) {
            Eintrag->EdName->setText(QStringLiteral("Carla"));
            Eintrag->BSchliessen->click();
        }});
        Haupt->PHintergrund->Knopf(3, 3)->click();
        QCoreApplication::sendPostedEvents(Haupt.get(), QEvent::MetaCall);
        QCOMPARE(ablauf.Ausgefuehrt, 1);
    }
    const TBestEintrag carla = Haupt->Bestenliste.Fuer(5)[0];
    QCOMPARE(carla.Name, std::string("Carla"));
    // The new section is appended to the cleared file, and nothing else is added.
    QCOMPARE(Dateiinhalt(), datei + "[Best5x5]\r\nname1=Carla\r\ndate1=" +
                                Haupt->Regional.DatumZeitText(carla.Datum).toLatin1() +
                                "\r\nmoves1=1\r\n");
    QVERIFY(Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
}

// Incomplete files: one with only a name, and one with a date that the German settings cannot
// read.
void TTestBestenlisteDialoge::UnvollstaendigeEintraegeZeigenNeunLeereZeilen_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::newRow("nur name1 in Best4x4") << QByteArray("[Best4x4]\r\nname1=Nur ein Name\r\n");
    // Written under Japanese settings, which German ones cannot read (the file in UTF-8).
    QTest::newRow("Datum, das diese Einstellungen nicht lesen")
        << QStringLiteral("[Best3x3]\r\nname1=Aiko\r\ndate1=2026年12月14日 9:27\r\nmoves1=7\r\n")
               .toUtf8();
}

// A section with a key counts as present: the list opens, but no entry in it is whole.
void TTestBestenlisteDialoge::UnvollstaendigeEintraegeZeigenNeunLeereZeilen() {
    QFETCH(QByteArray, datei);
    // The old window goes first, then the file is written, and Oeffne reads it as at a program
    // start.
    Haupt.reset();
    QVERIFY(SchreibeDatei(Ordner->filePath(QStringLiteral("Zellorin.ini")), datei));
    Oeffne();
    // A section with any key enables the menu entry, even though no entry in it is complete.
    QVERIFY(Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    QStringList namen;
    {
        TModalAblauf ablauf({[&](QWidget*) {
            for (int n = 3; n <= 5; ++n)
                for (int rang = 1; rang <= 3; ++rang)
                    namen << Liste->Zeile(n, rang).Name->text();
            Liste->BSchliessen->click();
        }});
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        QTRY_COMPARE(ablauf.Ausgefuehrt, 1);
    }
    // All nine rows show as empty, not only the row of the size in the file.
    QCOMPARE(namen, QStringList(9, QStringLiteral("kein Eintrag")));
}

void TTestBestenlisteDialoge::FehlgeschlagenesLoeschenMeldetFehlerUndLaesstListe() {
    FuelleDreier(4, {3, 4, 5});
    SchreibeGanzeListe(Haupt->IniDatei(), Haupt->Bestenliste, Haupt->Regional);
    const QByteArray vorher = Dateiinhalt();
    const TBestenliste liste = Haupt->Bestenliste;
    Haupt->Menue().MMBestenlisteAnsehen->setEnabled(true);

    TMeldung fehler;
    QWidget* fokus = nullptr;
    bool offen = false;
    bool gesperrt = false;
    {
        // The lock is held only around the click. It covers the question (second step) and the
        // error box (third step), which both open nested inside that click.
        TModalAblauf ablauf({[&](QWidget*) {
                                 {
                                     TSchreibsperre sperre;
                                     gesperrt = sperre.Aktiv;
                                     QTest::mouseClick(Liste->BListeLoeschen, Qt::LeftButton);
                                 }
                                 fokus = Liste->focusWidget();
                                 offen = Liste->isVisible();
                                 Liste->BSchliessen->click();
                             },
                             [&](QWidget* fenster) { Druecke(fenster, QMessageBox::Yes); },
                             [&](QWidget* fenster) {
                                 fehler = Lies(fenster);
                                 Druecke(fenster, QMessageBox::Ok);
                             }});
        Haupt->Menue().MMBestenlisteAnsehen->trigger();
        QTRY_COMPARE(ablauf.Ausgefuehrt, 3);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ablauf.Ueberfaellig);
    }
    QVERIFY(gesperrt);
    QCOMPARE(fehler.Titel, QStringLiteral("Fehler"));
    QCOMPARE(fehler.Symbol, QMessageBox::Critical);
    QCOMPARE(fehler.Knoepfe, QStringList{QStringLiteral("OK")});
    QCOMPARE(fehler.Text,
             QStringLiteral("Die Datei Zellorin.ini kann nicht gespeichert\r\n"
                            "und die Bestenliste darum nicht gelöscht werden!\r\n"
                            "Entweder ist die Datei schreibgeschützt oder befindet\r\n"
                            "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM."));
    QVERIFY2(!fehler.Details.isEmpty(), "der Grund fehlt in den Details");
    // After the failed clear the list stays open, with focus on its close button.
    QVERIFY(offen);
    QCOMPARE(fokus, Liste->BSchliessen);
    QCOMPARE(Haupt->Bestenliste.Dreier, liste.Dreier);
    QVERIFY(Haupt->Menue().MMBestenlisteAnsehen->isEnabled());
    QCOMPARE(Dateiinhalt(), vorher);
}

// Creates the application object and runs every private slot in declaration order. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TTestBestenlisteDialoge)
#include "test_bestenliste_dialoge.moc"
