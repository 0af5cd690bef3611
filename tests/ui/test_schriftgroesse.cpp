// tests/ui/test_schriftgroesse.cpp – the dialogs at the standard and at twice the desktop's font
// size: places scale in proportion, edges stay edges, and no text is wider than its place. Run
// once for each installed family of the dialog font's list, as on a machine whose first family
// of the list is that one (fontconfig hides the families before it).
#include "core/bestenliste.h"
#include "storage/regional.h"
#include "ui/Ueber.h"
#include "ui/best.h"
#include "ui/eintragBestenliste.h"
#include "ui/fenster.h"
#include "ui/haupt.h"
#include "ui/spielfeld.h"
#include "ui/spielregel.h"
#include "ui/zellknopf.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// A rectangle of the layout at the standard font, scaled by `f` at its edges.
QRect Erwartet(const QRect& platz, double f) {
    const auto s = [f](int v) { return static_cast<int>(std::lround(v * f)); };
    return QRect(s(platz.x()), s(platz.y()), s(platz.x() + platz.width()) - s(platz.x()),
                 s(platz.y() + platz.height()) - s(platz.y()));
}

QString OhneZugriffstaste(QString text) {
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What on `dialog` does not fit: texts wider or taller than their control, controls beyond the
// dialog's edges, texts on top of one another. Empty when all is well.
QStringList Ueberlaeufe(QWidget* dialog) {
    QStringList fehler;
    struct TText {
        QString Name;
        QRect Platz;
    };
    QList<TText> texte;
    for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w->isWindow())
            continue;
        const QString name = w->objectName();
        if (!dialog->rect().contains(w->geometry()))
            fehler << QStringLiteral("%1 reicht über den Rand").arg(name);
        const QFontMetrics masse = w->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue; // the photograph
            const QRect innen = label->contentsRect();
            const int art = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect noetig = masse.boundingRect(innen, art, label->text());
            if (noetig.width() > innen.width() || noetig.height() > innen.height())
                fehler << QStringLiteral("%1: \"%2\" braucht %3 × %4, hat %5 × %6")
                              .arg(name, label->text())
                              .arg(noetig.width())
                              .arg(noetig.height())
                              .arg(innen.width())
                              .arg(innen.height());
            texte.append({name, label->geometry()});
        } else if (auto* knopf = qobject_cast<QPushButton*>(w)) {
            const QString text = OhneZugriffstaste(knopf->text());
            // Some room for the button's frame on either side.
            if (masse.horizontalAdvance(text) + 8 > knopf->width() ||
                masse.height() + 4 > knopf->height())
                fehler << QStringLiteral("%1: \"%2\" passt nicht auf %3 × %4")
                              .arg(name, text)
                              .arg(knopf->width())
                              .arg(knopf->height());
            texte.append({name, knopf->geometry()});
        } else if (auto* feld = qobject_cast<QLineEdit*>(w)) {
            if (masse.height() > feld->contentsRect().height())
                fehler << QStringLiteral("%1 ist niedriger als seine Schrift").arg(name);
            texte.append({name, feld->geometry()});
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            // Wrapped at its width: nothing may need a horizontal scroll.
            if (memo->horizontalScrollBar()->maximum() > 0)
                fehler << QStringLiteral("%1 ist breiter als sein Platz").arg(name);
        }
    }
    for (qsizetype i = 0; i < texte.size(); ++i)
        for (qsizetype j = i + 1; j < texte.size(); ++j)
            if (texte[i].Platz.intersects(texte[j].Platz))
                fehler << QStringLiteral("%1 liegt auf %2").arg(texte[i].Name, texte[j].Name);
    return fehler;
}

} // namespace

class TestSchriftgroesse : public QObject {
    Q_OBJECT

    QFont Standard;

    // The desktop's font at `punkte` points, as a platform theme sets it.
    static void SetzeDesktopSchrift(double punkte) {
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(punkte);
        QApplication::setFont(schrift);
    }

private slots:
    void initTestCase() { Standard = QApplication::font(); }

    // The family this run is for is the dialogs' font, really used at every size.
    void DieSchriftDesLaufs() {
        const QString erwartet = qEnvironmentVariable("ZELLORIN_TESTSCHRIFT");
        QVERIFY(!erwartet.isEmpty());
        for (const double punkte : {9.0, 16.0}) {
            SetzeDesktopSchrift(punkte);
            QCOMPARE(DialogSchrift().family(), erwartet);
            QCOMPARE(QFontInfo(DialogSchrift()).family(), erwartet);
        }
    }
    void cleanup() { QApplication::setFont(Standard); }

    void DerFaktorFolgtDerDesktopSchrift() {
        // Qt's, GTK's and GNOME's standard sizes and smaller ones keep the dialogs as they are.
        for (const double punkte : {6.0, 9.0, 10.0, 11.0}) {
            SetzeDesktopSchrift(punkte);
            QCOMPARE(SchriftFaktor(), 1.0);
            QCOMPARE(DialogSchrift().pointSizeF(), 8.0);
            QCOMPARE(UeberschriftSchrift().pixelSize(), 13);
        }
        SetzeDesktopSchrift(16.0);
        QCOMPARE(SchriftFaktor(), 16.0 / 11.0);
        SetzeDesktopSchrift(22.0);
        QCOMPARE(SchriftFaktor(), 2.0);
        QCOMPARE(DialogSchrift().pointSizeF(), 16.0);
        QCOMPARE(UeberschriftSchrift().pixelSize(), 26);
        // A font given in pixels counts at 96 dots per inch: 44 px are 33 points.
        QFont pixel = QApplication::font();
        pixel.setPixelSize(44);
        QApplication::setFont(pixel);
        QCOMPARE(SchriftFaktor(), 3.0);
    }

    // The menu bar grows with the font; the board below it keeps its cells and its size.
    void MenueleisteWaechstDasSpielfeldNicht() {
        QTemporaryDir ordner;
        for (const double punkte : {9.0, 22.0}) {
            SetzeDesktopSchrift(punkte);
            THauptForm haupt(THauptOptionen{ordner.filePath("Zellorin.ini"), 1u, {}});
            haupt.show();
            QVERIFY(QTest::qWaitForWindowExposed(&haupt));
            QCOMPARE(haupt.menuBar()->font().pointSizeF(), punkte > 11 ? 16.0 : 8.0);
            QCOMPARE(haupt.PHintergrund->size(), QSize(245, 245));
            QCOMPARE(haupt.PHintergrund->Knopf(3, 3)->geometry(), QRect(165, 165, 75, 75));
            QCOMPARE(haupt.height(), 245 + haupt.menuBar()->height());
            // The three menus still fit in one row.
            QMenuBar* leiste = haupt.menuBar();
            QCOMPARE(leiste->actionGeometry(leiste->actions().last()).top(),
                     leiste->actionGeometry(leiste->actions().first()).top());
        }
    }

    void DialogeWachsenMitDerSchriftUndNichtsWirdAbgeschnitten_data() {
        QTest::addColumn<double>("punkte");
        QTest::addColumn<double>("faktor");
        QTest::newRow("Standardschrift") << 9.0 << 1.0;
        QTest::newRow("GNOME") << 11.0 << 1.0;
        QTest::newRow("DejaVu Sans 16") << 16.0 << 16.0 / 11.0;
        QTest::newRow("doppelt") << 22.0 << 2.0;
    }

    void DialogeWachsenMitDerSchriftUndNichtsWirdAbgeschnitten() {
        QFETCH(double, punkte);
        QFETCH(double, faktor);
        SetzeDesktopSchrift(punkte);

        TBestenliste liste;
        LeereListe(liste);
        // A name far wider than its column, a short one, and an empty rank.
        liste.Fuer(3)[0] =
            TBestEintrag("Maximiliane Alexandra von Hohenzollern-Sigmaringen", 46005.5, 8);
        liste.Fuer(3)[1] = TBestEintrag("Anna", 46006.25, 12);
        liste.Fuer(5)[0] = TBestEintrag("Jo", 46007.0, 1);
        const TRegionaleEinstellungen regional(QLocale(QLocale::German, QLocale::Germany));

        struct TDialogFall {
            std::unique_ptr<QDialog> Dialog;
            QSize Groesse; // at the standard font
            // Controls at the dialog's edges, with their places at the standard font.
            QList<std::pair<const char*, QRect>> Rand;
        };
        std::vector<TDialogFall> faelle;
        faelle.push_back({std::make_unique<TUeberForm>(), {368, 202}, {}});
        faelle.push_back(
            {std::make_unique<TSpielregelForm>(), {403, 266}, {{"Memo1", {0, 33, 403, 233}}}});
        faelle.push_back(
            {std::make_unique<TBestlistForm>(liste, regional),
             {417, 254},
             {{"BSchliessen", {0, 228, 271, 25}}, {"BListeLoeschen", {276, 228, 139, 25}}}});
        faelle.push_back({std::make_unique<TBestlistenEintragForm>(),
                          {225, 136},
                          {{"EdName", {0, 78, 223, 21}}, {"BSchliessen", {72, 108, 75, 25}}}});

        for (TDialogFall& fall : faelle) {
            QDialog* dialog = fall.Dialog.get();
            const QString name = dialog->windowTitle();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCOMPARE(dialog->size(), Erwartet(QRect(QPoint(0, 0), fall.Groesse), faktor).size());
            for (const auto& [control, platz] : fall.Rand) {
                auto* w = dialog->findChild<QWidget*>(QLatin1String(control));
                QVERIFY2(w, control);
                QCOMPARE(w->geometry(), Erwartet(platz, faktor));
            }
            const QStringList fehler = Ueberlaeufe(dialog);
            QVERIFY2(fehler.isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + fehler.join(QStringLiteral("; "))));
            dialog->hide();
        }

        // The long name is cut with "…"; the whole name is its tooltip and what a screen reader
        // hears. Names that fit show as they are, without a tooltip.
        auto* best = static_cast<TBestlistForm*>(faelle[2].Dialog.get());
        QLabel* lang = best->Zeile(3, 1).Name;
        QVERIFY2(lang->text().endsWith(u'…'), qPrintable(lang->text()));
        QVERIFY(QStringLiteral("Maximiliane Alexandra von Hohenzollern-Sigmaringen")
                    .startsWith(lang->text().chopped(1)));
        QCOMPARE(lang->toolTip(),
                 QStringLiteral("Maximiliane Alexandra von Hohenzollern-Sigmaringen"));
        QCOMPARE(QAccessible::queryAccessibleInterface(lang)->text(QAccessible::Name),
                 QStringLiteral("Maximiliane Alexandra von Hohenzollern-Sigmaringen"));
        QVERIFY(QAccessible::queryAccessibleInterface(best->ZeilenEintrag(3, 1))
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral(
                        "3 x 3, 1. Maximiliane Alexandra von Hohenzollern-Sigmaringen, 8 Züge")));
        QCOMPARE(best->Zeile(3, 2).Name->text(), QStringLiteral("Anna"));
        QVERIFY(best->Zeile(3, 2).Name->toolTip().isEmpty());
        QCOMPARE(best->Zeile(3, 3).Name->text(), QStringLiteral("kein Eintrag"));
    }
};

namespace {

// A fontconfig configuration: the system's, without the given families.
QByteArray OhneFamilien(const QStringList& familien) {
    QByteArray text = "<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig>\n"
                      "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                      "  <selectfont><rejectfont>\n";
    for (const QString& familie : familien)
        text += "    <pattern><patelt name=\"family\"><string>" + familie.toHtmlEscaped().toUtf8() +
                "</string></patelt></pattern>\n";
    text += "  </rejectfont></selectfont>\n</fontconfig>\n";
    return text;
}

// Runs this program once for each installed family of the list, the families before it hidden,
// and says how each run went. Fails when one of them fails.
int FuerJedeSchrift(int argc, char** argv) {
    QStringList installiert;
    {
        QGuiApplication app(argc, argv);
        const QStringList vorhanden = QFontDatabase::families();
        for (const QString& familie : DialogSchriftFamilien())
            if (vorhanden.contains(familie, Qt::CaseInsensitive))
                installiert << familie;
    }
    if (installiert.isEmpty()) {
        std::fprintf(stderr, "None of the dialog font's families is installed: %s\n",
                     qPrintable(DialogSchriftFamilien().join(QStringLiteral(", "))));
        return 1;
    }
    QTemporaryDir ordner;
    const QStringList liste = DialogSchriftFamilien();
    QStringList ergebnisse;
    int fehler = 0;
    for (const QString& familie : installiert) {
        const QString konfiguration =
            ordner.filePath(QString(familie).replace(u' ', u'_') + QStringLiteral(".conf"));
        QFile datei(konfiguration);
        if (!datei.open(QIODevice::WriteOnly) ||
            datei.write(OhneFamilien(liste.mid(0, liste.indexOf(familie)))) < 0)
            return 1;
        datei.close();
        std::printf("===== %s =====\n", qPrintable(familie));
        std::fflush(stdout);
        QProcess lauf;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("FONTCONFIG_FILE"), konfiguration);
        umgebung.insert(QStringLiteral("ZELLORIN_TESTSCHRIFT"), familie);
        lauf.setProcessEnvironment(umgebung);
        lauf.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList argumente;
        for (int i = 1; i < argc; ++i)
            argumente << QString::fromLocal8Bit(argv[i]);
        lauf.start(QString::fromLocal8Bit(argv[0]), argumente);
        const bool ok = lauf.waitForFinished(-1) && lauf.exitStatus() == QProcess::NormalExit &&
                        lauf.exitCode() == 0;
        fehler += ok ? 0 : 1;
        ergebnisse << QStringLiteral("%1: %2").arg(familie, ok ? QStringLiteral("bestanden")
                                                               : QStringLiteral("FEHLER"));
    }
    std::printf("Dialog fonts: %s\n", qPrintable(ergebnisse.join(QStringLiteral("; "))));
    return fehler == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("ZELLORIN_TESTSCHRIFT"))
        return FuerJedeSchrift(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    TestSchriftgroesse test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_schriftgroesse.moc"
