// tests/storage/test_bestenspeicher.cpp – loading, saving and erasing highscores in the file.
#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "tests/testhilfe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QLocale Deutsch(QLocale::German, QLocale::Germany);

QString Fixture(const char* name) {
    return QStringLiteral(ZELLORIN_FIXTURES "/best/") + QLatin1String(name);
}

double Zeit(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0,
            int ms = 0) {
    return AlsTagZahl(QDateTime(QDate(jahr, monat, tag), QTime(stunde, minute, sekunde, ms)));
}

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
    liste.Fuer(3)[1] = {"Kein Datum", 0, 8};
    liste.Fuer(3)[2] = {"Anna", Zeit(2025, 2, 1), 11};
    liste.Fuer(4)[0] = {"", Zeit(2025, 2, 1), 3};
    liste.Fuer(5)[1] = {"  Bert ", Zeit(2024, 3, 3, 12, 0, 0, 500), 30};
    liste.Fuer(5)[2] = {"Keine Zuege", Zeit(2024, 3, 3), KeineZuege};
    return liste;
}

} // namespace

class TTestBestenspeicher : public QObject {
    Q_OBJECT

private slots:
    void LesenNimmtGueltigesUndLaesstFehlendesUngueltig();
    void LesenBehaeltBeiFehlendenSchluesselnDieAktuellenWerte();
    void VorhandenIstNurEinAbschnittMitSchluessel_data();
    void VorhandenIstNurEinAbschnittMitSchluessel();
    void SchreibenSchreibtNurGueltigeEintraegeInFesterFolge();
    void SchreibenLaesstSchluesselUebersprungenerEintraegeStehen();
    void DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit_data();
    void DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit();
    void GespeicherteListeWirdGleichGelesen();
    void DatenVonWindowsBleibenBeimNaechstenEintrag();
    void LoeschenEntferntNurVorhandeneAbschnitte();
    void LoeschenOhneVorhandeneAbschnitteSchreibtNichts();
    void NachLoeschenUndEinemSiegBleibtNurDessenAbschnitt();

private:
    QTemporaryDir Ordner;
};

void TTestBestenspeicher::LesenNimmtGueltigesUndLaesstFehlendesUngueltig() {
    TBestenliste liste = LeereBestenliste();
    QVERIFY(
        LiesBestenliste(Pfad(Fixture("gemischt.ini")), liste, TRegionaleEinstellungen(Deutsch)));

    const TBestDreier& drei = liste.Fuer(3);
    QCOMPARE(drei[0], (TBestEintrag{"Anna", Zeit(2026, 12, 14, 9, 5, 7), 7}));
    QCOMPARE(drei[1], (TBestEintrag{"Jörg €", Zeit(2025, 2, 1), 11})); // "$B" is hexadecimal
    QCOMPARE(drei[2], (TBestEintrag{"Ohne Datum", 0, 9}));
    QVERIFY(!IstGueltig(drei[2]));

    for (const TBestEintrag& e : liste.Fuer(4))
        QCOMPARE(e, TBestEintrag{});

    // Read as found, in file order: nothing is sorted, broken parts stay at their defaults.
    const TBestDreier& fuenf = liste.Fuer(5);
    QCOMPARE(fuenf[0], (TBestEintrag{"Kaputtes Datum", 0, 20}));
    QCOMPARE(fuenf[1], (TBestEintrag{"Kaputte Zahl", Zeit(2024, 3, 3, 12, 0), KeineZuege}));
    QCOMPARE(fuenf[2], (TBestEintrag{"", Zeit(2025, 5, 5, 10, 10), 30}));
    for (const TBestEintrag& e : fuenf)
        QVERIFY(!IstGueltig(e));
}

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
    SchreibeBestenliste(Pfad(pfad), GemischteListe(), TRegionaleEinstellungen(Deutsch));
    QCOMPARE(LiesDatei(pfad), QByteArray("[Zellorin]\r\n"
                                         "author=Till Kastenholz\r\n"
                                         "homepage=https://www.zellorin.example/\r\n"
                                         "[Best3x3]\r\n"
                                         "name1=J\xF6rg \x80\r\n"
                                         "date1=14.12.26 09:05:07\r\n"
                                         "moves1=7\r\n"
                                         "name3=Anna\r\n"
                                         "date3=01.02.25\r\n"
                                         "moves3=11\r\n"
                                         "[Best5x5]\r\n"
                                         "name2=\"  Bert \"\r\n"
                                         "date2=03.03.24 12:00:00\r\n"
                                         "moves2=30\r\n"));
}

void TTestBestenspeicher::SchreibenLaesstSchluesselUebersprungenerEintraegeStehen() {
    const QString pfad = Ordner.filePath(QStringLiteral("alt.ini"));
    QVERIFY(QFile::copy(Fixture("alt.ini"), pfad));
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
    SchreibeBestenliste(Pfad(pfad), GemischteListe(), TRegionaleEinstellungen(Deutsch));
    QCOMPARE(LiesDatei(pfad), LiesDatei(Fixture("alt_gespeichert.ini")));
}

void TTestBestenspeicher::DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("kurzeZeit");
    QTest::addColumn<double>("datum");
    QTest::addColumn<QByteArray>("zeile");
    const double mitSekunden = Zeit(2026, 12, 14, 23, 59, 58);
    const double mitternacht = Zeit(2026, 12, 14, 0, 0, 0, 999);
    QTest::newRow("lange Zeit") << Deutsch << false << mitSekunden
                                << QByteArray("date1=14.12.26 23:59:58");
    QTest::newRow("kurze Zeit") << Deutsch << true << mitSekunden
                                << QByteArray("date1=14.12.26 23:59");
    QTest::newRow("Mitternacht") << Deutsch << false << mitternacht
                                 << QByteArray("date1=14.12.26\r\n");
    QTest::newRow("Mitternacht, kurz")
        << Deutsch << true << mitternacht << QByteArray("date1=14.12.26\r\n");
    // The C locale's short time has seconds; the program drops them as everywhere else.
    QTest::newRow("C, lange Zeit")
        << QLocale::c() << false << mitSekunden << QByteArray("date1=14 Dec 2026 23:59:58");
    QTest::newRow("C, kurze Zeit")
        << QLocale::c() << true << mitSekunden << QByteArray("date1=14 Dec 2026 23:59");
}

void TTestBestenspeicher::DatumOhneSekundenNachUmstellungUndMitternachtOhneZeit() {
    QFETCH(QLocale, locale);
    QFETCH(bool, kurzeZeit);
    QFETCH(double, datum);
    QFETCH(QByteArray, zeile);
    TRegionaleEinstellungen regional(locale);
    if (kurzeZeit)
        regional.SetzeLangeZeit(regional.KurzeZeit());
    TBestenliste liste = LeereBestenliste();
    liste.Fuer(4)[0] = {"Anna", datum, 5};
    const QString pfad = Ordner.filePath(QStringLiteral("datum.ini"));
    QFile::remove(pfad);
    SchreibeBestenliste(Pfad(pfad), liste, regional);
    const QByteArray inhalt = LiesDatei(pfad);
    QVERIFY2(inhalt.contains(zeile + (zeile.endsWith('\n') ? "" : "\r\n")), inhalt.constData());

    // Read back: to the second or minute written, the date alone at midnight.
    TBestenliste geladen = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), geladen, regional));
    const QDateTime erwartet = AusTagZahl(datum);
    const QDateTime gelesen = AusTagZahl(geladen.Fuer(4)[0].Datum);
    QCOMPARE(gelesen.date(), erwartet.date());
    QCOMPARE(gelesen.time().hour(), erwartet.time().hour());
    QCOMPARE(gelesen.time().minute(), erwartet.time().minute());
    QCOMPARE(gelesen.time().second(), kurzeZeit ? 0 : erwartet.time().second());
}

void TTestBestenspeicher::GespeicherteListeWirdGleichGelesen() {
    const QString pfad = Ordner.filePath(QStringLiteral("rund.ini"));
    const TRegionaleEinstellungen regional(Deutsch);
    TBestenliste liste = LeereBestenliste();
    liste.Fuer(3) = {TBestEintrag{"Ärger ß", Zeit(2025, 6, 1, 8, 30, 15), 4},
                     TBestEintrag{" ", Zeit(2025, 6, 2), 6},
                     TBestEintrag{"a=b;c [d]", Zeit(2025, 6, 3, 1, 2, 3), 9}};
    liste.Fuer(5)[0] = {"\"Zitat\"", Zeit(1999, 12, 31, 23, 59, 59), 2147483646};
    SchreibeBestenliste(Pfad(pfad), liste, regional);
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
    const TBestDreier vonWindows = {TBestEintrag{"Anna", Zeit(2026, 12, 14, 9, 27), 5},
                                    TBestEintrag{"Bert", Zeit(2025, 1, 3), 7},
                                    TBestEintrag{"Carla", Zeit(2026, 2, 28, 18, 3, 12), 9}};
    QCOMPARE(liste.Fuer(3), vonWindows);

    // A new result in 6 moves pushes out rank 3; the other two are written in the user's format.
    const TBestEintrag neu{"Dora", Zeit(2026, 12, 14, 10, 0, 1), 6};
    SortiereDreier(liste.Fuer(3));
    FuegeEin(liste.Fuer(3), neu);
    SchreibeBestenliste(Pfad(pfad), liste, regional);
    const QByteArray inhalt = LiesDatei(pfad);
    QVERIFY2(inhalt.contains("date1=14.12.26 09:27:00\r\n") &&
                 inhalt.contains("date3=03.01.25\r\n"),
             inhalt.constData());
    TBestenliste geladen = LeereBestenliste();
    QVERIFY(LiesBestenliste(Pfad(pfad), geladen, regional));
    QCOMPARE(geladen.Fuer(3), (TBestDreier{vonWindows[0], neu, vonWindows[1]}));
}

void TTestBestenspeicher::LoeschenEntferntNurVorhandeneAbschnitte() {
    const QString pfad = Ordner.filePath(QStringLiteral("loeschen.ini"));
    QVERIFY(QFile::copy(Fixture("loeschen.ini"), pfad));
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
    LoescheBestenliste(Pfad(pfad));
    QCOMPARE(LiesDatei(pfad), LiesDatei(Fixture("geloescht.ini")));
}

void TTestBestenspeicher::LoeschenOhneVorhandeneAbschnitteSchreibtNichts() {
    // Nothing to erase: the file is not touched, so even a write-protected one is no failure.
    const QString pfad = Ordner.filePath(QStringLiteral("nichts.ini"));
    QVERIFY(QFile::copy(Fixture("leere_abschnitte.ini"), pfad));
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner));
    LoescheBestenliste(Pfad(pfad));
    QCOMPARE(LiesDatei(pfad), LiesDatei(Fixture("leere_abschnitte.ini")));
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
}

void TTestBestenspeicher::NachLoeschenUndEinemSiegBleibtNurDessenAbschnitt() {
    const QString pfad = Ordner.filePath(QStringLiteral("frisch.ini"));
    QFile::remove(pfad);
    const TRegionaleEinstellungen regional(Deutsch);
    QVERIFY(SchreibeDatei(pfad, "[Zellorin]\r\nboard=5\r\n"));
    TBestenliste liste = GemischteListe();
    SchreibeBestenliste(Pfad(pfad), liste, regional);

    LoescheBestenliste(Pfad(pfad));
    LeereListe(liste);
    FuegeEin(liste.Fuer(5), TBestEintrag{"Carla", Zeit(2026, 1, 2, 3, 4, 5), 12});
    SchreibeBestenliste(Pfad(pfad), liste, regional);
    QCOMPARE(LiesDatei(pfad), QByteArray("[Zellorin]\r\n"
                                         "board=5\r\n"
                                         "author=Till Kastenholz\r\n"
                                         "homepage=https://www.zellorin.example/\r\n"
                                         "[Best5x5]\r\n"
                                         "name1=Carla\r\n"
                                         "date1=02.01.26 03:04:05\r\n"
                                         "moves1=12\r\n"));
}

QTEST_GUILESS_MAIN(TTestBestenspeicher)
#include "test_bestenspeicher.moc"
