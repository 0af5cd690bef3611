// tests/storage/test_bestenspeicher.cpp – loading, saving and erasing highscores in the file.
#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "tests/testhilfe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

// German as used in Germany: day-first dates with dots, and a two-digit year in the short date, as
// the expected lines such as date1=14.12.26 09:05:07 show.
const QLocale Deutsch(QLocale::German, QLocale::Germany);

// Path of a prepared file in the fixtures' best folder; ZELLORIN_FIXTURES must expand to a string
// literal, since it is joined to "/best/" by literal concatenation.
QString Fixture(const char* name) {
    return QStringLiteral(ZELLORIN_FIXTURES "/best/") + QLatin1String(name);
}

// Day number of a local date-time as AlsTagZahl makes it. Because initTestCase sets TZ, the local
// time here is Berlin time on every machine; ms allows a fraction of a second, which saving drops.
double Zeit(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0,
            int ms = 0) {
    return AlsTagZahl(QDateTime(QDate(jahr, monat, tag), QTime(stunde, minute, sekunde, ms)));
}

// The state every read starts from, so after a read the list holds only what the file set, plus
// whatever LeereListe put there.
TBestenliste LeereBestenliste() {
    TBestenliste liste;
    LeereListe(liste);
    return liste;
}

// Valid and invalid entries side by side: umlauts and "€", a time with seconds, a midnight,
// a fraction of a second, a name with blanks around it.
TBestenliste GemischteListe() {
    TBestenliste liste = LeereBestenliste();
    liste.Fuer(3)[0] = {"Jörg €", Zeit(2026, 12, 14, 9, 5, 7), 7};
    // A date of 0 makes the entry invalid, so SpeichereAlle skips it and the file written from
    // this list has only two ranks in [Best3x3].
    liste.Fuer(3)[1] = {"Kein Datum", 0, 8};
    liste.Fuer(3)[2] = {"Anna", Zeit(2025, 2, 1), 11};
    // An empty name is invalid too: the file written from this list has no [Best4x4] section.
    liste.Fuer(4)[0] = {"", Zeit(2025, 2, 1), 3};
    // The save keeps the blanks by quoting the name, and it drops the half second, writing
    // 12:00:00.
    liste.Fuer(5)[1] = {"  Bert ", Zeit(2024, 3, 3, 12, 0, 0, 500), 30};
    // Missing moves make the entry invalid, so [Best5x5] gets only the entry for Bert.
    liste.Fuer(5)[2] = {"Keine Zuege", Zeit(2024, 3, 3), KeineZuege};
    return liste;
}

// Every valid entry of the list saved as a result of its board size, in rank order.
void SpeichereAlle(const QString& pfad, const TBestenliste& liste,
                   const TRegionaleEinstellungen& regional) {
    // Each call is a separate save that ranks one result among those the file already holds.
    // Entries are passed in rank order, and the lists used here have rising move counts, so each
    // result lands at the rank it had in the list.
    for (int n = 3; n <= 5; ++n)
        for (const TBestEintrag& eintrag : liste.Fuer(n))
            if (IstGueltig(eintrag))
                SchreibeBestenliste(Pfad(pfad), n, eintrag, regional);
}

} // namespace

// Qt Test cases for the highscore store. Each slot reads, writes or erases real files through
// LiesBestenliste, SchreibeBestenliste and LoescheBestenliste, using the fixtures or a temporary
// folder.
class TTestBestenspeicher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void LesenNimmtGueltigesUndLaesstFehlendesUngueltig();
    void LesenBehaeltBeiFehlendenSchluesselnDieAktuellenWerte();
    void VorhandenIstNurEinAbschnittMitSchluessel_data();
    void VorhandenIstNurEinAbschnittMitSchluessel();
    void SchreibenSchreibtNurGueltigeEintraegeInFesterFolge();
    void DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit_data();
    void DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit();
    void GespeicherteListeWirdGleichGelesen();
    void DatenVonWindowsBleibenBeimNaechstenEintrag();
    void GespeicherteErgebnisseBleibenWortgetreu_data();
    void GespeicherteErgebnisseBleibenWortgetreu();
    void UnicodeDateiAusDemEditorBleibtUnicode();
    void NamenKommenNachDemNeustartGenauSoZurueck_data();
    void NamenKommenNachDemNeustartGenauSoZurueck();
    void LoeschenEntferntNurVorhandeneAbschnitte();
    void LoeschenOhneVorhandeneAbschnitteSchreibtNichts();
    void NachLoeschenUndEinemSiegBleibtNurDessenAbschnitt();
    void UnlesbareEintraegeBehaltenIhreTexteUndRueckenNachHinten_data();
    void UnlesbareEintraegeBehaltenIhreTexteUndRueckenNachHinten();

private:
    // One temporary folder for the whole test object, removed when the object is destroyed; slots
    // that reuse a file name remove the file first.
    QTemporaryDir Ordner;
};

void TTestBestenspeicher::initTestCase() {
    // A zone with summer time; times in UTC are read as local time of this zone.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C runtime take up the new TZ at once; without it, local conversions could
    // still use the zone read at start-up.
    tzset();
}

void TTestBestenspeicher::LesenNimmtGueltigesUndLaesstFehlendesUngueltig() {
    TBestenliste liste = LeereBestenliste();
    QVERIFY(
        LiesBestenliste(Pfad(Fixture("gemischt.ini")), liste, TRegionaleEinstellungen(Deutsch)));

    const TBestDreier& drei = liste.Fuer(3);
    // Slots are filled in file order, not sorted by moves.
    QCOMPARE(drei[0], (TBestEintrag{"Anna", Zeit(2026, 12, 14, 9, 5, 7), 7}));
    QCOMPARE(drei[1], (TBestEintrag{"Jörg €", Zeit(2025, 2, 1), 11})); // "$B" is hexadecimal
    // A missing date leaves Datum at 0; the entry is still read, but it is not valid.
    QCOMPARE(drei[2], (TBestEintrag{"Ohne Datum", 0, 9}));
    QVERIFY(!IstGueltig(drei[2]));

    // The fixture gives no 4×4 data, so every 4×4 entry stays equal to a default TBestEintrag.
    for (const TBestEintrag& e : liste.Fuer(4))
        QCOMPARE(e, TBestEintrag{});

    // Read as found, in file order: nothing is sorted, broken parts stay at their defaults.
    const TBestDreier& fuenf = liste.Fuer(5);
    // An unparsable date gives 0, unparsable moves give KeineZuege, and an empty name stays empty.
    // Each of these makes its entry invalid, while the entry's other parts are still taken.
    QCOMPARE(fuenf[0], (TBestEintrag{"Kaputtes Datum", 0, 20}));
    QCOMPARE(fuenf[1], (TBestEintrag{"Kaputte Zahl", Zeit(2024, 3, 3, 12, 0), KeineZuege}));
    QCOMPARE(fuenf[2], (TBestEintrag{"", Zeit(2025, 5, 5, 10, 10), 30}));
    for (const TBestEintrag& e : fuenf)
        QVERIFY(!IstGueltig(e));
}

// Keys absent from the file leave the list's current values alone. Only the 4×4 rank-1 name
// changes, so once that name is put back the whole list must equal what it was before the read.
void TTestBestenspeicher::LesenBehaeltBeiFehlendenSchluesselnDieAktuellenWerte() {
    TBestenliste liste = GemischteListe();
    const TBestenliste vorher = liste;
    QVERIFY(
        LiesBestenliste(Pfad(Fixture("nur_name1.ini")), liste, TRegionaleEinstellungen(Deutsch)));
    QCOMPARE(liste.Fuer(4)[0].Name, std::string("Nur ein Name"));
    QCOMPARE(liste.Fuer(4)[0].Datum, vorher.Fuer(4)[0].Datum);
    QCOMPARE(liste.Fuer(4)[0].Zuege, vorher.Fuer(4)[0].Zuege);
    liste.Fuer(4)[0].Name = vorher.Fuer(4)[0].Name;
    QCOMPARE(liste.Dreier, vorher.Dreier);
}

void TTestBestenspeicher::VorhandenIstNurEinAbschnittMitSchluessel_data() {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("vorhanden");
    QTest::newRow("nur name1 in Best4x4") << Fixture("nur_name1.ini") << true;
    QTest::newRow("nur leere Abschnitte") << Fixture("leere_abschnitte.ini") << false;
    QTest::newRow("keine Datei") << Fixture("gibt_es_nicht.ini") << false;
}

// The result is true only when some section with a key is found: empty sections and a missing file
// both give false. No case yields a valid entry, because a lone name is not one.
void TTestBestenspeicher::VorhandenIstNurEinAbschnittMitSchluessel() {
    QFETCH(QString, datei);
    QFETCH(bool, vorhanden);
    TBestenliste liste = LeereBestenliste();
    QCOMPARE(LiesBestenliste(Pfad(datei), liste, TRegionaleEinstellungen(Deutsch)), vorhanden);
    for (const TBestDreier& dreier : liste.Dreier)
        for (const TBestEintrag& e : dreier)
            QVERIFY(!IstGueltig(e));
}

void TTestBestenspeicher::SchreibenSchreibtNurGueltigeEintraegeInFesterFolge() {
    const QString pfad = Ordner.filePath(QStringLiteral("neu.ini"));
    SpeichereAlle(pfad, GemischteListe(), TRegionaleEinstellungen(Deutsch));
    // A new file starts with [Zellorin] and its two fixed keys. Then come only the sizes that have
    // a valid entry, ranks in order, each as name, date and moves. The name takes one byte per
    // character, a midnight date is written without a time, and a name with outer blanks is
    // quoted.
    QCOMPARE(LiesDatei(pfad), QByteArray("[Zellorin]\r\n"
                                         "author=Till Kastenholz\r\n"
                                         "homepage=https://www.zellorin.example/\r\n"
                                         "[Best3x3]\r\n"
                                         "name1=J\xF6rg \x80\r\n"
                                         "date1=14.12.26 09:05:07\r\n"
                                         "moves1=7\r\n"
                                         "name2=Anna\r\n"
                                         "date2=01.02.25\r\n"
                                         "moves2=11\r\n"
                                         "[Best5x5]\r\n"
                                         "name1=\"  Bert \"\r\n"
                                         "date1=03.03.24 12:00:00\r\n"
                                         "moves1=30\r\n"));
}

// Each row pairs a locale, and whether the long time format is replaced by the short one, with the
// line expected in the file.
void TTestBestenspeicher::DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("kurzeZeit");
    QTest::addColumn<double>("datum");
    QTest::addColumn<QByteArray>("zeile");
    const double mitSekunden = Zeit(2026, 12, 14, 23, 59, 58);
    // Midnight plus 999 ms: the milliseconds are dropped and the date alone is written.
    const double mitternacht = Zeit(2026, 12, 14, 0, 0, 0, 999);
    QTest::newRow("lange Zeit") << Deutsch << false << mitSekunden
                                << QByteArray("date1=14.12.26 23:59:58");
    QTest::newRow("kurze Zeit") << Deutsch << true << mitSekunden
                                << QByteArray("date1=14.12.26 23:59");
    // These rows include the line end, so a time written after the date would make the match fail.
    QTest::newRow("Mitternacht") << Deutsch << false << mitternacht
                                 << QByteArray("date1=14.12.26\r\n");
    QTest::newRow("Mitternacht, kurz")
        << Deutsch << true << mitternacht << QByteArray("date1=14.12.26\r\n");
    // The C locale's short time has seconds; the program drops them as everywhere else.
    QTest::newRow("C, lange Zeit")
        << QLocale::c() << false << mitSekunden << QByteArray("date1=14 Dec 2026 23:59:58");
    // With the short time the seconds go, and 23:59:58 is written as 23:59.
    QTest::newRow("C, kurze Zeit")
        << QLocale::c() << true << mitSekunden << QByteArray("date1=14 Dec 2026 23:59");
}

void TTestBestenspeicher::DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit() {
    QFETCH(QLocale, locale);
    QFETCH(bool, kurzeZeit);
    QFETCH(double, datum);
    QFETCH(QByteArray, zeile);
    TRegionaleEinstellungen regional(locale);
    // The rows expect the short format without seconds whenever kurzeZeit is set.
    if (kurzeZeit)
        regional.SetzeLangeZeit(regional.KurzeZeit());
    const QString pfad = Ordner.filePath(QStringLiteral("datum.ini"));
    // Removed first, so the save starts a new file in which the row's entry is rank 1 of
    // [Best4x4].
    QFile::remove(pfad);
    SchreibeBestenliste(Pfad(pfad), 4, TBestEintrag{"Anna", datum, 5}, regional);
    const QByteArray inhalt = LiesDatei(pfad);
    // Rows that end in a line break are matched as given; the others get \r\n appended, so the
    // match covers the whole line and not just its start.
    QVERIFY2(inhalt.contains(zeile + (zeile.endsWith('\n') ? "" : "\r\n")), inhalt.constData());

    // Read back: to the second or minute written, the date alone at midnight.
    TBestenliste geladen = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), geladen, regional));
    const QDateTime erwartet = AusTagZahl(datum);
    const QDateTime gelesen = AusTagZahl(geladen.Fuer(4)[0].Datum);
    QCOMPARE(gelesen.date(), erwartet.date());
    QCOMPARE(gelesen.time().hour(), erwartet.time().hour());
    QCOMPARE(gelesen.time().minute(), erwartet.time().minute());
    // The seconds read back are 0 when the written text had none. At midnight the second is 0
    // either way, since the 999 ms are gone.
    QCOMPARE(gelesen.time().second(), kurzeZeit ? 0 : erwartet.time().second());
}

// Awkward values survive a save and a read unchanged: umlaut and ß, a lone blank, =, ; and
// brackets, double quotes, and a move count one below the int32 maximum.
void TTestBestenspeicher::GespeicherteListeWirdGleichGelesen() {
    const QString pfad = Ordner.filePath(QStringLiteral("rund.ini"));
    const TRegionaleEinstellungen regional(Deutsch);
    TBestenliste liste = LeereBestenliste();
    liste.Fuer(3) = {TBestEintrag{"Ärger ß", Zeit(2025, 6, 1, 8, 30, 15), 4},
                     TBestEintrag{" ", Zeit(2025, 6, 2), 6},
                     TBestEintrag{"a=b;c [d]", Zeit(2025, 6, 3, 1, 2, 3), 9}};
    liste.Fuer(5)[0] = {"\"Zitat\"", Zeit(1999, 12, 31, 23, 59, 59), 2147483646};
    SpeichereAlle(pfad, liste, regional);
    TBestenliste geladen = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), geladen, regional));
    QCOMPARE(geladen.Dreier, liste.Dreier);
}

void TTestBestenspeicher::DatenVonWindowsBleibenBeimNaechstenEintrag() {
    // German Windows writes four-digit years; Qt's German short date has two.
    const QString pfad = Ordner.filePath(QStringLiteral("windows.ini"));
    QVERIFY(QFile::copy(Fixture("windows_deutsch.ini"), pfad));
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
    const TRegionaleEinstellungen regional(Deutsch);
    TBestenliste liste = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), liste, regional));
    // The fixture's dates have four-digit years, some with seconds and one at midnight; they read
    // to the same values as the program's own two-digit form.
    const TBestDreier vonWindows = {TBestEintrag{"Anna", Zeit(2026, 12, 14, 9, 27), 5},
                                    TBestEintrag{"Bert", Zeit(2025, 1, 3), 7},
                                    TBestEintrag{"Carla", Zeit(2026, 2, 28, 18, 3, 12), 9}};
    QCOMPARE(liste.Fuer(3), vonWindows);

    // A new result in 6 moves pushes out rank 3; the other two keep their texts from Windows,
    // only the new one is written in the user's format.
    const TBestEintrag neu{"Dora", Zeit(2026, 12, 14, 10, 0, 1), 6};
    // Dora (6 moves) ranks between Anna (5) and Bert (7), and Carla (9) drops out.
    SchreibeBestenliste(Pfad(pfad), 3, neu, regional);
    const QByteArray inhalt = LiesDatei(pfad);
    // The old entries keep their four-digit texts at their new ranks: date1 is unchanged and
    // Bert's date is now date3. Only Dora's date uses the two-digit short date.
    QVERIFY2(inhalt.contains("date1=14.12.2026 09:27:00\r\n") &&
                 inhalt.contains("date2=14.12.26 10:00:01\r\n") &&
                 inhalt.contains("date3=03.01.2025\r\n"),
             inhalt.constData());
    TBestenliste geladen = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), geladen, regional));
    QCOMPARE(geladen.Fuer(3), (TBestDreier{vonWindows[0], neu, vonWindows[1]}));
}

void TTestBestenspeicher::GespeicherteErgebnisseBleibenWortgetreu_data() {
    // A stored date, and under each locale what it reads as and how the list shows it.
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("gelesen");
    QTest::addColumn<QString>("gezeigt");
    struct TFall {
        const char* Locale;
        QDateTime Gelesen;
        const char* Gezeigt;
    };
    // Adds one row per locale for a stored date text, named after both.
    const auto zeilen = [](const char* datum, std::initializer_list<TFall> faelle) {
        for (const TFall& fall : faelle)
            QTest::addRow("%s, %s", datum, fall.Locale)
                << QString::fromLatin1(datum) << QString::fromLatin1(fall.Locale) << fall.Gelesen
                << QString::fromLatin1(fall.Gezeigt);
    };
    // A local date-time; with TZ set in initTestCase it is Berlin time.
    const auto um = [](int j, int m, int t, int h = 0, int min = 0, int s = 0) {
        return QDateTime(QDate(j, m, t), QTime(h, min, s));
    };
    const QDateTime epoche = um(1970, 1, 1);
    // At midnight the list shows the date alone; at any other time it shows hours and minutes
    // without seconds, as the rows below do.
    zeilen("01.01.1970 00:00:00", {{"de_DE", epoche, "01.01.1970"},
                                   {"en_US", epoche, "1/1/1970"},
                                   {"en_GB", epoche, "01/01/1970"},
                                   {"fr_FR", epoche, "01/01/1970"},
                                   {"C", epoche, "1 Jan 1970"}});
    const QDateTime ende = um(9999, 12, 31, 23, 59, 59);
    // The value read keeps its seconds, although the list shows only minutes.
    zeilen("31.12.9999 23:59:59", {{"de_DE", ende, "31.12.9999 23:59"},
                                   {"en_US", ende, "12/31/9999 11:59 PM"},
                                   {"en_GB", ende, "31/12/9999 23:59"},
                                   {"fr_FR", ende, "31/12/9999 23:59"},
                                   {"C", ende, "31 Dec 9999 23:59"}});
    const QDateTime neunundneunzig = um(1999, 1, 1);
    // A two-digit year reads as 1999 in every locale; de_DE and en_US show it with two digits
    // again, the others with four.
    zeilen("01.01.99", {{"de_DE", neunundneunzig, "01.01.99"},
                        {"en_US", neunundneunzig, "1/1/99"},
                        {"en_GB", neunundneunzig, "01/01/1999"},
                        {"fr_FR", neunundneunzig, "01/01/1999"},
                        {"C", neunundneunzig, "1 Jan 1999"}});
    const QDateTime februar = um(2003, 2, 1, 10);
    // The slashes are read month-first under en_US (2 January) and day-first everywhere else. This
    // is the only text whose value depends on the locale.
    zeilen("01/02/2003 10:00:00", {{"de_DE", februar, "01.02.03 10:00"},
                                   {"en_US", um(2003, 1, 2, 10), "1/2/03 10:00 AM"},
                                   {"en_GB", februar, "01/02/2003 10:00"},
                                   {"fr_FR", februar, "01/02/2003 10:00"},
                                   {"C", februar, "1 Feb 2003 10:00"}});
    const QDateTime utc = um(2026, 12, 14, 10, 27, 5);
    // A text ending in Z is UTC and reads as Berlin time, one hour later in December: 09:27:05
    // becomes 10:27:05.
    zeilen("2026-12-14T09:27:05Z", {{"de_DE", utc, "14.12.26 10:27"},
                                    {"en_US", utc, "12/14/26 10:27 AM"},
                                    {"en_GB", utc, "14/12/2026 10:27"},
                                    {"fr_FR", utc, "14/12/2026 10:27"},
                                    {"C", utc, "14 Dec 2026 10:27"}});
    const QDateTime abend = um(2026, 12, 14, 21, 27);
    // Two blanks between date and time are accepted, and seconds missing from the text read as 0.
    zeilen("14.12.2026  21:27", {{"de_DE", abend, "14.12.26 21:27"},
                                 {"en_US", abend, "12/14/26 9:27 PM"},
                                 {"en_GB", abend, "14/12/2026 21:27"},
                                 {"fr_FR", abend, "14/12/2026 21:27"},
                                 {"C", abend, "14 Dec 2026 21:27"}});
}

void TTestBestenspeicher::GespeicherteErgebnisseBleibenWortgetreu() {
    QFETCH(QString, datum);
    QFETCH(QString, locale);
    QFETCH(QDateTime, gelesen);
    QFETCH(QString, gezeigt);
    const TRegionaleEinstellungen regional{QLocale(locale)};
    const QString pfad = Ordner.filePath(QStringLiteral("wortgetreu.ini"));
    // The file holds an old result with the row's date text and moves written as 007, and a second
    // result with a slash date and 0x9 moves. Both texts must outlive the saves below.
    QVERIFY(SchreibeDatei(pfad, "[Best3x3]\r\nname1=Alt\r\ndate1=" + datum.toLatin1() +
                                    "\r\nmoves1=007\r\n"
                                    "name2=Zweit\r\ndate2=01/02/2003\r\nmoves2=0x9\r\n"));
    TBestenliste liste = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), liste, regional));
    const TBestEintrag alt = liste.Fuer(3)[0];
    QCOMPARE(AusTagZahl(alt.Datum), gelesen);
    // 007 reads as 7.
    QCOMPARE(alt.Zuege, 7);
    // The list shows dates in the short time format, so a copy with the long format replaced gives
    // the text the list displays.
    TRegionaleEinstellungen inDerListe = regional;
    inDerListe.SetzeLangeZeit(inDerListe.KurzeZeit());
    QCOMPARE(inDerListe.DatumZeitText(alt.Datum), gezeigt);

    // A win pushes both stored results down, and after a restart another win pushes the first
    // one further: at every rank they are written with the texts they had.
    const QByteArray altZeilen = "name%1=Alt\r\ndate%1=" + datum.toLatin1() + "\r\nmoves%1=007\r\n";
    // The first win, with 5 moves, pushes Alt (7) to rank 2 and Zweit (9) to rank 3. The second,
    // with 4 moves and after reading the file again, pushes Alt to rank 3 and Zweit out.
    for (const int zuege : {5, 4}) {
        SchreibeBestenliste(Pfad(pfad), 3, TBestEintrag{"Neu", JetztAlsTagZahl(), zuege}, regional);
        const QByteArray inhalt = LiesDatei(pfad);
        const int rang = zuege == 5 ? 2 : 3;
        QVERIFY2(inhalt.contains(QString::fromLatin1(altZeilen).arg(rang).toLatin1()),
                 inhalt.constData());
        // Zweit is still in the list only after the first win.
        if (zuege == 5)
            QVERIFY2(inhalt.contains("name3=Zweit\r\ndate3=01/02/2003\r\nmoves3=0x9\r\n"),
                     inhalt.constData());

        liste = LeereBestenliste();
        QVERIFY(LiesBestenliste(Pfad(pfad), liste, regional));
        const TBestEintrag& wieder = liste.Fuer(3)[static_cast<std::size_t>(rang - 1)];
        // The entry read back equals the one first read and shows the same text, so moving down
        // did not reformat its date or moves.
        QCOMPARE(wieder, alt);
        QCOMPARE(inDerListe.DatumZeitText(wieder.Datum), gezeigt);
    }
}

void TTestBestenspeicher::UnicodeDateiAusDemEditorBleibtUnicode() {
    // Saved by Windows Notepad as "Unicode": UTF-16 LE with its byte order mark.
    const QString text = QStringLiteral("[Best3x3]\r\nname1=Jürgen Ω\r\ndate1=14.12.2026 "
                                        "09:27:00\r\nmoves1=8\r\n");
    // Puts the byte order mark in front of the string's UTF-16 code units, copied as raw bytes in
    // the machine's byte order.
    const auto utf16 = [](const QString& t) {
        return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
    const QString pfad = Ordner.filePath(QStringLiteral("unicode.ini"));
    QVERIFY(SchreibeDatei(pfad, utf16(text)));
    const TRegionaleEinstellungen regional(Deutsch);
    TBestenliste liste = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), liste, regional));
    // Read from UTF-16, with the four-digit year and seconds of the editor's text.
    QCOMPARE(liste.Fuer(3)[0], (TBestEintrag{"Jürgen Ω", Zeit(2026, 12, 14, 9, 27), 8}));

    SchreibeBestenliste(Pfad(pfad), 3, TBestEintrag{"Zoë", Zeit(2026, 12, 15, 10, 0, 1), 6},
                        regional);
    // The save keeps UTF-16 with its mark: Zoë takes rank 1, Jürgen Ω keeps its text at rank 2,
    // and [Zellorin] with its keys is added after the existing section instead of before it.
    QCOMPARE(LiesDatei(pfad),
             utf16(QStringLiteral("[Best3x3]\r\nname1=Zoë\r\ndate1=15.12.26 10:00:01\r\n"
                                  "moves1=6\r\nname2=Jürgen Ω\r\ndate2=14.12.2026 09:27:00\r\n"
                                  "moves2=8\r\n[Zellorin]\r\nauthor=Till Kastenholz\r\n"
                                  "homepage=https://www.zellorin.example/\r\n")));
}

void TTestBestenspeicher::NamenKommenNachDemNeustartGenauSoZurueck_data() {
    // A name as typed into the name dialog (characters of Windows-1252 only), saved into a new
    // file, into the settings the program wrote at exit, and into a file Notepad saved as UTF-8.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("vorher");
    // Settings only, with no highscore section.
    const QByteArray einstellungen = "[Zellorin]\r\nauthor=Till Kastenholz\r\nboard=4\r\n";
    // The ą is not in Windows-1252, so this file must keep reading as UTF-8 after the save, and
    // its entry must stay readable.
    const QByteArray editor = "[Best4x4]\r\nname1=Dąbrowski\r\ndate1=01.02.25\r\nmoves1=9\r\n";
    // Characters that Windows-1252 has but Latin-1 does not (– … ™ €) are mixed with characters
    // both have (ä ö ü ß é ë ° ² « »).
    for (const char* name : {"Heiß–Kalt", "Strauß–Müller", "GRÜ–N", "MÖ…X", "Groß™", "Maß°", "Fuß²",
                             "JOSÉ–MARIA", "Jürgen", "Zoë", "€uro «Max»", "ÄÖÜäöüß"}) {
        // Each name gets three rows, one for each starting file.
        QTest::addRow("%s, neue Datei", name) << QString::fromUtf8(name) << QByteArray();
        QTest::addRow("%s, Einstellungen", name) << QString::fromUtf8(name) << einstellungen;
        QTest::addRow("%s, UTF-8 aus dem Editor", name) << QString::fromUtf8(name) << editor;
    }
}

void TTestBestenspeicher::NamenKommenNachDemNeustartGenauSoZurueck() {
    QFETCH(QString, name);
    QFETCH(QByteArray, vorher);
    const QString pfad = Ordner.filePath(QStringLiteral("namen.ini"));
    // Removed so that the rows for a new file really start without one.
    QFile::remove(pfad);
    if (!vorher.isEmpty())
        QVERIFY(SchreibeDatei(pfad, vorher));
    const TRegionaleEinstellungen regional(Deutsch);
    const TBestEintrag eintrag{name.toStdString(), Zeit(2026, 12, 15, 0, 42), 7};
    SchreibeBestenliste(Pfad(pfad), 3, eintrag, regional);
    TBestenliste liste = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), liste, regional));
    QCOMPARE(QString::fromStdString(liste.Fuer(3)[0].Name), name);
    // Only the editor's file has a [Best4x4] entry to keep.
    if (!vorher.isEmpty() && vorher.startsWith("[Best4x4]"))
        QCOMPARE(liste.Fuer(4)[0].Name, std::string("Dąbrowski"));
    // The next save reads the file in the same encoding and keeps the name.
    SchreibeBestenliste(Pfad(pfad), 3, TBestEintrag{"Zweit", Zeit(2026, 12, 15, 1, 0), 8},
                        regional);
    // A fresh list, so the check sees only what the second save left. There Zweit (8 moves) ranks
    // after the name's 7, so the name stays at rank 1.
    liste = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), liste, regional));
    QCOMPARE(QString::fromStdString(liste.Fuer(3)[0].Name), name);
}

void TTestBestenspeicher::LoeschenEntferntNurVorhandeneAbschnitte() {
    const QString pfad = Ordner.filePath(QStringLiteral("loeschen.ini"));
    QVERIFY(QFile::copy(Fixture("loeschen.ini"), pfad));
    // Made writable for the owner, so the erase can replace the file whatever rights the copy got.
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
    LoescheBestenliste(Pfad(pfad));
    // Erasing must turn the fixture into the expected file byte for byte.
    QCOMPARE(LiesDatei(pfad), LiesDatei(Fixture("geloescht.ini")));
}

void TTestBestenspeicher::LoeschenOhneVorhandeneAbschnitteSchreibtNichts() {
    // Nothing to erase: the file is not touched, so even a write-protected one is no failure.
    const QString pfad = Ordner.filePath(QStringLiteral("nichts.ini"));
    QVERIFY(QFile::copy(Fixture("leere_abschnitte.ini"), pfad));
    // Read-only: any write would fail and throw, so an unchanged file and no exception show that
    // nothing was written.
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner));
    LoescheBestenliste(Pfad(pfad));
    QCOMPARE(LiesDatei(pfad), LiesDatei(Fixture("leere_abschnitte.ini")));
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
}

void TTestBestenspeicher::NachLoeschenUndEinemSiegBleibtNurDessenAbschnitt() {
    const QString pfad = Ordner.filePath(QStringLiteral("frisch.ini"));
    QFile::remove(pfad);
    const TRegionaleEinstellungen regional(Deutsch);
    // A settings file as the program writes it; the first highscore save adds [Zellorin]'s fixed
    // keys after board.
    QVERIFY(SchreibeDatei(pfad, "[Zellorin]\r\nboard=5\r\n"));
    SpeichereAlle(pfad, GemischteListe(), regional);

    // Erasing removes the Best sections filled by SpeichereAlle but leaves [Zellorin] and all its
    // keys.
    LoescheBestenliste(Pfad(pfad));
    SchreibeBestenliste(Pfad(pfad), 5, TBestEintrag{"Carla", Zeit(2026, 1, 2, 3, 4, 5), 12},
                        regional);
    // Only the new [Best5x5] section is left, with Carla at rank 1 and her seconds kept.
    QCOMPARE(LiesDatei(pfad), QByteArray("[Zellorin]\r\n"
                                         "board=5\r\n"
                                         "author=Till Kastenholz\r\n"
                                         "homepage=https://www.zellorin.example/\r\n"
                                         "[Best5x5]\r\n"
                                         "name1=Carla\r\n"
                                         "date1=02.01.26 03:04:05\r\n"
                                         "moves1=12\r\n"));
}

// Builds main for the test class without a GUI application. The slots defined below were declared
// in the class, so their definitions may follow. The .moc include is needed because Q_OBJECT is
// used in a .cpp file.
QTEST_GUILESS_MAIN(TTestBestenspeicher)
#include "test_bestenspeicher.moc"

void TTestBestenspeicher::UnlesbareEintraegeBehaltenIhreTexteUndRueckenNachHinten_data() {
    // [Best3x3] before a win in 40 moves by "Neu" and after it ("NEU" stands for the new
    // result's three keys); an entry that cannot be read keeps the texts of its own keys and
    // ranks after the readable ones, a key it lacks stays absent at its new rank. Keys keep
    // their lines; a key new to the section goes after its last one.
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    // A weekday is no date, so Alice is unreadable and ranks after Bob; Neu (40) takes rank 1.
    QTest::newRow("Wochentag als Datum")
        << QByteArray("name1=Alice\r\ndate1=Montag\r\nmoves1=50\r\n"
                      "name2=Bob\r\ndate2=01.02.25\r\nmoves2=60\r\n")
        << QByteArray("NEU"
                      "name2=Bob\r\ndate2=01.02.25\r\nmoves2=60\r\n"
                      "name3=Alice\r\ndate3=Montag\r\nmoves3=50\r\n");
    // 1e3 and a count beyond int32 are no move counts, so Exp and Gross are unreadable. Min (45)
    // follows Neu, Exp keeps its text at rank 3, and Gross, the later unreadable entry, drops out.
    QTest::newRow("Zuege 1e3 und 99999999999")
        << QByteArray("name1=Exp\r\ndate1=01.02.25\r\nmoves1=1e3\r\n"
                      "name2=Gross\r\ndate2=01.02.25\r\nmoves2=99999999999\r\n"
                      "name3=Min\r\ndate3=01.02.25\r\nmoves3=45\r\n")
        << QByteArray("NEU"
                      "name2=Min\r\ndate2=01.02.25\r\nmoves2=45\r\n"
                      "name3=Exp\r\ndate3=01.02.25\r\nmoves3=1e3\r\n");
    // -1 and 0 are unreadable too; a valid 0 would have ranked ahead of Neu. Fuenfzig moves up
    // behind Neu, and Minus, the first unreadable entry, takes rank 3.
    QTest::newRow("Zuege -1 und 0")
        << QByteArray("name1=Minus\r\ndate1=01.02.25\r\nmoves1=-1\r\n"
                      "name2=Null\r\ndate2=01.02.25\r\nmoves2=0\r\n"
                      "name3=Fuenfzig\r\ndate3=01.02.25\r\nmoves3=50\r\n")
        << QByteArray("NEU"
                      "name2=Fuenfzig\r\ndate2=01.02.25\r\nmoves2=50\r\n"
                      "name3=Minus\r\ndate3=01.02.25\r\nmoves3=-1\r\n");
    // An entry with only a name is unreadable. It moves to rank 2 with just its name2 key; no date
    // or moves are added.
    QTest::newRow("nur ein Name auf Rang 3") << QByteArray("name3=Nur Name\r\n")
                                             << QByteArray("NEU"
                                                           "name2=Nur Name\r\n");
    // Rank 1 is free, so Neu's three keys are new and come at the end. Zoe (70) moves to rank 2
    // ahead of the nameless entry, which keeps its texts at rank 3.
    QTest::newRow("leerer Name, Rang 1 frei")
        << QByteArray("name2=\r\ndate2=01.02.25\r\nmoves2=30\r\n"
                      "name3=Zoe\r\ndate3=01.02.25\r\nmoves3=70\r\n")
        << QByteArray("name2=Zoe\r\ndate2=01.02.25\r\nmoves2=70\r\n"
                      "name3=\r\ndate3=01.02.25\r\nmoves3=30\r\nNEU");
}

void TTestBestenspeicher::UnlesbareEintraegeBehaltenIhreTexteUndRueckenNachHinten() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    // The section nobody played keeps its bytes, its unreadable entry among them.
    const QByteArray fuenf = "[Best5x5]\r\nname1=Exp\r\ndate1=01.02.25\r\nmoves1=1e3\r\n"
                             "name2=Min\r\ndate2=01.02.25\r\nmoves2=9\r\n";
    const QString pfad = Ordner.filePath(QStringLiteral("unlesbar.ini"));
    QVERIFY(SchreibeDatei(pfad, "[Best3x3]\r\n" + vorher + fuenf));
    const TRegionaleEinstellungen regional(Deutsch);
    const TBestEintrag neu{"Neu", Zeit(2026, 12, 14, 9, 27), 40};
    // The returned list is the list as saved; the later checks compare it with a fresh read.
    const TBestenliste liste = SchreibeBestenliste(Pfad(pfad), 3, neu, regional);
    // The placeholder becomes Neu's three lines, with its date in the text the German settings
    // give, so the rows do not fix a date format.
    nachher.replace("NEU", "name1=Neu\r\ndate1=" + regional.DatumZeitText(neu.Datum).toLatin1() +
                               "\r\nmoves1=40\r\n");
    const QByteArray inhalt = LiesDatei(pfad);
    // startsWith is used because [Zellorin] with its keys follows; [Best5x5] must be unchanged
    // byte for byte.
    QVERIFY2(inhalt.startsWith("[Best3x3]\r\n" + nachher + fuenf + "[Zellorin]\r\n"),
             inhalt.constData());
    QCOMPARE(liste.Fuer(3)[0], neu);
    // Read again, the list shows what the file holds; nothing lost, nothing twice.
    TBestenliste geladen = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), geladen, regional));
    // Neu is rank 1 both in the returned list and in the file.
    QCOMPARE(geladen.Fuer(3)[0], neu);
    // Matching names at each rank show that the save's list and the file agree on which entry
    // holds each rank.
    for (std::size_t rang = 0; rang < 3; ++rang)
        QCOMPARE(geladen.Fuer(3)[rang].Name, liste.Fuer(3)[rang].Name);
}
