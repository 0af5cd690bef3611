// tests/storage/test_inidatei.cpp – the INI layer: look-ups, lines kept in place, saving.
#include "storage/inidatei.h"
#include "tests/inipruefung.h"
#include "tests/testhilfe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Saves: why the save was refused, or nothing where it was written.
std::optional<QString> AbgelehnteSpeicherung(TIniDatei& ini) {
    // Returns nothing when UpdateFile went through and the reason text when it threw EIniFehler,
    // so a caller can compare the refusal with an expected empty result without a try block of its
    // own; exceptions of any other type pass straight through.
    try {
        ini.UpdateFile();
        return std::nullopt;
    } catch (const EIniFehler& fehler) {
        return fehler.Grund();
    }
}

// Builds the path from the ZELLORIN_FIXTURES definition plus the ini subfolder and the given name,
// and returns the file's bytes for use as test input.
QByteArray Fixture(const char* name) {
    return LiesDatei(QStringLiteral(ZELLORIN_FIXTURES "/ini/") + QLatin1String(name));
}

// Reads the bytes the way a later run would.
QString NeuGelesen(const QByteArray& inhalt, const QString& abschnitt, const QString& schluessel) {
    // A fresh object with an empty path, filled through LadeInhalt, so nothing of the writing
    // object's state carries over; the default "<fehlt>" marks a missing key and keeps it apart
    // from a key with an empty value.
    TIniDatei ini({});
    LadeInhalt(ini, inhalt);
    return ini.ReadString(abschnitt, schluessel, QStringLiteral("<fehlt>"));
}

// What one read and one save of "board" found.
struct TVersuch {
    // Filled by LiesUndSpeichere with 3 as the default, so a 3 here means the key was not found or
    // the file was not read at all.
    qint32 Board = 0;
    // Set only when UpdateFile threw EIniFehler; a successful save leaves it false.
    bool Geworfen = false;
};

// Opens the path in Aendern mode, reads board, writes 4 and saves; a failing save is caught and
// recorded rather than passed on, so the caller can check both what was read and that the save was
// refused on a path that must stay untouched.
TVersuch LiesUndSpeichere(const std::filesystem::path& pfad) {
    TIniDatei ini(pfad, TIniDatei::TModus::Aendern);
    TVersuch versuch;
    versuch.Board = ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 3);
    // 4 differs from the 5 in the callers' files and from the default 3 used when nothing was
    // read, so there is always a change to commit and the save cannot be skipped as unchanged.
    ini.WriteInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 4);
    try {
        ini.UpdateFile();
    } catch (const EIniFehler&) {
        versuch.Geworfen = true;
    }
    return versuch;
}

// The file type and link target, to see that nothing was replaced.
QString Art(const std::filesystem::path& pfad) {
    // lstat rather than stat, so a link is described as the link itself and not as what it points
    // to.
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0)
        return QStringLiteral("fehlt");
    // The error_code overload of read_symlink reports a failure instead of throwing and then gives
    // an empty path, so anything that is not a link yields an empty target part.
    std::error_code fehler;
    // Type bits in octal, link target and size, separated by blanks; a directory, for example,
    // gives 40000 as its type part.
    return QString::number(info.st_mode & S_IFMT, 8) + u' ' +
           Plattform::AlsText(std::filesystem::read_symlink(pfad, fehler)) + u' ' +
           QString::number(info.st_size);
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data fills rows that QFETCH reads back
// in the slot of the same name without that suffix.
class TTestIniDatei : public QObject {
    Q_OBJECT

private slots:
    void DeleteKeyEntferntJedeKopieImGelesenenAbschnitt();
    void SchluesselWerdenOhneGrossKleinschreibungGefunden_data();
    void SchluesselWerdenOhneGrossKleinschreibungGefunden();
    void AbschnitteUndSchluesselWerdenInDateiReihenfolgeAufgezaehlt();
    void UnveraenderteZeilenBleibenBytegenauAnIhremPlatz_data();
    void UnveraenderteZeilenBleibenBytegenauAnIhremPlatz();
    void SchreibenLandetAmRichtigenPlatz_data();
    void SchreibenLandetAmRichtigenPlatz();
    void AbschnittLoeschenEntferntSeinenBlock_data();
    void AbschnittLoeschenEntferntSeinenBlock();
    void TextWirdGenauSoZurueckgelesen_data();
    void TextWirdGenauSoZurueckgelesen();
    void TextWirdInWindows1252Gespeichert();
    void UnicodeDateienBleibenInIhrerKodierung_data();
    void UnicodeDateienBleibenInIhrerKodierung();
    void ZeilenendenNurMitCR_data();
    void ZeilenendenNurMitCR();
    void LangerTextWirdBeimLesenAuf2047ZeichenBegrenzt();
    void ZahlenWahrheitswerteUndDatenUeberDieDatei();
    void KaputteDateiVerliertKeineZeilen();
    void GrosseDateiWirdVollstaendigErhalten_data();
    void GrosseDateiWirdVollstaendigErhalten();
    void UpdateFileSchreibtUndLiestZurueck();
    void UeberEinMegabyteWirdNieGeschrieben_data();
    void UeberEinMegabyteWirdNieGeschrieben();
    void DateienWieWindowsSieLiest_data();
    void DateienWieWindowsSieLiest();
    void UnsichereKodierungBleibtUnberuehrt_data();
    void UnsichereKodierungBleibtUnberuehrt();
    void OhneAenderungWirdNichtsGeschrieben();
    void DestruktorSchreibtNicht();
    void NurGewoehnlicheDateienWerdenGelesenUndErsetzt_data();
    void NurGewoehnlicheDateienWerdenGelesenUndErsetzt();
    void ErsetzenBehaeltVerweisGruppeUndRechte();
};

// Both fixtures, one with CR LF and one with LF line ends, run through the same cases, so a
// look-up that depends on the line end fails in a row named after its fixture.
void TTestIniDatei::SchluesselWerdenOhneGrossKleinschreibungGefunden_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("abschnitt");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("erwartet");

    for (const char* name : {"gemischt_crlf.ini", "gemischt_lf.ini"}) {
        const QByteArray datei = Fixture(name);
        // QVERIFY in a _data function stops the case here when a fixture could not be read,
        // instead of producing rows that all fail in the parser.
        QVERIFY(!datei.isEmpty());
        // The row name joins fixture name and case, which keeps the rows of the two loop passes
        // apart.
        auto zeile = [&](const char* fall, const char* abschnitt, const char* schluessel,
                         const QString& erwartet) {
            QTest::addRow("%s: %s", name, fall) << datei << QString::fromUtf8(abschnitt)
                                                << QString::fromUtf8(schluessel) << erwartet;
        };
        zeile("gleiche Schreibung", "Zellorin", "author", QStringLiteral("Till Kastenholz"));
        // Section and key are matched without regard to case, in both parts at once.
        zeile("andere Schreibung", "zELLORIN", "AUTHOR", QStringLiteral("Till Kastenholz"));
        // The fixture writes this key with blanks around name and value; both are trimmed on
        // reading, and the key is "Board" in the file.
        zeile("Blanks um Schluessel und Wert", "Zellorin", "board", QStringLiteral("4"));
        zeile("Euro-Zeichen", "FREMD", "preis", QStringLiteral("5 €"));
        zeile("Umlaute", "fremd", "GRUSS", QStringLiteral("Grüße"));
        // Quotes around a value are removed, but the blanks inside them stay part of the value.
        zeile("Anfuehrungszeichen entfernt", "best3x3", "Name1", QStringLiteral("  Anna  "));
        // A header line that lacks its closing ] opens no section, so the keys after it still
        // belong to the section before it.
        zeile("nach einer Zeile ohne ]", "Best3x3", "date1", QStringLiteral("07.03.26"));
        // A line without = carries no key, even when its whole text is asked for as one.
        zeile("Zeile ohne = ist kein Schluessel", "Zellorin", "Zeile ohne Gleichheitszeichen",
              QStringLiteral("<fehlt>"));
        zeile("Schluessel eines anderen Abschnitts", "Zellorin", "Preis",
              QStringLiteral("<fehlt>"));
        // Lines starting with ; are comments and are never matched as keys, even when asked for
        // word for word.
        zeile("Kommentar ist kein Schluessel", "Zellorin", "; Einstellungen von Zellorin",
              QStringLiteral("<fehlt>"));
        zeile("fehlender Abschnitt", "Best4x4", "name1", QStringLiteral("<fehlt>"));
    }
}

// Each row reads through NeuGelesen and so through a fresh object; no row depends on another.
void TTestIniDatei::SchluesselWerdenOhneGrossKleinschreibungGefunden() {
    QFETCH(QByteArray, datei);
    QFETCH(QString, abschnitt);
    QFETCH(QString, schluessel);
    QFETCH(QString, erwartet);
    QCOMPARE(NeuGelesen(datei, abschnitt, schluessel), erwartet);
}

// Sections come back with the spelling they have in the file and in file order; the look-up by
// "zellorin" finds "Zellorin" and lists its keys in file order as well.
void TTestIniDatei::AbschnitteUndSchluesselWerdenInDateiReihenfolgeAufgezaehlt() {
    TIniDatei ini({});
    LadeInhalt(ini, Fixture("gemischt_crlf.ini"));
    QCOMPARE(TIniPruefung::ReadSections(ini),
             QStringList(
                 {QStringLiteral("Zellorin"), QStringLiteral("Fremd"), QStringLiteral("Best3x3")}));
    QCOMPARE(TIniPruefung::ReadSection(ini, QStringLiteral("zellorin")),
             QStringList(
                 {QStringLiteral("author"), QStringLiteral("Board"), QStringLiteral("showMoves")}));
    QCOMPARE(
        TIniPruefung::ReadSection(ini, QStringLiteral("Best3x3")),
        QStringList({QStringLiteral("name1"), QStringLiteral("moves1"), QStringLiteral("date1")}));
    // A section that is not there gives an empty list rather than a failure.
    QCOMPARE(TIniPruefung::ReadSection(ini, QStringLiteral("Best4x4")), QStringList());

    // Present means: holds at least one key. Duplicates are listed once, first spelling.
    LadeInhalt(ini, "[Leer]\n; nur ein Kommentar\n\n[Voll]\nA=1\na=2\nB=3\n[voll]\nC=4\n");
    QVERIFY(!ini.SectionExists(QStringLiteral("Leer")));
    QVERIFY(ini.SectionExists(QStringLiteral("VOLL")));
    QVERIFY(!ini.SectionExists(QStringLiteral("Fehlt")));
    // Only A and B: a=2 repeats A in another spelling, and C sits in the later [voll], which reads
    // do not reach.
    QCOMPARE(TIniPruefung::ReadSection(ini, QStringLiteral("voll")),
             QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(TIniPruefung::ReadSections(ini),
             QStringList({QStringLiteral("Leer"), QStringLiteral("Voll")}));
    // The first copy of a key wins: "a" finds A=1, not a=2.
    QCOMPARE(ini.ReadString(QStringLiteral("Voll"), QStringLiteral("a"), {}), QStringLiteral("1"));
    // C exists only in the second [voll], so the default comes back: only the first of several
    // same-named sections is read.
    QCOMPARE(ini.ReadString(QStringLiteral("Voll"), QStringLiteral("C"), QStringLiteral("-")),
             QStringLiteral("-"));
}

// The same edits run on both line-end variants; the expected bytes are made from the input by two
// replacements and one append, so every other byte must come out unchanged.
void TTestIniDatei::UnveraenderteZeilenBleibenBytegenauAnIhremPlatz_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QByteArray>("ende");
    QTest::newRow("CR LF") << Fixture("gemischt_crlf.ini") << QByteArray("\r\n");
    QTest::newRow("LF") << Fixture("gemischt_lf.ini") << QByteArray("\n");
}

void TTestIniDatei::UnveraenderteZeilenBleibenBytegenauAnIhremPlatz() {
    QFETCH(QByteArray, datei);
    QFETCH(QByteArray, ende);

    // A real file in a temporary folder, because an object opened in Aendern mode reads and saves
    // through its path.
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    QVERIFY(SchreibeDatei(pfad, datei));
    {
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        // "ZELLORIN" differs in case from the file's header, and the key line found is rewritten
        // without its padding and with the file's line end.
        ini.WriteInteger(QStringLiteral("ZELLORIN"), QStringLiteral("board"), 5);
        // A new key in an existing section goes right after that section's last key line.
        ini.WriteString(QStringLiteral("Fremd"), QStringLiteral("Neu"), QStringLiteral("ja"));
        // A section that the file lacks is appended at the end, header and key each ending in the
        // file's line end.
        ini.WriteString(QStringLiteral("Best4x4"), QStringLiteral("name1"), QStringLiteral("Eva"));
        ini.UpdateFile();
    }

    QByteArray erwartet = datei;
    // The padded line becomes one tight line, and the key keeps the file's spelling "Board"
    // although "board" was written.
    erwartet.replace("  Board = 4  " + ende, "Board=5" + ende);
    // Gruss is the last key of the Fremd section, stored as single bytes, so its line is matched
    // byte for byte and Neu=ja is expected directly after it.
    erwartet.replace("Gruss=Gr\xfc\xdf"
                     "e" +
                         ende,
                     "Gruss=Gr\xfc\xdf"
                     "e" +
                         ende + "Neu=ja" + ende);
    erwartet += "[Best4x4]" + ende + "name1=Eva" + ende;
    QCOMPARE(LiesDatei(pfad), erwartet);
}

// Each row gives the file before, the section and key that WriteInteger sets to 3, and the exact
// bytes afterwards.
void TTestIniDatei::SchreibenLandetAmRichtigenPlatz_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QString>("abschnitt");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QByteArray>("nachher");

    // The blank lines at the end of [A] stay between it and [B]; the new key goes above them,
    // right after x=1.
    QTest::newRow("vor den Leerzeilen am Ende des Abschnitts")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "A"
        << "z" << QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n");
    // A comment after the last key stays below the new key, so it keeps its distance from the next
    // header.
    QTest::newRow("vor einem Kommentar nach dem letzten Schluessel")
        << QByteArray("[A]\nx=1\n; k\n[B]\n") << "A"
        << "z" << QByteArray("[A]\nx=1\nz=3\n; k\n[B]\n");
    // "a" finds [A]; with no key line in it, the key goes directly below the header, above the
    // blank line.
    QTest::newRow("direkt unter den Kopf eines leeren Abschnitts")
        << QByteArray("[A]\n\n[B]\n") << "a"
        << "z" << QByteArray("[A]\nz=3\n\n[B]\n");
    // With no [B] in the file, header and key are appended at the end.
    QTest::newRow("neuer Abschnitt ans Dateiende") << QByteArray("[A]\nx=1\n") << "B"
                                                   << "z" << QByteArray("[A]\nx=1\n[B]\nz=3\n");
    // The last line gets the file's line end, LF as the first one found, before the new line,
    // which ends in LF too.
    QTest::newRow("letzte Zeile ohne Zeilenende") << QByteArray("[A]\nx=1") << "A"
                                                  << "z" << QByteArray("[A]\nx=1\nz=3\n");
    // An empty file has no line end to copy, so CR LF is used.
    QTest::newRow("neue Datei mit CR LF") << QByteArray() << "A"
                                          << "z" << QByteArray("[A]\r\nz=3\r\n");
    QTest::newRow("CR-LF-Datei") << QByteArray("[A]\r\nx=1\r\n") << "A"
                                 << "z" << QByteArray("[A]\r\nx=1\r\nz=3\r\n");
    // The first line end in the file decides: the new line ends in LF while x=1 keeps its own CR
    // LF.
    QTest::newRow("gemischte Zeilenenden: das erste gilt")
        << QByteArray("[A]\nx=1\r\n") << "A"
        << "z" << QByteArray("[A]\nx=1\r\nz=3\n");
    // The key line is replaced whole: the blanks and the trailing "; alt" go, the key's spelling X
    // and the line's CR LF stay.
    QTest::newRow("vorhandener Schluessel behaelt Schreibung und Zeilenende")
        << QByteArray("[A]\r\n  X = 1 ; alt\r\n[B]\r\n") << "a"
        << "x" << QByteArray("[A]\r\nX=3\r\n[B]\r\n");
    // [a] repeats [A]; writes go to the first of them, the one that reads find.
    QTest::newRow("doppelter Abschnitt: der erste")
        << QByteArray("[A]\nx=1\n[a]\nz=2\n") << "A"
        << "z" << QByteArray("[A]\nx=1\nz=3\n[a]\nz=2\n");
    // Only the first copy z is overwritten; Z=2 stays, and since reads take the first copy, the
    // read-back gives 3.
    QTest::newRow("doppelter Schluessel: der erste") << QByteArray("[A]\nz=1\nZ=2\n") << "A"
                                                     << "z" << QByteArray("[A]\nz=3\nZ=2\n");
    // A key before any header belongs to no section, so [A] gets a z of its own.
    QTest::newRow("Schluessel vor dem ersten Abschnitt zaehlen nicht")
        << QByteArray("z=1\n[A]\n") << "A"
        << "z" << QByteArray("z=1\n[A]\nz=3\n");
    // The mark stays in front of the first header, and the header is still recognized behind it.
    QTest::newRow("Byte-Order-Mark vor der ersten Zeile bleibt stehen")
        << QByteArray("\xEF\xBB\xBF[A]\r\nz=1\r\n") << "A"
        << "z" << QByteArray("\xEF\xBB\xBF[A]\r\nz=3\r\n");
    // "[B" without its ] is an ordinary line inside [A], so z=1 below it is A's key and is
    // overwritten in place.
    QTest::newRow("Zeile ohne ] beendet keinen Abschnitt") << QByteArray("[A]\n[B\nz=1\n") << "A"
                                                           << "z" << QByteArray("[A]\n[B\nz=3\n");
}

// Each row also checks that the object counts as changed and reads the new value back.
void TTestIniDatei::SchreibenLandetAmRichtigenPlatz() {
    QFETCH(QByteArray, vorher);
    QFETCH(QString, abschnitt);
    QFETCH(QString, schluessel);
    QFETCH(QByteArray, nachher);

    TIniDatei ini({});
    LadeInhalt(ini, vorher);
    ini.WriteInteger(abschnitt, schluessel, 3);
    QVERIFY(Geaendert(ini));
    QCOMPARE(Inhalt(ini), nachher);
    QCOMPARE(ini.ReadInteger(abschnitt, schluessel, 0), 3);

    // The same value again changes nothing, whatever its spelling in the file.
    LadeInhalt(ini, "[A]\n  z =  \"3\" \n");
    ini.WriteInteger(QStringLiteral("a"), QStringLiteral("Z"), 3);
    QVERIFY(!Geaendert(ini));
    QCOMPARE(Inhalt(ini), QByteArray("[A]\n  z =  \"3\" \n"));
}

// Each row gives the file, the section passed to EraseSection and the bytes afterwards.
void TTestIniDatei::AbschnittLoeschenEntferntSeinenBlock_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QString>("abschnitt");
    QTest::addColumn<QByteArray>("nachher");

    // Trace: "b" matches [B], whose block is its header, y=2 and the blank line after it; the
    // blank line of [A] before it stays.
    QTest::newRow("mittlerer Abschnitt samt Leerzeile")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n\n[C]\nz=3\n") << "b"
        << QByteArray("[A]\nx=1\n\n[C]\nz=3\n");
    // The blank line after x=1 belongs to [A] and stays.
    QTest::newRow("letzter Abschnitt")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "B" << QByteArray("[A]\nx=1\n\n");
    // Everything up to the next header goes with the section, whatever its lines are.
    QTest::newRow("Kommentare und Unbekanntes im Abschnitt gehen mit")
        << QByteArray("[A]\nx=1\n; k\nquatsch\n[B]\n") << "A" << QByteArray("[B]\n");
    // Lines before the first header belong to no section and survive, with their CR LF.
    QTest::newRow("Zeilen vor dem Kopf bleiben")
        << QByteArray("; Kopf\r\n[A]\r\nx=1\r\n") << "A" << QByteArray("; Kopf\r\n");
    // Unlike a write, which takes the first section of a name, erasing removes every one, here
    // both [A] and [a].
    QTest::newRow("alle gleichnamigen Abschnitte")
        << QByteArray("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n") << "A" << QByteArray("[B]\ny=2\n");
    QTest::newRow("Abschnitt ohne Schluessel")
        << QByteArray("[A]\n[B]\ny=2\n") << "A" << QByteArray("[B]\ny=2\n");
}

// After erasing, SectionExists must say no; the same input is then loaded again so that the second
// check starts from the original bytes.
void TTestIniDatei::AbschnittLoeschenEntferntSeinenBlock() {
    QFETCH(QByteArray, vorher);
    QFETCH(QString, abschnitt);
    QFETCH(QByteArray, nachher);

    TIniDatei ini({});
    LadeInhalt(ini, vorher);
    ini.EraseSection(abschnitt);
    QCOMPARE(Inhalt(ini), nachher);
    QVERIFY(!ini.SectionExists(abschnitt));

    // Erasing what is not there changes nothing.
    LadeInhalt(ini, vorher);
    ini.EraseSection(QStringLiteral("Fehlt"));
    // Besides unchanged bytes, no change may be recorded, so a later UpdateFile has nothing to
    // write.
    QVERIFY(!Geaendert(ini));
    QCOMPARE(Inhalt(ini), vorher);
}

// Rows whose value must come back exactly, then two where the stored form cannot hold it.
void TTestIniDatei::TextWirdGenauSoZurueckgelesen_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("gelesen");

    // The value itself serves as row name.
    const auto gleich = [](const QString& wert) {
        QTest::newRow(qPrintable(wert)) << wert << wert;
    };
    gleich(QStringLiteral("Anna"));
    // Reading trims blanks around a value, so the writer must guard these; the saved file in
    // UpdateFileSchreibtUndLiestZurueck shows them wrapped in quotes.
    gleich(QStringLiteral("  Anna  "));
    gleich(QStringLiteral("   "));
    gleich(QStringLiteral("\tTabulator"));
    // Quotes that belong to the value must survive the quote removal done on reading.
    gleich(QStringLiteral("\"Bob\""));
    gleich(QStringLiteral("'Bob'"));
    gleich(QStringLiteral("\"\""));
    // A single quote has no partner and must not be mistaken for an empty quoted value.
    gleich(QStringLiteral("\""));
    gleich(QStringLiteral("\"halb"));
    // Only the first = ends the key; the others belong to the value.
    gleich(QStringLiteral("a = b = c"));
    // ; and [ at the start of the value are neither comment nor header, because the line starts
    // with the key.
    gleich(QStringLiteral("; kein Kommentar"));
    gleich(QStringLiteral("[kein Abschnitt]"));
    // An empty value comes back empty and not as the default.
    gleich(QString());
    gleich(QStringLiteral("Grüße für 5 €"));
    // A value cannot span lines, so each CR LF, LF and lone CR becomes one blank: "Eins\r\nZwei"
    // gives "Eins Zwei", not two blanks.
    QTest::newRow("Zeilenumbrueche werden Blanks")
        << QStringLiteral("Eins\r\nZwei\nDrei\rVier\n") << QStringLiteral("Eins Zwei Drei Vier ");
    // Characters outside Windows-1252 are stored as a near letter or "?": Ł becomes L, ź becomes
    // z, the emoji one "?"; ó is in the set and stays.
    QTest::newRow("Zeichen ausserhalb von Windows-1252")
        << QStringLiteral("Łódź \U0001F600") << QStringLiteral("Lódz ?");
}

// The file starts as one CR LF section with one key; after name1 is added it must have exactly
// three line ends.
void TTestIniDatei::TextWirdGenauSoZurueckgelesen() {
    QFETCH(QString, wert);
    QFETCH(QString, gelesen);

    TIniDatei ini({});
    LadeInhalt(ini, "[Best3x3]\r\nname2=Max\r\n");
    ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name1"), wert);
    QCOMPARE(ini.ReadString(QStringLiteral("Best3x3"), QStringLiteral("name1"), {}), gelesen);
    const QByteArray inhalt = Inhalt(ini);
    QCOMPARE(inhalt.count('\n'), 3); // one line, whatever the value holds
    // Reading the bytes into a fresh object proves the stored form, not just the value held in
    // memory, and shows that name2 was left alone.
    QCOMPARE(NeuGelesen(inhalt, QStringLiteral("Best3x3"), QStringLiteral("name1")), gelesen);
    QCOMPARE(NeuGelesen(inhalt, QStringLiteral("Best3x3"), QStringLiteral("name2")),
             QStringLiteral("Max"));
}

// An object with no content writes CR LF line ends and Windows-1252 bytes, one byte per character.
void TTestIniDatei::TextWirdInWindows1252Gespeichert() {
    TIniDatei ini({});
    ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name1"), QStringLiteral("€ü"));
    QCOMPARE(Inhalt(ini), QByteArray("[Best3x3]\r\nname1=\x80\xfc\r\n"));
    // Reading maps the other way, including 0x9f, a byte that Latin-1 would read as a control
    // character.
    LadeInhalt(ini, "[A]\nx=\x80\xfc\x9f\n");
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), {}), QStringLiteral("€üŸ"));
}

void TTestIniDatei::UnicodeDateienBleibenInIhrerKodierung_data() {
    // The file before and after one changed and one new key, in one encoding; a section and a
    // key beyond ASCII are found in any case.
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    QTest::addColumn<QString>("neuGelesen"); // the new name as read back
    // Three edits: board 3 to 4, a new name2 after name1, and Größe 2 to 5, found with other case
    // in both section and key.
    const QString vorher =
        QStringLiteral("[Zellorin]\r\nboard=3\r\n[Best3x3]\r\nname1=Jürgen ß €\r\n"
                       "[Spiel Ä]\r\nGröße=2\r\n");
    const QString nachher =
        QStringLiteral("[Zellorin]\r\nboard=4\r\n[Best3x3]\r\nname1=Jürgen ß €\r\nname2=Zoë Ω\r\n"
                       "[Spiel Ä]\r\nGröße=5\r\n");
    // Puts the QString's UTF-16 code units in host byte order behind an FF FE mark.
    const auto utf16 = [](const QString& text) {
        return "\xFF\xFE" +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    QTest::newRow("UTF-16 LE mit BOM (Editor: Unicode)")
        << utf16(vorher) << utf16(nachher) << QStringLiteral("Zoë Ω");
    QTest::newRow("UTF-8 mit BOM") << "\xEF\xBB\xBF" + vorher.toUtf8()
                                   << "\xEF\xBB\xBF" + nachher.toUtf8() << QStringLiteral("Zoë Ω");
    QTest::newRow("UTF-8 ohne BOM")
        << vorher.toUtf8() << nachher.toUtf8() << QStringLiteral("Zoë Ω");
    // Windows-1252 has no Ω, so the new name reads back with "?" in that row only.
    QTest::newRow("Windows-1252") << AlsWindows1252(vorher) << AlsWindows1252(nachher)
                                  << QStringLiteral("Zoë ?");
}

// The first comparison shows that loading alone changes no byte in any encoding.
void TTestIniDatei::UnicodeDateienBleibenInIhrerKodierung() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QFETCH(QString, neuGelesen);
    TIniDatei ini({});
    LadeInhalt(ini, vorher);
    QCOMPARE(Inhalt(ini), vorher);
    QCOMPARE(ini.ReadString(QStringLiteral("Best3x3"), QStringLiteral("name1"), {}),
             QStringLiteral("Jürgen ß €"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 0), 3);
    ini.WriteInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 4);
    ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name2"), QStringLiteral("Zoë Ω"));
    // "spiel ä" finds [Spiel Ä] and "GRÖßE" finds Größe, so case folding covers letters beyond
    // ASCII too.
    QCOMPARE(ini.ReadInteger(QStringLiteral("spiel ä"), QStringLiteral("GRÖßE"), 0), 2);
    ini.WriteInteger(QStringLiteral("SPIEL ä"), QStringLiteral("grÖße"), 5);
    // Each variant must come out in its own encoding, with its own mark if it had one, byte for
    // byte.
    QCOMPARE(Inhalt(ini), nachher);
    QCOMPARE(NeuGelesen(Inhalt(ini), QStringLiteral("Best3x3"), QStringLiteral("name2")),
             neuGelesen);
}

// Files whose lines end in a lone CR; new lines copy the first line end found.
void TTestIniDatei::ZeilenendenNurMitCR_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    // The last line has no end, so CR is added before name2, and name2 itself ends in CR.
    QTest::newRow("nur CR")
        << QByteArray("[Zellorin]\rboard=3\r[Best3x3]\rname1=Eva")
        << QByteArray("[Zellorin]\rboard=3\rshowMoves=1\r[Best3x3]\rname1=Eva\rname2=Max\r");
    // Ending in CR, the file needs no added line end before name2.
    QTest::newRow("CR am Ende")
        << QByteArray("[Zellorin]\rboard=3\r[Best3x3]\rname1=Eva\r")
        << QByteArray("[Zellorin]\rboard=3\rshowMoves=1\r[Best3x3]\rname1=Eva\rname2=Max\r");
    // The first end is LF, so new lines end in LF; the lone CR after board=3 still ends that line,
    // and showMoves is put right after it.
    QTest::newRow("ein CR unter LF")
        << QByteArray("[Zellorin]\nboard=3\r[Best3x3]\nname1=Eva\n")
        << QByteArray("[Zellorin]\nboard=3\rshowMoves=1\n[Best3x3]\nname1=Eva\nname2=Max\n");
}

void TTestIniDatei::ZeilenendenNurMitCR() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    TIniDatei ini({});
    LadeInhalt(ini, vorher);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 0), 3);
    QCOMPARE(ini.ReadString(QStringLiteral("Best3x3"), QStringLiteral("name1"), {}),
             QStringLiteral("Eva"));
    ini.WriteInteger(QStringLiteral("Zellorin"), QStringLiteral("showMoves"), 1);
    ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name2"), QStringLiteral("Max"));
    QCOMPARE(Inhalt(ini), nachher);
}

// All 3000 characters are written, one byte each in Windows-1252, yet a read gives only the first
// 2047.
void TTestIniDatei::LangerTextWirdBeimLesenAuf2047ZeichenBegrenzt() {
    const QString lang(3000, u'ä');
    TIniDatei ini({});
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), lang);
    QVERIFY(Inhalt(ini).contains("x=" + QByteArray(3000, '\xe4') + "\r\n"));
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), {}), lang.left(2047));
    // A value of exactly 2047 characters comes back whole, so the cut falls at 2047 and no
    // earlier.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("y"), lang.left(2047));
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("y"), {}), lang.left(2047));
}

// Integers accept 0x and $ for hex; $FFFFFFFF wraps to -1 as a 32-bit value, and text that is no
// number gives the default.
void TTestIniDatei::ZahlenWahrheitswerteUndDatenUeberDieDatei() {
    TIniDatei ini({});
    LadeInhalt(ini, "[A]\nhex=0x1F\ndollar=$FFFFFFFF\nwort=viel\nan=2\naus=0\n");
    const QString a = QStringLiteral("A");
    QCOMPARE(ini.ReadInteger(a, QStringLiteral("hex"), 0), 31);
    QCOMPARE(ini.ReadInteger(a, QStringLiteral("dollar"), 0), -1);
    QCOMPARE(ini.ReadInteger(a, QStringLiteral("wort"), 9), 9);
    QCOMPARE(ini.ReadInteger(a, QStringLiteral("fehlt"), -7), -7);
    // 2 reads as true, 0 as false; a missing key gives the default.
    QCOMPARE(ini.ReadBool(a, QStringLiteral("an"), false), true);
    QCOMPARE(ini.ReadBool(a, QStringLiteral("aus"), true), false);
    QCOMPARE(ini.ReadBool(a, QStringLiteral("fehlt"), true), true);
    QCOMPARE(ini.ReadBool(a, QStringLiteral("wort"), false), false);

    // The smallest 32-bit value is written without overflow; it is spelled -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    ini.WriteInteger(a, QStringLiteral("neg"), -2147483647 - 1);
    // an=2 is rewritten to 1 because 2 differs from the text written for true, while aus=0 already
    // matches and its line stays.
    ini.WriteBool(a, QStringLiteral("an"), true);
    ini.WriteBool(a, QStringLiteral("aus"), false);
    QCOMPARE(Inhalt(ini), QByteArray("[A]\nhex=0x1F\ndollar=$FFFFFFFF\nwort=viel\nan=1\naus=0\n"
                                     "neg=-2147483648\n"));
}

// The fixture holds NUL bytes; the edits below must leave every byte but the changed value and the
// added line as it was.
void TTestIniDatei::KaputteDateiVerliertKeineZeilen() {
    const QByteArray datei = Fixture("kaputt.ini");
    // Guards that the fixture still has the NUL this case is about.
    QVERIFY(datei.contains('\0'));
    TIniDatei ini({});
    LadeInhalt(ini, datei);
    // board=5 before the damaged lines is still found.
    QCOMPARE(ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 0), 5);
    // "[ohne Klammer" opens no section, so "x" still belongs to "Zellorin".
    QCOMPARE(ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("x"), 0), 1);
    // A name and a value end at a NUL, as in the Windows functions.
    QCOMPARE(ini.ReadString(QStringLiteral("Zellorin"), QStringLiteral("na"), {}),
             QStringLiteral("Null"));
    QCOMPARE(ini.ReadString(QStringLiteral("Best3x3"), QStringLiteral("name1"), {}),
             QStringLiteral("Eva"));

    // Only board's value changes, so a single byte replacement describes the expected file.
    ini.WriteInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 3);
    ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name2"), QStringLiteral("Max"));
    QByteArray erwartet = datei;
    erwartet.replace("board=5", "board=3");
    // The fixture's last line, in Best3x3, has no line end of its own, so CR LF is supplied before
    // name2.
    erwartet += "\r\nname2=Max\r\n";
    QCOMPARE(Inhalt(ini), erwartet);
}

// Fills one section with either many short keys or one long line without =, up to just under the
// limit.
void TTestIniDatei::GrosseDateiWirdVollstaendigErhalten_data() {
    QTest::addColumn<QByteArray>("fuellung");
    QByteArray zeilen;
    // Just below 1 MiB, with room for the lines the test adds.
    const qsizetype groesse = Plattform::MaxDateiGroesse - 100;
    // The loop checks before appending, so it stops within one line of groesse - 40, leaving room
    // for the lines the test adds.
    for (int i = 0; zeilen.size() < groesse - 40; ++i)
        zeilen += "schluessel" + QByteArray::number(i) + "=wert " + QByteArray::number(i) + "\r\n";
    QTest::newRow("viele Zeilen") << zeilen;
    // One line of groesse bytes with no =, so it holds no key and ReadSection finds none, as
    // count('=') gives 0.
    QTest::newRow("eine Zeile") << QByteArray(groesse, 'x') + "\r\n";
}

void TTestIniDatei::GrosseDateiWirdVollstaendigErhalten() {
    QFETCH(QByteArray, fuellung);
    // The filler sits between two small sections, so a read or write that stops early would miss
    // [Best3x3].
    const QByteArray datei =
        "[Zellorin]\r\nboard=4\r\n[Muell]\r\n" + fuellung + "[Best3x3]\r\nname1=Eva\r\n";

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    QVERIFY(SchreibeDatei(pfad, datei));
    {
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 0), 4);
        QCOMPARE(ini.ReadString(QStringLiteral("Best3x3"), QStringLiteral("name1"), {}),
                 QStringLiteral("Eva"));
        // Every key line of the filler has exactly one =, so the count of = equals the number of
        // keys in Muell.
        QCOMPARE(TIniPruefung::ReadSection(ini, QStringLiteral("Muell")).size(),
                 fuellung.count('='));
        ini.WriteInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 5);
        ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name2"), QStringLiteral("Max"));
        ini.UpdateFile();
    }
    const QByteArray erwartet = "[Zellorin]\r\nboard=5\r\n[Muell]\r\n" + fuellung +
                                "[Best3x3]\r\nname1=Eva\r\nname2=Max\r\n";
    QVERIFY(LiesDatei(pfad) == erwartet); // QCOMPARE would print 1 MB on failure
}

// Starts without a file: the first UpdateFile creates it.
void TTestIniDatei::UpdateFileSchreibtUndLiestZurueck() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    {
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        // The blanks around the name force quotes in the saved file, as the expected bytes show.
        ini.WriteString(QStringLiteral("Best5x5"), QStringLiteral("name1"), QStringLiteral(" Jö "));
        ini.WriteInteger(QStringLiteral("Best5x5"), QStringLiteral("moves1"), 17);
        ini.UpdateFile();
        // A save clears the changed state, so the write after it makes a fresh commit.
        QVERIFY(!Geaendert(ini));
        ini.WriteInteger(QStringLiteral("Best5x5"), QStringLiteral("moves1"), 18);
        ini.UpdateFile(); // a second commit from the same object
    }
    // Both saves land in one file: only the last moves1 survives, with no second line for it.
    QCOMPARE(LiesDatei(pfad), QByteArray("[Best5x5]\r\nname1=\" J\xf6 \"\r\nmoves1=18\r\n"));
    // A second object, opened without a mode, reads what was saved; section and key match without
    // regard to case.
    const TIniDatei wieder(Pfad(pfad));
    QCOMPARE(wieder.ReadString(QStringLiteral("best5x5"), QStringLiteral("NAME1"), {}),
             QStringLiteral(" Jö "));
    QCOMPARE(wieder.ReadInteger(QStringLiteral("Best5x5"), QStringLiteral("moves1"), 0), 18);
}

// With no real change nothing is written: the file keeps its inode and its bytes.
void TTestIniDatei::OhneAenderungWirdNichtsGeschrieben() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    QVERIFY(SchreibeDatei(pfad, "[A]\nx = 1\n"));
    struct stat vorher {};
    QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &vorher), 0);
    {
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        // x = 1 already reads as 1 and B is not there, so neither call records a change.
        ini.WriteInteger(QStringLiteral("A"), QStringLiteral("x"), 1);
        ini.EraseSection(QStringLiteral("B"));
        ini.UpdateFile();
    }
    struct stat nachher {};
    QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &nachher), 0);
    QCOMPARE(nachher.st_ino, vorher.st_ino); // an atomic replace would give a new inode
    QCOMPARE(LiesDatei(pfad), QByteArray("[A]\nx = 1\n"));

    // Nothing to write: no file appears, even where none could be written.
    const QString unmoeglich = pfad + QStringLiteral("/Zellorin.ini");
    TIniDatei leer(Pfad(unmoeglich), TIniDatei::TModus::Aendern);
    leer.UpdateFile();
    QVERIFY(!QFile::exists(unmoeglich));
}

// Pending changes are dropped when the object ends unsaved.
void TTestIniDatei::DestruktorSchreibtNicht() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    {
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        ini.WriteInteger(QStringLiteral("A"), QStringLiteral("x"), 1);
    }
    QVERIFY(!QFile::exists(pfad));
    // An empty folder also shows that no temporary file was left behind.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Six kinds of path that are not a regular file of allowed size.
void TTestIniDatei::NurGewoehnlicheDateienWerdenGelesenUndErsetzt_data() {
    QTest::addColumn<QString>("art");
    for (const char* art :
         {"FIFO", "Geraet", "Ordner", "verwaister Verweis", "Verweisschleife", "zu gross"})
        QTest::newRow(art) << QString::fromLatin1(art);
}

// Reading gives nothing at once, saving throws, and the thing stays what it was. The read runs
// in a thread of its own, so a regression that blocks on the FIFO fails instead of hanging.
void TTestIniDatei::NurGewoehnlicheDateienWerdenGelesenUndErsetzt() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const std::filesystem::path pfad = Pfad(ordner.filePath(QStringLiteral("Zellorin.ini")));
    if (art == u"FIFO") {
        // An ordinary open of a FIFO for reading waits until a writer appears.
        QCOMPARE(::mkfifo(pfad.c_str(), 0644), 0);
    } else if (art == u"Geraet") {
        // A link to a device node: the type of the target counts, not that of the link.
        QCOMPARE(::symlink("/dev/zero", pfad.c_str()), 0);
    } else if (art == u"Ordner") {
        QCOMPARE(::mkdir(pfad.c_str(), 0755), 0);
    } else if (art == u"verwaister Verweis") {
        // A link whose target does not exist: the save must neither create the target nor replace
        // the link.
        QCOMPARE(::symlink("fehlt.ini", pfad.c_str()), 0);
    } else if (art == u"Verweisschleife") {
        // A link to itself, so resolving it never ends in a file.
        QCOMPARE(::symlink("Zellorin.ini", pfad.c_str()), 0);
    } else {
        // Sparse: large on paper, nothing on the disk.
        QVERIFY(SchreibeDatei(pfad, "[Zellorin]\r\nboard=5\r\n"));
        // Grows the file past the limit without writing data, so it is large by size only while
        // its first bytes still hold the settings.
        QCOMPARE(::truncate(pfad.c_str(), Plattform::MaxDateiGroesse + 1), 0);
    }
    // Type, target and size before the attempt, to compare afterwards.
    const QString vorher = Art(pfad);

    // The task runs in a detached thread so the test can give up after the timeout without joining
    // a thread that still waits.
    std::packaged_task<TVersuch()> aufgabe([pfad] { return LiesUndSpeichere(pfad); });
    std::future<TVersuch> ergebnis = aufgabe.get_future();
    std::thread(std::move(aufgabe)).detach();
    if (ergebnis.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Release a reader that waits for a writer, so the thread can end.
        const int schreiber = ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK);
        if (schreiber >= 0)
            ::close(schreiber);
        QFAIL("Lesen oder Speichern blockiert");
    }
    const TVersuch versuch = ergebnis.get();
    // 3 is the default, so nothing was read, not even board=5 of the oversized file.
    QCOMPARE(versuch.Board, 3);
    // The save is refused for every kind.
    QVERIFY(versuch.Geworfen);
    QCOMPARE(Art(pfad), vorher);
    QStringList erwartet{QStringLiteral("Zellorin.ini")};
    // QDir::System makes FIFOs and device files show up; exactly one entry shows that no temporary
    // file was left.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
             erwartet);
    // The oversized file still starts with its settings.
    if (art == u"zu gross")
        QCOMPARE(LiesDatei(pfad).left(21), QByteArray("[Zellorin]\r\nboard=5\r\n"));
}

// A save replaces the file a link points to and keeps the link, the file's group (where the
// user may set it: root may set any) and its permission bits.
void TTestIniDatei::ErsetzenBehaeltVerweisGruppeUndRechte() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const std::filesystem::path echt = Pfad(ordner.filePath(QStringLiteral("echt.ini")));
    const std::filesystem::path verweis = Pfad(ordner.filePath(QStringLiteral("Zellorin.ini")));
    QVERIFY(SchreibeDatei(echt, "[Zellorin]\r\nboard=5\r\n"));
    QCOMPARE(::symlink("echt.ini", verweis.c_str()), 0);
    // Root may give a file any group, so the gid 4242 shows that the group is carried over; others
    // use their own effective group, the one they may set.
    const gid_t gruppe = ::geteuid() == 0 ? 4242 : ::getegid();
    // An owner of -1 leaves the owner as it is.
    QCOMPARE(::chown(echt.c_str(), static_cast<uid_t>(-1), gruppe), 0);
    // Bits of 0640, narrower than a file usually gets when made anew, so keeping them shows they
    // were carried over.
    QCOMPARE(::chmod(echt.c_str(), 0640), 0);
    struct stat vorher {};
    QCOMPARE(::stat(echt.c_str(), &vorher), 0);

    // Saving through the link: the link is resolved and the file it names is replaced.
    const TVersuch versuch = LiesUndSpeichere(verweis);
    QCOMPARE(versuch.Board, 5);
    QVERIFY(!versuch.Geworfen);
    struct stat nachher {};
    QCOMPARE(::stat(echt.c_str(), &nachher), 0);
    QVERIFY(nachher.st_ino != vorher.st_ino); // replaced, not written in place
    QCOMPARE(nachher.st_gid, gruppe);
    QCOMPARE(nachher.st_mode & 07777, 0640u);
    QCOMPARE(LiesDatei(echt), QByteArray("[Zellorin]\r\nboard=4\r\n"));
    // The link itself still names echt.ini.
    QCOMPARE(std::filesystem::read_symlink(verweis), std::filesystem::path("echt.ini"));
}

void TTestIniDatei::UeberEinMegabyteWirdNieGeschrieben_data() {
    // A file that a save would take beyond 1 MiB, and one that is beyond it already: the save
    // fails, names the limit and leaves every byte; the larger one also reads as no file.
    QTest::addColumn<qsizetype>("groesse");
    QTest::addColumn<int>("board");
    // 4 bytes under the limit: still read, so board gives 5, but the new section pushes the file
    // past the limit.
    QTest::newRow("wächst darüber") << qsizetype(Plattform::MaxDateiGroesse - 4) << 5;
    // One byte over: not read at all, so board gives the default 3.
    QTest::newRow("ist darüber") << qsizetype(Plattform::MaxDateiGroesse + 1) << 3;
}

void TTestIniDatei::UeberEinMegabyteWirdNieGeschrieben() {
    QFETCH(qsizetype, groesse);
    QFETCH(int, board);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    QByteArray datei = "[Zellorin]\r\nboard=5\r\n[Muell]\r\n";
    // Pads with x and a final CR LF so that the file is exactly groesse bytes.
    datei += QByteArray(groesse - datei.size() - 2, 'x') + "\r\n";
    QVERIFY(SchreibeDatei(pfad, datei));
    TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Zellorin"), QStringLiteral("board"), 3), board);
    // Adds a [Best3x3] header and a key line, far more than 4 bytes, so the first row crosses the
    // limit.
    ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name1"), QStringLiteral("Eva"));
    try {
        ini.UpdateFile();
        // Reaching this line means the save went through, which neither row allows.
        QFAIL("gespeichert");
    } catch (const EIniFehler& fehler) {
        // The reason must name the limit; QVERIFY2 prints the actual text on failure.
        QVERIFY2(fehler.Grund().contains(QStringLiteral("1 MiB")), qPrintable(fehler.Grund()));
    }
    QVERIFY(LiesDatei(pfad) == datei);
}

void TTestIniDatei::DateienWieWindowsSieLiest_data() {
    // A file as players bring it, what is read from it, and the file after one new name
    // (empty: the save is refused and the file stays). Windows reads every file without a mark
    // as 8-bit text; where it is valid UTF-8 it is read so (Notepad's "UTF-8").
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QStringList>("gelesen"); // "section/key=value"
    QTest::addColumn<QByteArray>("nachher");
    QTest::addColumn<QString>("neuGelesen"); // the new name as read back
    // Ł and ź are outside Windows-1252, so an 8-bit file gets the near letters of neuBestFit.
    const QString neu = QStringLiteral("Zoë Łódź");
    // The line as it is written into an 8-bit file.
    const QByteArray neu1252 = "name3=Zo\xeb L\xf3"
                               "dz\r\n";
    const QString neuBestFit = QStringLiteral("Zoë Lódz");
    const auto utf16 = [](const QString& text, bool bom) {
        return (bom ? QByteArray("\xFF\xFE") : QByteArray()) +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    const QByteArray einstellungen = "[Zellorin]\r\nboard=4\r\nshowMoves=0\r\n";
    const QStringList beide{QStringLiteral("Zellorin/board=4"),
                            QStringLiteral("Zellorin/showMoves=0")};

    // NULs after the last line: the settings are still read, and the new section goes after them
    // behind a CR LF.
    QTest::newRow("NUL-Bytes am Ende")
        << einstellungen + QByteArray(64, '\0') << beide
        << einstellungen + QByteArray(64, '\0') + "\r\n[Best3x3]\r\n" + neu1252 << neuBestFit;
    // name1 is a single byte, name2 two UTF-8 bytes: the file is read as 8-bit text, so those two
    // bytes come back as two characters.
    const QByteArray gemischt = "[Best3x3]\r\nname1=J\xf6rg\r\nname2=M\xc3\xbcller\r\n";
    QTest::newRow("Windows-1252 und UTF-8 gemischt")
        << gemischt
        << QStringList{QStringLiteral("Best3x3/name1=Jörg"),
                       QStringLiteral("Best3x3/name2=MÃ¼ller")}
        << gemischt + neu1252 << neuBestFit;
    // A NUL ends the part it sits in: "board=4\0Rest" gives 4, the key "b\0x" is "b", and
    // "[Be\0]st3x3]" names the section Be.
    const char nulZeilen[] =
        "[Zellorin]\r\nboard=4\0Rest\r\nb\0x=5\r\n[Be\0]st3x3]\r\nname1=Eva\r\n";
    // sizeof minus 1 drops the closing NUL but keeps the inner ones that a C string would stop at.
    const QByteArray mitNul(nulZeilen, sizeof nulZeilen - 1);
    QTest::newRow("NUL in der Zeile")
        << mitNul
        << QStringList{QStringLiteral("Zellorin/board=4"), QStringLiteral("Zellorin/b=5"),
                       QStringLiteral("Be/name1=Eva")}
        << mitNul + "[Best3x3]\r\n" + neu1252 << neuBestFit;
    // ^Z counts as blank space: before the first header, inside a value and at the end of the last
    // line.
    const QByteArray mitStrgZ = "\x1a[Zellorin]\r\nboard=\x1a"
                                "4\r\nshowMoves=0\x1a";
    QTest::newRow("^Z als Leerraum")
        << mitStrgZ << beide << mitStrgZ + "\r\n[Best3x3]\r\n" + neu1252 << neuBestFit;
    // Although these bytes pass as UTF-8, the expected value is their Windows-1252 reading, and
    // the save stays 8-bit.
    const QByteArray heiss = "[Best3x3]\r\nname1=Hei\xdf\x96Kalt\r\n";
    QTest::newRow("Windows-1252, zufällig gültiges UTF-8")
        << heiss << QStringList{QStringLiteral("Best3x3/name1=Heiß–Kalt")} << heiss + neu1252
        << neuBestFit;

    // Where a mark or the whole file settles a Unicode encoding, it stays.
    const QString unicode = QStringLiteral("[Best3x3]\r\nname1=Dąbrowski\r\n");
    const QStringList dabrowski{QStringLiteral("Best3x3/name1=Dąbrowski")};
    const QString unicodeNeu = unicode + QStringLiteral("name3=") + neu + QStringLiteral("\r\n");
    // Valid UTF-8 without a mark stays UTF-8, so the new name keeps Ł and ź.
    QTest::newRow("UTF-8 ohne BOM (Editor)")
        << unicode.toUtf8() << dabrowski << unicodeNeu.toUtf8() << neu;
    QTest::newRow("UTF-8 mit BOM") << "\xEF\xBB\xBF" + unicode.toUtf8() << dabrowski
                                   << "\xEF\xBB\xBF" + unicodeNeu.toUtf8() << neu;
    QTest::newRow("UTF-16 mit BOM")
        << utf16(unicode, true) << dabrowski << utf16(unicodeNeu, true) << neu;
    // Read, never written: NULs in every second byte from the first line on.
    QTest::newRow("UTF-16 ohne BOM")
        << utf16(unicode, false) << dabrowski << QByteArray() << QString();
    // An odd byte count cannot be whole UTF-16, so reading works but the save is refused.
    QTest::newRow("UTF-16 mit BOM, ungerade Bytezahl")
        << utf16(unicode, true) + 'x' << dabrowski << QByteArray() << QString();
}

// Writes the file, checks the expected values, adds name3 and tries to save; an empty nachher
// means a refusal is expected and the file must keep its bytes.
void TTestIniDatei::DateienWieWindowsSieLiest() {
    QFETCH(QByteArray, vorher);
    QFETCH(QStringList, gelesen);
    QFETCH(QByteArray, nachher);
    QFETCH(QString, neuGelesen);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    QVERIFY(SchreibeDatei(pfad, vorher));
    // Splits each "section/key=value" at the first / and the first =.
    const auto pruefe = [&gelesen](const TIniDatei& ini) {
        for (const QString& erwartet : gelesen) {
            const qsizetype strich = erwartet.indexOf(u'/');
            const qsizetype gleich = erwartet.indexOf(u'=');
            QCOMPARE(ini.ReadString(erwartet.first(strich),
                                    erwartet.sliced(strich + 1, gleich - strich - 1),
                                    QStringLiteral("<fehlt>")),
                     erwartet.sliced(gleich + 1));
        }
    };
    bool geworfen = false;
    {
        // The block ends the object before the file is checked, so nothing held in it can touch
        // the result.
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        pruefe(ini);
        ini.WriteString(QStringLiteral("Best3x3"), QStringLiteral("name3"),
                        QStringLiteral("Zoë Łódź"));
        const std::optional<QString> grund = AbgelehnteSpeicherung(ini);
        geworfen = grund.has_value();
        // A refusal must name the encoding as its reason, not some other failure.
        if (geworfen)
            QVERIFY2(grund->contains(QStringLiteral("Kodierung")), qPrintable(*grund));
    }
    QCOMPARE(geworfen, nachher.isEmpty());
    QCOMPARE(LiesDatei(pfad), nachher.isEmpty() ? vorher : nachher);
    if (geworfen)
        return;
    // A fresh read of the saved file must give the old values and the new name.
    const TIniDatei wieder(Pfad(pfad));
    pruefe(wieder);
    QCOMPARE(wieder.ReadString(QStringLiteral("Best3x3"), QStringLiteral("name3"), {}), neuGelesen);
}

void TTestIniDatei::UnsichereKodierungBleibtUnberuehrt_data() {
    // A file and what one new key makes of it; empty where the encoding cannot be told for
    // certain, so that the save fails and the file stays.
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    QTest::addColumn<QString>("board"); // as read from the file
    // Writes each UTF-16 code unit as two bytes in the order asked for, whatever the host's order.
    const auto utf16 = [](const QString& text, bool be) {
        QByteArray bytes;
        for (const QChar c : text) {
            const char hoch = static_cast<char>(c.unicode() >> 8);
            const char tief = static_cast<char>(c.unicode() & 0xFF);
            bytes.append(be ? hoch : tief).append(be ? tief : hoch);
        }
        return bytes;
    };
    const QString text = QStringLiteral("[Zellorin]\rboard=4\r");
    const QString neu = QStringLiteral("[Zellorin]\rboard=4\rname=Zoë\r");
    // Big-endian with a mark is settled, so the save goes through in that encoding.
    QTest::newRow("UTF-16 BE mit BOM")
        << "\xFE\xFF" + utf16(text, true) << "\xFE\xFF" + utf16(neu, true) << QStringLiteral("4");
    QTest::newRow("UTF-16 LE, ungerade Bytezahl")
        << "\xFF\xFE" + utf16(text, false) + 'x' << QByteArray() << QStringLiteral("4");
    // A lone high surrogate at the end: not valid UTF-16, though the file still reads.
    QTest::newRow("UTF-16 LE, einzelnes Surrogat")
        << "\xFF\xFE" + utf16(text + QChar(0xD800), false) << QByteArray() << QStringLiteral("4");
    // Without a mark the byte order is not settled, so the save is refused, in either order.
    QTest::newRow("UTF-16 LE ohne BOM")
        << utf16(text, false) << QByteArray() << QStringLiteral("4");
    QTest::newRow("UTF-16 BE ohne BOM") << utf16(text, true) << QByteArray() << QStringLiteral("4");
    // An invalid byte behind a UTF-8 mark means the file is not UTF-8 after all.
    QTest::newRow("UTF-8 mit BOM und ungültigem Byte")
        << QByteArray("\xEF\xBB\xBF[Zellorin]\r\nboard=4\r\nx=\xFC\r\n") << QByteArray()
        << QStringLiteral("4");
}

// The same steps as DateienWieWindowsSieLiest, with only board read before the new key.
void TTestIniDatei::UnsichereKodierungBleibtUnberuehrt() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QFETCH(QString, board);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("Zellorin.ini"));
    QVERIFY(SchreibeDatei(pfad, vorher));
    bool geworfen = false;
    {
        TIniDatei ini(Pfad(pfad), TIniDatei::TModus::Aendern);
        QCOMPARE(ini.ReadString(QStringLiteral("Zellorin"), QStringLiteral("board"), {}), board);
        ini.WriteString(QStringLiteral("Zellorin"), QStringLiteral("name"), QStringLiteral("Zoë"));
        const std::optional<QString> grund = AbgelehnteSpeicherung(ini);
        geworfen = grund.has_value();
        if (geworfen)
            QVERIFY2(grund->contains(QStringLiteral("Kodierung")), qPrintable(*grund));
    }
    QCOMPARE(geworfen, nachher.isEmpty());
    QCOMPARE(LiesDatei(pfad), nachher.isEmpty() ? vorher : nachher);
}

// Every copy of the key in the section that is read goes, however many there are; comments, other
// keys, other sections and a later section of the same name keep their lines.
void TTestIniDatei::DeleteKeyEntferntJedeKopieImGelesenenAbschnitt() {
    TIniDatei ini({});
    // Trace for k in "a": k=1 and " K = 3" in [A] go, ";k=4" is a comment, k in [B] and in the
    // later [a] stay.
    LadeInhalt(ini, "[A]\r\nk=1\r\nx=2\r\n K = 3\r\n;k=4\r\n[B]\r\nk=5\r\n[a]\r\nk=6\r\n");
    // A key that is not there records no change.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("nichtda"));
    QVERIFY(!Geaendert(ini));
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("k"));
    QVERIFY(Geaendert(ini));
    QCOMPARE(Inhalt(ini), QByteArray("[A]\r\nx=2\r\n;k=4\r\n[B]\r\nk=5\r\n[a]\r\nk=6\r\n"));
    // Once deleted, the key reads as absent.
    QVERIFY(!ini.ReadValue(QStringLiteral("A"), QStringLiteral("k")));

    // A rank's key 100,000 times over, between the keys that stay.
    QByteArray viele = "[Best3x3]\r\nname1=X\r\ndate2=Montag\r\n";
    for (int i = 0; i < 100000; ++i)
        viele += i % 1000 == 0 ? QByteArray("moves2=5\r\n") : QByteArray("date2=\r\n");
    viele += "[Best4x4]\r\ndate2=x\r\n";
    LadeInhalt(ini, viele);
    ini.DeleteKey(QStringLiteral("Best3x3"), QStringLiteral("date2"));
    // Only name1 and the hundred moves2 lines stay in Best3x3, and the date2 of Best4x4 is
    // untouched.
    QCOMPARE(Inhalt(ini), "[Best3x3]\r\nname1=X\r\n" + QByteArray("moves2=5\r\n").repeated(100) +
                              "[Best4x4]\r\ndate2=x\r\n");
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TTestIniDatei)
#include "test_inidatei.moc"
