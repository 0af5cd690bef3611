// tests/storage/test_regional.cpp – day counts and date-time texts under several regional settings.
#include "storage/regional.h"
#include "storage/werte.h"
#include "tests/testhilfe.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <ctime>
#include <random>
#include <vector>

namespace {

// Builds a day count from separate date and time parts through AlsTagZahl; the omitted parts
// default to zero, so Tage(2026, 12, 14) is midnight at the start of that day.
double Tage(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0) {
    return AlsTagZahl(QDate(jahr, monat, tag), QTime(stunde, minute, sekunde));
}

// The locales of the reading tables, in the order of their columns, and what a text reads as
// under each (invalid: not read at all).
const char* const Leser[] = {"de_DE", "en_US", "en_GB", "fr_FR", "C"};
using TErwartet = std::array<QDateTime, 5>;

// Builds a QDateTime from its parts for the table rows; with no time spec given, Qt takes it as
// local time, which is the zone set in initTestCase.
QDateTime Um(int j, int m, int t, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, min, s, ms));
}

// Adds one reading row: the text and its five expected results, which must be in the column order
// of Leser, so index 1 is always the en_US reader.
void Lesezeile(const char* fall, const QString& text, const TErwartet& erwartet) {
    QTest::newRow(fall) << text << erwartet;
}

// Reads `text` under each locale of Leser and compares with the row.
void PruefeLesezeile(const QString& text, const TErwartet& erwartet) {
    // gelesen starts at -1 so that a failed read can be seen to leave the output untouched; the
    // comparison below demands exactly -1 whenever the expected value is invalid.
    for (std::size_t i = 0; i < std::size(Leser); ++i) {
        const TRegionaleEinstellungen regional{QLocale(QString::fromLatin1(Leser[i]))};
        double gelesen = -1;
        // The locale name is the failure message, so a failing row shows which column of the table
        // disagreed.
        QVERIFY2(regional.LiesDatumZeit(text, gelesen) == erwartet[i].isValid(), Leser[i]);
        QCOMPARE(gelesen, erwartet[i].isValid() ? AlsTagZahl(erwartet[i]) : -1.0);
    }
}

} // namespace

// QtTest can only store a column type that is known to the meta-type system, so
// std::array<QDateTime, 5> must be declared before addColumn<TErwartet> is used.
Q_DECLARE_METATYPE(TErwartet)

class TTestRegional : public QObject {
    Q_OBJECT

private slots:
    // Each slot runs as one test; a slot ending in _data fills the table that its namesake then
    // reads row by row with QFETCH.
    void initTestCase();
    void TagZahlenWieImKern_data();
    void TagZahlenWieImKern();
    void TagZahlenSindAufDieMillisekundeUmkehrbar();
    void UngueltigeTagZahlenGebenKeinDatum();
    void JetztLiegtZwischenVorherUndNachher();
    void ZeitzoneFaelltAusDemLangenFormat_data();
    void ZeitzoneFaelltAusDemLangenFormat();
    void SekundenFallenAusDemFormat_data();
    void SekundenFallenAusDemFormat();
    void FormateKommenAusDemLocale_data();
    void FormateKommenAusDemLocale();
    void TextOhneUhrzeitUmMitternacht_data();
    void TextOhneUhrzeitUmMitternacht();
    void JahrAusserhalbDesFenstersMitVierStellen_data();
    void JahrAusserhalbDesFenstersMitVierStellen();
    void DatumZeitUeberlebtDenWegAlsText_data();
    void DatumZeitUeberlebtDenWegAlsText();
    void DatumZeitUeberlebtDieDateiInJedemLocale();
    void NachSetzeLangeZeitOhneSekunden();
    void LesenNimmtAuchKurzeZeitUndDatumAllein_data();
    void LesenNimmtAuchKurzeZeitUndDatumAllein();
    void ZweistelligeJahreLiegenImFenster_data();
    void ZweistelligeJahreLiegenImFenster();
    void UhrzeitInDerSommerzeitLueckeWirdGelesen();
    void FremdeFormateWerdenGelesen_data();
    void FremdeFormateWerdenGelesen();
    void TagUndMonatNachEinerRegel_data();
    void TagUndMonatNachEinerRegel();
    void WasDasProgrammUnterAnderemLocaleSchreibtWirdGelesen();
    void WasJedesLocaleSchreibtLiestJedesAndere();
};

void TTestRegional::initTestCase() {
    // A zone with summer time, so that gaps and doubled hours are around.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library pick up the new TZ; the expected local times of the summer-time
    // rows and the ISO rows with a zone or offset depend on it.
    tzset();
}

// Day zero is 30.12.1899 at midnight. Whole days count from there, and the time is the fraction of
// a day: 31.12.1899 12:00 is 1 + 0.5 = 1.5. Before day zero the fraction is added in the negative
// direction, so 29.12.1899 06:00 is day -1 with 0.25 and gives -1.25. The count follows the wall
// clock, not elapsed hours, so noon on the 23-hour day of 31.3.2024 still ends in .5.
void TTestRegional::TagZahlenWieImKern_data() {
    QTest::addColumn<QDateTime>("zeit");
    QTest::addColumn<double>("tage");

    QTest::newRow("Nullpunkt") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("Mittag am Tag danach") << QDateTime(QDate(1899, 12, 31), QTime(12, 0)) << 1.5;
    QTest::newRow("vor dem Nullpunkt zaehlt die Uhrzeit vorwaerts")
        << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    QTest::newRow("1.1.1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("1.1.2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << 36526.0;
    QTest::newRow("Tag der Sommerzeit") << QDateTime(QDate(2024, 3, 31), QTime(12, 0)) << 45382.5;
    QTest::newRow("Tag der Winterzeit") << QDateTime(QDate(2024, 10, 27), QTime(18, 0)) << 45592.75;
    QTest::newRow("31.12.9999") << QDateTime(QDate(9999, 12, 31), QTime(0, 0)) << 2958465.0;
    QTest::newRow("1.1.1") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << -693593.0;
}

void TTestRegional::TagZahlenWieImKern() {
    QFETCH(QDateTime, zeit);
    QFETCH(double, tage);
    // Both directions are checked, so each row also shows that the conversion back gives the same
    // local date and time.
    QCOMPARE(AlsTagZahl(zeit), tage);
    QCOMPARE(AusTagZahl(tage), zeit);
}

void TTestRegional::TagZahlenSindAufDieMillisekundeUmkehrbar() {
    // The seed is printed so that a failing run can be repeated with the same random values.
    const auto seed = std::random_device{}();
    qInfo("Seed: %u", seed);
    std::mt19937 zufall(seed);
    // The Julian day range covers every date from 1.1.1 to 31.12.9999; together with every
    // millisecond of a day (0 to 86399999), this tests the whole valid range.
    std::uniform_int_distribution<qint64> tag(QDate(1, 1, 1).toJulianDay(),
                                              QDate(9999, 12, 31).toJulianDay());
    std::uniform_int_distribution<int> ms(0, 86399999);
    for (int i = 0; i < 20000; ++i) {
        const QDate d = QDate::fromJulianDay(tag(zufall));
        const QTime t = QTime::fromMSecsSinceStartOfDay(ms(zufall));
        QDate d2;
        QTime t2;
        // ZerlegeTagZahl must report success and give back exactly the date and the millisecond
        // time, so no rounding of the double may move a value by even one millisecond.
        QVERIFY(ZerlegeTagZahl(AlsTagZahl(d, t), d2, t2));
        QCOMPARE(d2, d);
        QCOMPARE(t2, t);
    }
    // The last millisecond of a day does not spill into the next.
    QDate d;
    QTime t;
    QVERIFY(ZerlegeTagZahl(AlsTagZahl(QDate(2026, 12, 14), QTime(23, 59, 59, 999)), d, t));
    QCOMPARE(QDateTime(d, t), QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999)));
    // A value a hair below midnight rounds up to the next day.
    QVERIFY(ZerlegeTagZahl(46370.9999999999, d, t));
    QCOMPARE(QDateTime(d, t), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
}

void TTestRegional::UngueltigeTagZahlenGebenKeinDatum() {
    const TRegionaleEinstellungen regional{QLocale(QStringLiteral("de_DE"))};
    // The values cover NaN, both infinities, values far out of range, and one day past each end:
    // 2958466 is the day after 31.12.9999, and -693594 is the day before 1.1.1. Each must give an
    // invalid QDateTime and an empty text.
    for (const double wert : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e9, -1e9, 2958466.0, -693594.0}) {
        QVERIFY(!AusTagZahl(wert).isValid());
        QCOMPARE(regional.DatumZeitText(wert), QString());
    }
    // An invalid QDateTime maps to 0.0, the same number as day zero itself.
    QCOMPARE(AlsTagZahl(QDateTime()), 0.0);
}

void TTestRegional::JetztLiegtZwischenVorherUndNachher() {
    // Reading the clock before and after JetztAlsTagZahl brackets its value. The bound 45000,
    // which lies in mid-March 2023, rejects a result near zero.
    const double vorher = AlsTagZahl(QDateTime::currentDateTime());
    const double jetzt = JetztAlsTagZahl();
    const double nachher = AlsTagZahl(QDateTime::currentDateTime());
    QVERIFY(vorher <= jetzt && jetzt <= nachher);
    QVERIFY(jetzt > 45000);
}

// OhneFeld with 't' must remove the zone field together with the separators that belong to it: a
// space, a comma, parentheses or brackets. The long form "tttt" goes as a whole. A quoted 't'
// inside 'at' is text and stays; only the space and the unquoted zone after it go.
void TTestRegional::ZeitzoneFaelltAusDemLangenFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("ohne");

    QTest::newRow("am Ende") << "HH:mm:ss t"
                             << "HH:mm:ss";
    QTest::newRow("nach AP") << "h:mm:ss AP t"
                             << "h:mm:ss AP";
    QTest::newRow("am Anfang") << "t HH:mm:ss"
                               << "HH:mm:ss";
    QTest::newRow("in Klammern") << "H:mm:ss (t)"
                                 << "H:mm:ss";
    QTest::newRow("in eckigen Klammern") << "Bh:mm:ss [t]"
                                         << "Bh:mm:ss";
    QTest::newRow("nach Komma") << "h:mm:ss AP, t"
                                << "h:mm:ss AP";
    QTest::newRow("lange Form") << "HH:mm:ss tttt"
                                << "HH:mm:ss";
    QTest::newRow("zitiertes t bleibt") << "H:mm:ss 'at' t"
                                        << "H:mm:ss 'at'";
    QTest::newRow("ohne Zone") << "HH:mm:ss"
                               << "HH:mm:ss";
}

void TTestRegional::ZeitzoneFaelltAusDemLangenFormat() {
    QFETCH(QString, format);
    QFETCH(QString, ohne);
    QCOMPARE(OhneFeld(format, u't'), ohne);
}

// With 's', the separator in front of the seconds goes along with them ("HH:mm:ss" becomes
// "HH:mm"). Where the seconds come first, the separator after them goes instead ("ss:mm" becomes
// "mm"). A quoted 's' stays.
void TTestRegional::SekundenFallenAusDemFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("ohne");

    QTest::newRow("am Ende") << "HH:mm:ss"
                             << "HH:mm";
    QTest::newRow("vor AP") << "h:mm:ss AP"
                            << "h:mm AP";
    QTest::newRow("Punkte") << "H.mm.ss"
                            << "H.mm";
    QTest::newRow("am Anfang") << "ss:mm"
                               << "mm";
    QTest::newRow("zitiertes s bleibt") << "'s' HH:mm:ss"
                                        << "'s' HH:mm";
    QTest::newRow("ohne Sekunden") << "HH:mm"
                                   << "HH:mm";
}

void TTestRegional::SekundenFallenAusDemFormat() {
    QFETCH(QString, format);
    QFETCH(QString, ohne);
    QCOMPARE(OhneFeld(format, u's'), ohne);
}

// The expected formats come from the locale, but the C row expects "HH:mm" as its short time, and
// the ar_EG row expects purely numeric formats.
void TTestRegional::FormateKommenAusDemLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("kurz");
    QTest::addColumn<QString>("lang");

    QTest::newRow("de_DE") << "de_DE"
                           << "dd.MM.yy"
                           << "HH:mm"
                           << "HH:mm:ss";
    QTest::newRow("en_US") << "en_US"
                           << "M/d/yy"
                           << "h:mm AP"
                           << "h:mm:ss AP";
    QTest::newRow("C, kurze Zeit ohne Sekunden") << "C"
                                                 << "d MMM yyyy"
                                                 << "HH:mm"
                                                 << "HH:mm:ss";
    QTest::newRow("ar_EG, Ziffern ausserhalb von Windows-1252") << "ar_EG"
                                                                << "yyyy-MM-dd"
                                                                << "HH:mm"
                                                                << "HH:mm:ss";
}

void TTestRegional::FormateKommenAusDemLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, datum);
    QFETCH(QString, kurz);
    QFETCH(QString, lang);
    TRegionaleEinstellungen regional{QLocale(locale)};
    QCOMPARE(regional.KurzesDatum(), datum);
    QCOMPARE(regional.KurzeZeit(), kurz);
    QCOMPARE(regional.LangeZeit(), lang);
    // Once more for the same locale: the check of the formats is made once per run.
    const TRegionaleEinstellungen nochmal{QLocale(locale)};
    QCOMPARE(nochmal.KurzesDatum(), datum);
    QCOMPARE(nochmal.KurzeZeit(), kurz);
    QCOMPARE(nochmal.LangeZeit(), lang);
    // After SetzeLangeZeit takes the short time, both getters must return the short format; the
    // other instance for the same locale is not involved.
    regional.SetzeLangeZeit(regional.KurzeZeit());
    QCOMPARE(regional.LangeZeit(), kurz);
    QCOMPARE(regional.KurzeZeit(), kurz);
}

void TTestRegional::TextOhneUhrzeitUmMitternacht_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("zeit");
    QTest::addColumn<QString>("text");

    QTest::newRow("de_DE") << "de_DE" << QTime(13, 5, 9) << "14.12.26 13:05:09";
    QTest::newRow("de_DE Mitternacht") << "de_DE" << QTime(0, 0) << "14.12.26";
    QTest::newRow("de_DE halbe Sekunde nach Mitternacht")
        << "de_DE" << QTime(0, 0, 0, 500) << "14.12.26";
    QTest::newRow("de_DE eine Sekunde nach Mitternacht")
        << "de_DE" << QTime(0, 0, 1) << "14.12.26 00:00:01";
    QTest::newRow("en_US") << "en_US" << QTime(13, 5, 9) << "12/14/26 1:05:09 PM";
    QTest::newRow("en_US Mitternacht") << "en_US" << QTime(0, 0) << "12/14/26";
    QTest::newRow("C") << "C" << QTime(7, 5, 9) << "14 Dec 2026 07:05:09";
}

void TTestRegional::TextOhneUhrzeitUmMitternacht() {
    QFETCH(QString, locale);
    QFETCH(QTime, zeit);
    QFETCH(QString, text);
    const TRegionaleEinstellungen regional{QLocale(locale)};
    QCOMPARE(regional.DatumZeitText(AlsTagZahl(QDate(2026, 12, 14), zeit)), text);
}

// A year inside the two-digit window is written with two digits ("31.12.99"). Years outside it are
// written with four digits, so that reading back cannot move them into the window. Under eu_ES and
// ak_GH, whose dates begin with the year, the year is always written with four digits.
void TTestRegional::JahrAusserhalbDesFenstersMitVierStellen_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("zeit");
    QTest::addColumn<QString>("text");

    QTest::newRow("de_DE 1970") << "de_DE" << Um(1970, 1, 1) << "01.01.1970";
    QTest::newRow("de_DE 2120") << "de_DE" << Um(2120, 6, 1, 12) << "01.06.2120 12:00:00";
    QTest::newRow("de_DE 9999") << "de_DE" << Um(9999, 12, 31) << "31.12.9999";
    QTest::newRow("de_DE 1") << "de_DE" << Um(1, 1, 1) << "01.01.0001";
    QTest::newRow("de_DE 1999 im Fenster") << "de_DE" << Um(1999, 12, 31) << "31.12.99";
    QTest::newRow("en_US 1970") << "en_US" << Um(1970, 1, 1, 12) << "1/1/1970 12:00:00 PM";
    QTest::newRow("en_US 2001 im Fenster") << "en_US" << Um(2001, 1, 1) << "1/1/01";
    // A two-digit year first would read as a day where the day comes first ("26/12/15").
    QTest::newRow("eu_ES Jahr vorn")
        << "eu_ES" << Um(2026, 12, 15, 0, 42, 35) << "2026/12/15 00:42:35";
    QTest::newRow("ak_GH Jahr vorn") << "ak_GH" << Um(2026, 1, 2) << "2026/01/02";
}

void TTestRegional::JahrAusserhalbDesFenstersMitVierStellen() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, zeit);
    QFETCH(QString, text);
    const TRegionaleEinstellungen regional{QLocale(locale)};
    // The text is also read back under the same locale, so each row also checks that the
    // four-digit year survives the round trip.
    QCOMPARE(regional.DatumZeitText(AlsTagZahl(zeit)), text);
    double gelesen = 0;
    QVERIFY(regional.LiesDatumZeit(text, gelesen));
    QCOMPARE(AusTagZahl(gelesen), zeit);
}

void TTestRegional::DatumZeitUeberlebtDenWegAlsText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("zeit");

    // The window edges are computed from the year the test runs in: jahr - 50 and jahr + 49 are
    // the first and last years that a two-digit year can reach. These rows therefore move with the
    // date of the run.
    const int jahr = QDate::currentDate().year();
    for (const char* locale :
         {"de_DE", "en_US", "C", "en_GB", "ko_KR", "bg_BG", "zh_CN", "fa_IR", "ar_EG", "ja_JP"}) {
        // The row name joins the locale and the case, for example "de_DE, Mittag", so every locale
        // gets its own set of rows.
        const auto zeile = [&](const char* fall, const QDateTime& zeit) {
            QTest::addRow("%s, %s", locale, fall) << QString::fromLatin1(locale) << zeit;
        };
        zeile("Nachmittag", QDateTime(QDate(2026, 12, 14), QTime(13, 5, 9)));
        zeile("Vormittag", QDateTime(QDate(2026, 1, 2), QTime(9, 0, 59)));
        zeile("Mittag", QDateTime(QDate(2026, 1, 2), QTime(12, 0, 1)));
        zeile("kurz nach Mitternacht", QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1)));
        zeile("Mitternacht", QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        zeile("kurz vor Mitternacht", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        zeile("Anfang des Fensters", QDateTime(QDate(jahr - 50, 1, 1), QTime(1, 2, 3)));
        zeile("Ende des Fensters", QDateTime(QDate(jahr + 49, 12, 31), QTime(22, 2, 3)));
    }
}

void TTestRegional::DatumZeitUeberlebtDenWegAlsText() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, zeit);

    const TRegionaleEinstellungen regional{QLocale(locale)};
    // The text is written and read under the same locale; the QVERIFY2 message shows the text
    // itself, so a failure names what could not be read.
    const QString text = regional.DatumZeitText(AlsTagZahl(zeit));
    double gelesen = -1;
    QVERIFY2(regional.LiesDatumZeit(text, gelesen), qPrintable(text));
    QCOMPARE(AusTagZahl(gelesen), zeit);
}

void TTestRegional::DatumZeitUeberlebtDieDateiInJedemLocale() {
    // The text goes through the file's Windows-1252; locales whose text cannot make the
    // trip get numeric formats instead.
    const QDateTime zeit(QDate(2026, 12, 14), QTime(15, 4, 5));
    QStringList fehler;
    // The object is reused for both passes, so the second pass sees the long time already replaced
    // by the short one. Seconds are expected to vanish only where the short time really has no
    // 's'.
    const auto alle =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // The lower bound keeps an empty or nearly empty locale list from letting the loop pass
    // without testing anything.
    QVERIFY(alle.size() > 100);
    for (const QLocale& locale : alle) {
        TRegionaleEinstellungen regional(locale);
        for (const bool ohneSekunden : {false, true}) {
            if (ohneSekunden)
                regional.SetzeLangeZeit(regional.KurzeZeit());
            QDateTime erwartet = zeit;
            if (ohneSekunden && !regional.KurzeZeit().contains(u's'))
                erwartet.setTime(QTime(15, 4));
            const QString text = regional.DatumZeitText(AlsTagZahl(zeit));
            double gelesen = -1;
            // The text is sent through Windows-1252 and back before reading, as in the file.
            // Failures are collected instead of stopping at the first, so one run lists every
            // locale that fails.
            if (!regional.LiesDatumZeit(AusWindows1252(AlsWindows1252(text)), gelesen) ||
                AusTagZahl(gelesen) != erwartet)
                fehler << locale.name() + u' ' + text;
        }
    }
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral(" | "))));
}

void TTestRegional::NachSetzeLangeZeitOhneSekunden() {
    TRegionaleEinstellungen regional{QLocale(QStringLiteral("de_DE"))};
    const double mitSekunden = Tage(2026, 12, 14, 13, 5, 9);
    const QString alt = regional.DatumZeitText(mitSekunden);
    QCOMPARE(alt, QStringLiteral("14.12.26 13:05:09"));

    // After this call, texts lose their seconds. The read that follows must still accept the short
    // form and give the value without seconds.
    regional.SetzeLangeZeit(regional.KurzeZeit());
    QCOMPARE(regional.DatumZeitText(mitSekunden), QStringLiteral("14.12.26 13:05"));
    double gelesen = 0;
    QVERIFY(regional.LiesDatumZeit(QStringLiteral("14.12.26 13:05"), gelesen));
    QCOMPARE(gelesen, Tage(2026, 12, 14, 13, 5));
    // A value written earlier in the run still reads with its seconds.
    QVERIFY(regional.LiesDatumZeit(alt, gelesen));
    QCOMPARE(gelesen, mitSekunden);
}

// The rows cover the long form, the short form, the date alone, surrounding blanks, and texts that
// must be rejected: empty, a word, 31 February, hour 25, and a year before 1. The last three rows
// show the order used when a leading two-digit year is ambiguous: the locale's own format first,
// then the reader's order, and the year only when the number cannot be a day (99).
void TTestRegional::LesenNimmtAuchKurzeZeitUndDatumAllein_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lesbar");
    QTest::addColumn<double>("tage");

    QTest::newRow("de: mit Sekunden")
        << "de_DE"
        << "14.12.26 13:05:09" << true << Tage(2026, 12, 14, 13, 5, 9);
    QTest::newRow("de: ohne Sekunden") << "de_DE"
                                       << "14.12.26 13:05" << true << Tage(2026, 12, 14, 13, 5);
    QTest::newRow("de: Datum allein") << "de_DE"
                                      << "14.12.26" << true << Tage(2026, 12, 14);
    QTest::newRow("de: Blanks aussen") << "de_DE"
                                       << "  14.12.26  " << true << Tage(2026, 12, 14);
    QTest::newRow("de: leer") << "de_DE"
                              << "" << false << 0.0;
    QTest::newRow("de: Wort") << "de_DE"
                              << "gestern" << false << 0.0;
    QTest::newRow("de: 31. Februar") << "de_DE"
                                     << "31.02.26" << false << 0.0;
    QTest::newRow("de: Stunde 25") << "de_DE"
                                   << "14.12.26 25:00:00" << false << 0.0;
    QTest::newRow("en_US: Nachmittag")
        << "en_US"
        << "12/14/26 1:05:09 PM" << true << Tage(2026, 12, 14, 13, 5, 9);
    QTest::newRow("en_US: ohne Sekunden") << "en_US"
                                          << "12/14/26 1:05 AM" << true << Tage(2026, 12, 14, 1, 5);
    QTest::newRow("C: Datum allein") << "C"
                                     << "7 Mar 2026" << true << Tage(2026, 3, 7);
    QTest::newRow("C: 31.12.9999")
        << "C"
        << "31 Dec 9999 23:59:59" << true << Tage(9999, 12, 31, 23, 59, 59);
    QTest::newRow("C: 1.1.1") << "C"
                              << "1 Jan 0001" << true << Tage(1, 1, 1);
    QTest::newRow("C: Jahr vor 1") << "C"
                                   << "1 Jan -0001" << false << 0.0;
    QTest::newRow("C: ohne Sekunden") << "C"
                                      << "7 Mar 2026 08:09" << true << Tage(2026, 3, 7, 8, 9);
    // Written by older versions with the year first in two digits: the own format reads it first,
    // the others read it the way they read "15/12/26", and a year that cannot be a day last.
    QTest::newRow("eu_ES: zweistelliges Jahr vorn")
        << "eu_ES"
        << "26/12/15 00:42:35" << true << Tage(2026, 12, 15, 0, 42, 35);
    QTest::newRow("de_DE: zweistelliges Jahr vorn, als Tag lesbar")
        << "de_DE"
        << "26/12/15" << true << Tage(2015, 12, 26);
    QTest::newRow("de_DE: zweistelliges Jahr vorn, kein Tag")
        << "de_DE"
        << "99/12/31 12:00" << true << Tage(1999, 12, 31, 12);
}

void TTestRegional::LesenNimmtAuchKurzeZeitUndDatumAllein() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, lesbar);
    QFETCH(double, tage);
    const TRegionaleEinstellungen regional{QLocale(locale)};
    // Starting at -1 lets the comparison below check that a rejected text leaves the output
    // unchanged.
    double gelesen = -1;
    QCOMPARE(regional.LiesDatumZeit(text, gelesen), lesbar);
    QCOMPARE(gelesen, lesbar ? tage : -1.0);
}

// JahrImFenster places a two-digit year in the hundred years from bezugsjahr - 50 to bezugsjahr +
// 49. For 2025 that is 1975 to 2074, so 74 becomes 2074 and 75 becomes 1975. For 2070 it is 2020
// to 2119, so 10 becomes 2110 and 20 stays 2020.
void TTestRegional::ZweistelligeJahreLiegenImFenster_data() {
    QTest::addColumn<int>("zweistellig");
    QTest::addColumn<int>("bezugsjahr");
    QTest::addColumn<int>("jahr");

    QTest::newRow("00 im Jahr 2025") << 0 << 2025 << 2000;
    QTest::newRow("26 im Jahr 2025") << 26 << 2025 << 2026;
    QTest::newRow("74 im Jahr 2025") << 74 << 2025 << 2074;
    QTest::newRow("75 im Jahr 2025") << 75 << 2025 << 1975;
    QTest::newRow("99 im Jahr 2025") << 99 << 2025 << 1999;
    QTest::newRow("49 im Jahr 2000") << 49 << 2000 << 2049;
    QTest::newRow("50 im Jahr 2000") << 50 << 2000 << 1950;
    QTest::newRow("10 im Jahr 2070") << 10 << 2070 << 2110;
    QTest::newRow("20 im Jahr 2070") << 20 << 2070 << 2020;
}

void TTestRegional::ZweistelligeJahreLiegenImFenster() {
    QFETCH(int, zweistellig);
    QFETCH(int, bezugsjahr);
    QFETCH(int, jahr);
    QCOMPARE(JahrImFenster(zweistellig, bezugsjahr), jahr);

    // Reading a text uses the window around the current year, also for 29 February.
    const TRegionaleEinstellungen regional{QLocale(QStringLiteral("de_DE"))};
    const int heute = QDate::currentDate().year();
    // 28 February exists in every year, so this part checks only that reading uses the window
    // around the current year.
    const QDate erwartet(JahrImFenster(zweistellig, heute), 2, 28);
    double gelesen = 0;
    QVERIFY(regional.LiesDatumZeit(QStringLiteral("28.02.%1").arg(zweistellig, 2, 10, QChar(u'0')),
                                   gelesen));
    QCOMPARE(AusTagZahl(gelesen).date(), erwartet);
    // "00" falls on 2000 or 2100, depending on the current year. 29.02.2100 is not a valid QDate,
    // so reading must succeed exactly when the leap day exists in the year the window picks.
    const QDate schalttag(JahrImFenster(0, heute), 2, 29);
    QCOMPARE(regional.LiesDatumZeit(QStringLiteral("29.02.00"), gelesen), schalttag.isValid());
    if (schalttag.isValid())
        QCOMPARE(AusTagZahl(gelesen).date(), schalttag);
}

void TTestRegional::UhrzeitInDerSommerzeitLueckeWirdGelesen() {
    // 31.3.2024 02:30 does not exist in Berlin; the value means that wall-clock time.
    for (const char* locale : {"de_DE", "fr_FR"}) {
        const TRegionaleEinstellungen regional{QLocale(QString::fromLatin1(locale))};
        // Since the count follows the wall clock, the value of the missing 02:30 is an ordinary
        // number, and writing and reading it back must give exactly the same number.
        const double tage = Tage(2024, 3, 31, 2, 30);
        const QString text = regional.DatumZeitText(tage);
        double gelesen = 0;
        QVERIFY2(regional.LiesDatumZeit(text, gelesen), qPrintable(text));
        QCOMPARE(gelesen, tage);
    }
}

void TTestRegional::FremdeFormateWerdenGelesen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TErwartet>("erwartet");
    // Each row expects the same result under all five readers.
    const auto ueberall = [](const char* fall, const char* text, const QDateTime& zeit) {
        Lesezeile(fall, QString::fromLatin1(text), {zeit, zeit, zeit, zeit, zeit});
    };

    ueberall("Windows deutsch", "14.12.2026 09:27:00", Um(2026, 12, 14, 9, 27));
    ueberall("Windows deutsch, Datum allein", "03.01.2025", Um(2025, 1, 3));
    ueberall("Windows deutsch, ohne Sekunden", "14.12.2026 21:27", Um(2026, 12, 14, 21, 27));
    ueberall("Windows US", "12/14/2026 9:27:05 PM", Um(2026, 12, 14, 21, 27, 5));
    ueberall("ISO mit T", "2026-12-14T09:27:05", Um(2026, 12, 14, 9, 27, 5));
    ueberall("ISO ohne Sekunden", "2026-12-14 09:27", Um(2026, 12, 14, 9, 27));
    ueberall("ISO Datum allein", "2026-12-14", Um(2026, 12, 14));
    ueberall("ISO mit Millisekunden", "2026-12-14T09:27:05.250", Um(2026, 12, 14, 9, 27, 5, 250));
    // Times with a zone are turned into local time (here Europe/Berlin).
    ueberall("ISO mit Z", "2026-12-14T09:27:05Z", Um(2026, 12, 14, 10, 27, 5));
    ueberall("ISO mit Versatz", "2026-06-14T09:27:05+02:00", Um(2026, 6, 14, 9, 27, 5));
    // 23:27:05.5 at -05:30 is 04:57:05.5 UTC on the 15th, which in Berlin's winter time is
    // 05:57:05.500. The single decimal digit counts as 500 ms.
    ueberall("ISO mit Versatz und ms", "2026-12-14T23:27:05.5-05:30",
             Um(2026, 12, 15, 5, 57, 5, 500));
    ueberall("ISO einstellig", "2026-1-2 9:27", Um(2026, 1, 2, 9, 27));
    ueberall("doppelter Blank", "14.12.2026  09:27:00", Um(2026, 12, 14, 9, 27));
    ueberall("Tabulator und Blanks", " 14.12.2026 \t 09:27 ", Um(2026, 12, 14, 9, 27));
    ueberall("de_DE", "14.12.26 21:27:05", Um(2026, 12, 14, 21, 27, 5));
    ueberall("de_DE, ohne Sekunden", "03.01.25 21:27", Um(2025, 1, 3, 21, 27));
    ueberall("en_US", "12/14/26 9:27:05 PM", Um(2026, 12, 14, 21, 27, 5));
    ueberall("C", "3 Jan 2025 21:27:05", Um(2025, 1, 3, 21, 27, 5));
    ueberall("C, ohne Sekunden", "14 Dec 2026 21:27", Um(2026, 12, 14, 21, 27));
    ueberall("fr_FR und en_GB", "14/12/2026 21:27:05", Um(2026, 12, 14, 21, 27, 5));
    ueberall("31.12.9999", "31.12.9999 23:59:59", Um(9999, 12, 31, 23, 59, 59));
    ueberall("1.1.1", "01.01.0001", Um(1, 1, 1));
    // Date and time are read apart: any date with any time of the table.
    ueberall("Punkte mit AM/PM", "14.12.26 9:27 PM", Um(2026, 12, 14, 21, 27));
    ueberall("Schraegstriche mit AM/PM", "14/12/2026 09:27:05 PM", Um(2026, 12, 14, 21, 27, 5));
    ueberall("US-Datum in 24 Stunden", "12/14/2026 21:27", Um(2026, 12, 14, 21, 27));
    // Each rejected text is its own row name and must be invalid in every column. The list
    // includes year 0 and five-digit years, a German month name, a space before the offset, and
    // trailing words or unknown AM/PM marks.
    for (const char* kaputt :
         {"gestern", "14.13.2026", "31.02.2025", "2026-12-14 25:00", "14.12.2026 09:27:00 Uhr",
          "0000-01-01", "10000-01-01", "14 Dez 2026", "14.12.2026 9:27:00 XM", "12/14",
          "2026-12-14T09:27:05 +01:00", "13/13/2026", ""})
        ueberall(kaputt, kaputt, QDateTime());
}

void TTestRegional::FremdeFormateWerdenGelesen() {
    QFETCH(QString, text);
    QFETCH(TErwartet, erwartet);
    // The comparison against all five readers is done by PruefeLesezeile, which also checks that a
    // failed read leaves the output at -1.
    PruefeLesezeile(text, erwartet);
}

void TTestRegional::TagUndMonatNachEinerRegel_data() {
    // What each locale writes for 1 February 2003 at midnight and at noon, and the other
    // orders of day and month in the file: a date that reads both ways is read in the order of
    // the reader's own short date (month first only under en_US); dots always mean day first,
    // a leading year year-month-day. A time never changes the date.
    QTest::addColumn<QString>("text");
    QTest::addColumn<TErwartet>("erwartet");
    // Each locale of Leser writes 1 February 2003 at midnight and at noon, and the expected row is
    // derived from what it wrote.
    for (const char* schreiber : Leser) {
        const TRegionaleEinstellungen regional{QLocale(QString::fromLatin1(schreiber))};
        for (const int stunde : {0, 12}) {
            const QString text = regional.DatumZeitText(AlsTagZahl(Um(2003, 2, 1, stunde)));
            const QDateTime richtig = Um(2003, 2, 1, stunde);
            const QDateTime getauscht = Um(2003, 1, 2, stunde);
            // Only the texts of en_US on one side and en_GB and fr_FR on the other read
            // both ways.
            const bool us = qstrcmp(schreiber, "en_US") == 0;
            const bool schraeg = text.contains(u'/');
            // When en_US writes with slashes, the month comes first, so every day-first reader
            // takes 2 January. When en_GB or fr_FR writes with slashes, only the en_US reader
            // swaps the two, which is why monatZuerst goes in column 1.
            const QDateTime tagZuerst = schraeg && us ? getauscht : richtig;
            const QDateTime monatZuerst = schraeg && !us ? getauscht : richtig;
            QTest::addRow("%s schreibt %s", schreiber, qPrintable(text))
                << text << TErwartet{tagZuerst, monatZuerst, tagZuerst, tagZuerst, tagZuerst};
        }
    }
    // Texts from elsewhere, alone and with times of midnight and noon.
    for (const char* zeit : {"", " 00:00:00", " 12:00", " 12:00:00 PM", " 12:00 AM"}) {
        // The hour is 12 for " 12:00" and " 12:00:00 PM", and 0 for no time, " 00:00:00" and "
        // 12:00 AM"; 12 AM is midnight.
        const int h =
            QByteArray(zeit).startsWith(" 12") && !QByteArray(zeit).endsWith("AM") ? 12 : 0;
        const auto zeile = [&](const char* datum, const QDate& tagZuerst,
                               const QDate& monatZuerst) {
            const QString text = QLatin1String(datum) + QLatin1String(zeit);
            const QDateTime t(tagZuerst, QTime(h, 0));
            Lesezeile(qPrintable(text), text, {t, QDateTime(monatZuerst, QTime(h, 0)), t, t, t});
        };
        // QDate takes year, month, day. So 03/04/2025 is 3 April for day-first readers and 4 March
        // for en_US. Dots and dashes are day-first for every reader, and a leading year is read as
        // year-month-day.
        zeile("03/04/2025", QDate(2025, 4, 3), QDate(2025, 3, 4));
        zeile("3/4/25", QDate(2025, 4, 3), QDate(2025, 3, 4));
        zeile("03.04.2025", QDate(2025, 4, 3), QDate(2025, 4, 3));
        zeile("03-04-2025", QDate(2025, 4, 3), QDate(2025, 4, 3));
        zeile("2025-03-04", QDate(2025, 3, 4), QDate(2025, 3, 4));
        zeile("2025/03/04", QDate(2025, 3, 4), QDate(2025, 3, 4));
    }
}

void TTestRegional::TagUndMonatNachEinerRegel() {
    QFETCH(QString, text);
    QFETCH(TErwartet, erwartet);
    // The same check as in FremdeFormateWerdenGelesen: one read under each locale of Leser,
    // compared column by column.
    PruefeLesezeile(text, erwartet);
}

void TTestRegional::WasDasProgrammUnterAnderemLocaleSchreibtWirdGelesen() {
    // Day 14 cannot be a month: every reader takes the same date.
    const double nachmittag = Tage(2026, 12, 14, 15, 4, 5);
    const double mitternacht = Tage(2026, 12, 14);
    for (const char* schreiber : {"C", "de_DE", "en_US", "en_GB", "fr_FR"}) {
        // The writer object lives across both passes, so the second pass writes with the short
        // time as the long one. The afternoon value is then expected without its seconds. Midnight
        // is written as the date alone, so it keeps its value either way.
        TRegionaleEinstellungen quelle{QLocale(QString::fromLatin1(schreiber))};
        for (const bool nachDerListe : {false, true}) {
            if (nachDerListe)
                quelle.SetzeLangeZeit(quelle.KurzeZeit());
            const double ohneSekunden = Tage(2026, 12, 14, 15, 4);
            for (const double datum : {nachmittag, mitternacht}) {
                const QString text = quelle.DatumZeitText(datum);
                const double erwartet = datum == nachmittag && nachDerListe ? ohneSekunden : datum;
                for (const char* leser : {"de_DE", "en_US", "C", "fr_FR"}) {
                    const TRegionaleEinstellungen regional{QLocale(QString::fromLatin1(leser))};
                    double gelesen = -1;
                    QVERIFY2(regional.LiesDatumZeit(text, gelesen),
                             qPrintable(text + u' ' + QLatin1String(leser)));
                    QCOMPARE(gelesen, erwartet);
                }
            }
        }
    }
}

void TTestRegional::WasJedesLocaleSchreibtLiestJedesAndere() {
    // Every locale of Qt writes, through the file's Windows-1252, results at 00:42:35, in the
    // afternoon and at midnight, before and after the list has been shown (no seconds), and each
    // reader reads the same day and time. On 15 December 2026 the text reads only one way (15
    // cannot be a month, nor 26 or 2026 a day); on 3 February 2026 day and month may read either
    // way, and a reader whose order differs from the writer's may take them the other way round.
    const char* const leser[] = {"de_DE", "en_US", "en_GB", "fr_FR", "C",     "de_CH",
                                 "it_CH", "fr_CH", "da_DK", "hu_HU", "en_CA", "ja_JP"};
    // The day comes first when 'd' appears before 'M' in the short date. This decides whether a
    // swapped day and month may be accepted for a given writer and reader.
    const auto tagZuerst = [](const TRegionaleEinstellungen& r) {
        return r.KurzesDatum().indexOf(u'd') < r.KurzesDatum().indexOf(u'M');
    };
    // The readers are built once and reused for every text of every locale.
    std::vector<TRegionaleEinstellungen> leserEinstellungen;
    for (const char* name : leser)
        leserEinstellungen.emplace_back(QLocale(QString::fromLatin1(name)));
    const auto alle =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(alle.size() > 500);
    QStringList fehler;
    qsizetype paare = 0;
    for (const QLocale& locale : alle) {
        TRegionaleEinstellungen schreiber(locale);
        for (const bool nachDerListe : {false, true}) {
            if (nachDerListe)
                schreiber.SetzeLangeZeit(schreiber.KurzeZeit());
            // Seconds survive unless the long time has been replaced by a short time that has no
            // 's'.
            const bool sekunden = !nachDerListe || schreiber.KurzeZeit().contains(u's');
            for (const QDate tag : {QDate(2026, 12, 15), QDate(2026, 2, 3)})
                for (const QTime zeit : {QTime(0, 42, 35), QTime(15, 4, 5), QTime(0, 0)}) {
                    const QTime ohne(zeit.hour(), zeit.minute(), sekunden ? zeit.second() : 0);
                    const QDateTime erwartet(tag, ohne);
                    // For 15.12.2026 the swapped date would be month 15, which is an invalid
                    // QDate, so only the correct value can match. For 3.2.2026 the swapped date is
                    // 2.3.2026.
                    const QDateTime getauscht(QDate(tag.year(), tag.day(), tag.month()), ohne);
                    const QString text = AusWindows1252(
                        AlsWindows1252(schreiber.DatumZeitText(AlsTagZahl(tag, zeit))));
                    for (std::size_t i = 0; i < std::size(leser); ++i) {
                        // paare counts every pair of text and reader, for the summary printed at
                        // the end.
                        ++paare;
                        double gelesen = -1;
                        const bool gelesenOk = leserEinstellungen[i].LiesDatumZeit(text, gelesen);
                        const QDateTime wert = AusTagZahl(gelesen);
                        // A read is accepted if it gives the expected value, or the swapped one
                        // when the writer's and reader's day-month orders differ.
                        if (gelesenOk &&
                            (wert == erwartet ||
                             (wert == getauscht &&
                              tagZuerst(schreiber) != tagZuerst(leserEinstellungen[i]))))
                            continue;
                        fehler << QStringLiteral("%1 \"%2\" unter %3: %4")
                                      .arg(locale.name(), text, QLatin1String(leser[i]),
                                           gelesenOk ? wert.toString(Qt::ISODate)
                                                     : QStringLiteral("nicht gelesen"));
                    }
                }
        }
    }
    // The count and every failure are printed before the final check, so a single run shows all
    // failing pairs.
    qInfo("%lld Locales, %lld Paare aus Text und Leser, %lld nicht gelesen oder falsch",
          static_cast<long long>(alle.size()), static_cast<long long>(paare),
          static_cast<long long>(fehler.size()));
    for (const QString& f : fehler)
        qInfo("%s", qPrintable(f));
    QVERIFY(fehler.isEmpty());
}

// The test runs without a GUI application object. The moc file is included because the Q_OBJECT
// class is declared inside this source file.
QTEST_GUILESS_MAIN(TTestRegional)
#include "test_regional.moc"
