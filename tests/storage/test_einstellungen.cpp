// tests/storage/test_einstellungen.cpp – board size and show-moves option in "Zellorin.ini".
#include "storage/einstellungen.h"
#include "tests/testhilfe.h"

#include "core/programminfo.h"
#include "storage/inidatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the author and homepage lines, each ending in CRLF; the tests expect
// SchreibeEinstellungen to put them into the [Zellorin] section ahead of any board key it adds.
QByteArray Kopfzeilen() {
    return QByteArray("author=") + Programm::Autor + "\r\nhomepage=" + Programm::Homepage + "\r\n";
}

} // namespace

class TTestEinstellungen : public QObject {
    Q_OBJECT

private slots:
    void DateiLiegtImVerzeichnis_data();
    void DateiLiegtImVerzeichnis();
    void LesenFaelltAufDieBisherigenWerteZurueck_data();
    void LesenFaelltAufDieBisherigenWerteZurueck();
    void FehlendeOderKaputteDateiLaesstDieVorgaben();
    void SchreibenErzeugtEineNeueDateiMitCrLf();
    void SchreibenAendertNurDieEigenenSchluessel();
    void GeschriebenesWirdBeimNaechstenStartGelesen();
    void NurLoesbareStehtNurNachGebrauchInDerDatei_data();
    void NurLoesbareStehtNurNachGebrauchInDerDatei();
};

// Each row joins a directory to the file name; a trailing separator or the root "/" must not
// double the slash, and an empty directory yields the bare file name.
void TTestEinstellungen::DateiLiegtImVerzeichnis_data() {
    QTest::addColumn<QString>("verzeichnis");
    QTest::addColumn<QString>("pfad");
    QTest::newRow("ohne Trenner") << "/opt/zellorin"
                                  << "/opt/zellorin/Zellorin.ini";
    QTest::newRow("mit Trenner") << "/opt/zellorin/"
                                 << "/opt/zellorin/Zellorin.ini";
    QTest::newRow("Wurzel") << "/"
                            << "/Zellorin.ini";
    QTest::newRow("leer") << ""
                          << "Zellorin.ini";
}

void TTestEinstellungen::DateiLiegtImVerzeichnis() {
    QFETCH(QString, verzeichnis);
    QFETCH(QString, pfad);
    QCOMPARE(Plattform::AlsText(IniDateiIn(Pfad(verzeichnis))), pfad);
}

// Each row pairs a file body with values set before reading; an invalid or missing entry must
// leave the earlier value untouched, so the expected values show which inputs are accepted.
void TTestEinstellungen::LesenFaelltAufDieBisherigenWerteZurueck_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("groesseVorher");
    QTest::addColumn<bool>("zuegeVorher");
    QTest::addColumn<int>("groesse");
    QTest::addColumn<bool>("zuege");

    const auto zeile = [](const char* name, const QByteArray& werte, int groesseVorher,
                          bool zuegeVorher, int groesse, bool zuege) {
        QTest::newRow(name) << "[Zellorin]\r\n" + werte << groesseVorher << zuegeVorher << groesse
                            << zuege;
    };
    zeile("board 4", "board=4\r\n", 3, true, 4, true);
    zeile("board 5", "board=5\r\n", 3, true, 5, true);
    zeile("board 3 nach 4", "board=3\r\n", 4, true, 3, true);
    // Boards outside 3 to 5 are rejected: 7 keeps 3 here and keeps 5 in the next row, and 2 and -4
    // keep 3.
    zeile("board 7", "board=7\r\n", 3, true, 3, true);
    zeile("board 7 behaelt die bisherige Groesse", "board=7\r\n", 5, true, 5, true);
    zeile("board 2", "board=2\r\n", 3, true, 3, true);
    zeile("board -4", "board=-4\r\n", 3, true, 3, true);
    zeile("board Buchstaben", "board=vier\r\n", 3, true, 3, true);
    zeile("board leer", "board=\r\n", 3, true, 3, true);
    // The expectations accept the prefixed forms "0x4" and "$4" as board size 4.
    zeile("board 0x4", "board=0x4\r\n", 3, true, 4, true);
    zeile("board $4", "board=$4\r\n", 3, true, 4, true);
    zeile("board fehlt", "showMoves=1\r\n", 3, true, 3, true);
    // showMoves takes any nonzero number as on (2 turns on a previous false), 0 as off, and a word
    // leaves the previous value.
    zeile("showMoves 2", "showMoves=2\r\n", 3, false, 3, true);
    zeile("showMoves 0", "showMoves=0\r\n", 3, true, 3, false);
    zeile("showMoves fehlt", "board=4\r\n", 3, true, 4, true);
    zeile("showMoves fehlt, bisher aus", "board=4\r\n", 3, false, 4, false);
    zeile("showMoves Wort", "showMoves=ja\r\n", 3, true, 3, true);
    // Section and key names match regardless of case, and spaces around "=" are allowed; LF-only
    // line endings are read as well.
    QTest::newRow("andere Schreibung")
        << QByteArray("[ZELLORIN]\nBOARD = 5\nSHOWMOVES = 0\n") << 3 << true << 5 << false;
    // Keys in a different section are ignored even when their names match.
    QTest::newRow("anderer Abschnitt")
        << QByteArray("[Best3x3]\nboard=5\nshowMoves=0\n") << 3 << true << 3 << true;
}

void TTestEinstellungen::LesenFaelltAufDieBisherigenWerteZurueck() {
    QFETCH(QByteArray, datei);
    QFETCH(int, groesseVorher);
    QFETCH(bool, zuegeVorher);
    QFETCH(int, groesse);
    QFETCH(bool, zuege);

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    QVERIFY(SchreibeDatei(pfad, datei));
    TEinstellungen einstellungen;
    einstellungen.Feldgroesse = groesseVorher;
    einstellungen.ZuegeAnzeigen = zuegeVorher;
    LiesEinstellungen(pfad, einstellungen);
    QCOMPARE(einstellungen.Feldgroesse, groesse);
    QCOMPARE(einstellungen.ZuegeAnzeigen, zuege);
    // The file's bytes must be unchanged after reading.
    QCOMPARE(LiesDatei(pfad), datei); // reading writes nothing
}

void TTestEinstellungen::FehlendeOderKaputteDateiLaesstDieVorgaben() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    // Three unreadable targets: the ini file filled with garbage below, the directory itself, and
    // a path whose parent is a regular file.
    const std::filesystem::path pfade[] = {IniDateiIn(Pfad(ordner.path())), Pfad(ordner.path()),
                                           IniDateiIn(IniDateiIn(Pfad(ordner.path())))};
    // The length 12 is passed explicitly because the bytes start with NULs, at which a plain C
    // string would end.
    QVERIFY(SchreibeDatei(ordner.filePath(QStringLiteral("Zellorin.ini")),
                          QByteArray("\0\0[\r\nboard=\xff", 12)));
    for (const auto& pfad : pfade) {
        // A freshly constructed TEinstellungen is expected to hold board size 3 and moves shown,
        // and each failed read must keep both.
        TEinstellungen einstellungen;
        LiesEinstellungen(pfad, einstellungen);
        QCOMPARE(einstellungen.Feldgroesse, 3);
        QCOMPARE(einstellungen.ZuegeAnzeigen, true);
    }
}

// With no existing file, writing creates the section, the header lines and both keys, all with
// CRLF endings; showMoves is written as 0 for false.
void TTestEinstellungen::SchreibenErzeugtEineNeueDateiMitCrLf() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    TEinstellungen einstellungen;
    einstellungen.Feldgroesse = 4;
    einstellungen.ZuegeAnzeigen = false;
    SchreibeEinstellungen(pfad, einstellungen);
    QCOMPARE(LiesDatei(pfad), "[Zellorin]\r\n" + Kopfzeilen() + "board=4\r\nshowMoves=0\r\n");
}

// The existing file uses LF, a lower-case section name, a mixed-case key, a comment and foreign
// keys and sections, and all of these must survive the write.
void TTestEinstellungen::SchreibenAendertNurDieEigenenSchluessel() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    const QByteArray vorher = "; von Hand\n[Best3x3]\nname1=Eva\n\n[zellorin]\nShowMoves=1\n"
                              "fremd=bleibt\n\n[Best4x4]\nmoves1=12\n";
    QVERIFY(SchreibeDatei(pfad, vorher));
    TEinstellungen einstellungen;
    einstellungen.Feldgroesse = 5;
    einstellungen.ZuegeAnzeigen = false;
    SchreibeEinstellungen(pfad, einstellungen);

    QByteArray kopf = Kopfzeilen();
    // The header lines are expected in the file's own LF style rather than CRLF.
    kopf.replace("\r\n", "\n");
    // ShowMoves is rewritten in place with its original spelling, while the header lines and board
    // are appended at the end of the section, before its blank line.
    QCOMPARE(LiesDatei(pfad), "; von Hand\n[Best3x3]\nname1=Eva\n\n[zellorin]\nShowMoves=0\n"
                              "fremd=bleibt\n" +
                                  kopf + "board=5\n\n[Best4x4]\nmoves1=12\n");
}

// Each of the six combinations is written and then read back into the same file, so every write
// replaces the previous one.
void TTestEinstellungen::GeschriebenesWirdBeimNaechstenStartGelesen() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    for (const int groesse : {3, 4, 5}) {
        for (const bool zuege : {false, true}) {
            // Aggregate initialisation fills Feldgroesse and then ZuegeAnzeigen.
            SchreibeEinstellungen(pfad, TEinstellungen{groesse, zuege});
            TEinstellungen gelesen;
            gelesen.Feldgroesse = 3;
            // Starting from the opposite showMoves value makes a read that changes nothing fail
            // the comparison.
            gelesen.ZuegeAnzeigen = !zuege;
            LiesEinstellungen(pfad, gelesen);
            QCOMPARE(gelesen.Feldgroesse, groesse);
            QCOMPARE(gelesen.ZuegeAnzeigen, zuege);
        }
    }
}

// solvableOnly is expected to be written only when the file already had it or the option is
// switched on; otherwise the file stays free of it.
void TTestEinstellungen::NurLoesbareStehtNurNachGebrauchInDerDatei_data() {
    QTest::addColumn<QByteArray>("vorher"); // the keys after "board" in [Zellorin]
    QTest::addColumn<bool>("gelesen");
    QTest::addColumn<bool>("nurLoesbare");
    QTest::addColumn<QByteArray>("nachher");
    QTest::newRow("nie benutzt") << QByteArray("showMoves=1\r\n") << false << false
                                 << QByteArray("showMoves=1\r\n");
    QTest::newRow("eingeschaltet") << QByteArray("showMoves=1\r\n") << false << true
                                   << QByteArray("showMoves=1\r\nsolvableOnly=1\r\n");
    QTest::newRow("wieder aus") << QByteArray("showMoves=1\r\nsolvableOnly=1\r\n") << true << false
                                << QByteArray("showMoves=1\r\nsolvableOnly=0\r\n");
    // A value of 2 reads as on and is rewritten as 1, keeping the key's upper-case spelling and
    // its place before showMoves.
    QTest::newRow("2 zaehlt als an") << QByteArray("SOLVABLEONLY=2\r\nshowMoves=1\r\n") << true
                                     << true << QByteArray("SOLVABLEONLY=1\r\nshowMoves=1\r\n");
}

void TTestEinstellungen::NurLoesbareStehtNurNachGebrauchInDerDatei() {
    QFETCH(QByteArray, vorher);
    QFETCH(bool, gelesen);
    QFETCH(bool, nurLoesbare);
    QFETCH(QByteArray, nachher);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    // board=3 and showMoves=1 match a default-constructed TEinstellungen, so only solvableOnly can
    // change the bytes after the prefix.
    const QByteArray kopf = "[Zellorin]\r\n" + Kopfzeilen() + "board=3\r\n";
    QVERIFY(SchreibeDatei(pfad, kopf + vorher));
    TEinstellungen einstellungen;
    LiesEinstellungen(pfad, einstellungen);
    // Only "nie benutzt" and "eingeschaltet" start without the key, and both expect false here.
    QCOMPARE(einstellungen.NurLoesbare, gelesen);
    einstellungen.NurLoesbare = nurLoesbare;
    SchreibeEinstellungen(pfad, einstellungen);
    QCOMPARE(LiesDatei(pfad), kopf + nachher);
}

// Runs the tests with a non-GUI application object, since only files are touched.
QTEST_GUILESS_MAIN(TTestEinstellungen)
#include "test_einstellungen.moc"
