// storage/regional.cpp – day counts, the user's date and time formats, date-time text both ways.
//
// A date-time text is read, its blanks run together, as ISO 8601 in any form Qt reads ("T" or
// a blank, milliseconds, "Z" or an offset: that time turned into local time). Otherwise the
// date comes first: the first of the user's own short date and the table below that reads as
// many words as it has decides it, whatever follows, so a date reads the same with or without
// a time. The rest is empty (midnight) or a time in the user's long or short time format (also
// the long one of start-up) or the table's; anything else leaves the text unread. Two-digit
// years are read into the window from 50 years before to 49 years after the current year.
#include "storage/regional.h"

#include "storage/werte.h"

#include <QCalendar>

#include <cmath>

namespace {

constexpr qint64 MillisekundenProTag = 86400000;
// 1.1.1 and 31.12.9999 as day counts: beyond them there is no date.
constexpr double KleinsteTagZahl = -693593.0;
constexpr double GroessteTagZahl = 2958466.0;

// Dates of other systems and regional settings, in the order they are tried. A row with two
// formats has day and month either way round; the user's own order goes first, so a date that
// reads both ways is read the user's way. Dots and dashes never put the month first.
constexpr std::pair<const char*, const char*> Datumsformate[] = {
    {"d.M.yyyy", nullptr},    {"d.M.yy", nullptr},    // Germany and much of Europe
    {"d/M/yyyy", "M/d/yyyy"}, {"d/M/yy", "M/d/yy"},   // Britain and France, the US
    {"d-M-yyyy", nullptr},    {"yyyy-M-d", nullptr},  // the Netherlands, ISO with one digit
    {"yyyy/M/d", nullptr},    {"d MMM yyyy", nullptr} // East Asia, Qt's C locale
};
constexpr const char* Zeitformate[] = {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"};

// A format string in pieces: runs of one letter (a field such as "dd" or "yyyy"), quoted text,
// and the separators between them (everything else).
QStringList Zerlege(const QString& format) {
    QStringList stuecke;
    for (qsizetype i = 0, ende = 0; i < format.size(); i = ende) {
        const QChar c = format[i];
        const auto gehoertDazu = [c](QChar x) {
            return c.isLetter() ? x == c : !x.isLetter() && x != u'\'';
        };
        ende = c == u'\'' ? format.indexOf(u'\'', i + 1) + 1 : i + 1;
        if (ende == 0) // no closing quote
            ende = format.size();
        while (c != u'\'' && ende < format.size() && gehoertDazu(format[ende]))
            ++ende;
        stuecke << format.sliced(i, ende - i);
    }
    return stuecke;
}

bool IstTrenner(const QString& stueck) {
    return !stueck.isEmpty() && !stueck.front().isLetter() && stueck.front() != u'\'';
}

// The length of the first run of this letter in the format; 0 when there is none.
qsizetype FeldLaenge(const QString& format, QChar buchstabe) {
    for (const QString& stueck : Zerlege(format))
        if (stueck.startsWith(buchstabe))
            return stueck.size();
    return 0;
}

// The format with each run of this letter (of this length, unless 0) replaced. Without a
// replacement the field goes with brackets around it and the separator that sets it apart:
// the one before it, or the one after it when the field comes first.
QString ErsetzeFeld(const QString& format, QChar buchstabe, qsizetype laenge = 0,
                    const QString& ersatz = {}) {
    QStringList s = Zerlege(format);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!s[i].startsWith(buchstabe) || (laenge && s[i].size() != laenge))
            continue;
        s[i] = ersatz;
        QString* davor = i > 1 && IstTrenner(s[i - 1]) ? &s[i - 1] : nullptr;
        QString* danach = i + 1 < s.size() && IstTrenner(s[i + 1]) ? &s[i + 1] : nullptr;
        if (!ersatz.isEmpty())
            continue;
        if (davor && danach && (davor->endsWith(u'(') || davor->endsWith(u'[')))
            danach->remove(0, 1); // the closing bracket
        (davor ? davor : danach ? danach : &s[i])->clear();
    }
    return s.join(QString());
}

// A date of 1.1.1 .. 31.12.9999 with its time as a day count.
bool Uebernimm(QDate tag, QTime zeit, double& datum) {
    const double tage = AlsTagZahl(tag, zeit);
    if (!tag.isValid() || !zeit.isValid() || tage < KleinsteTagZahl || tage >= GroessteTagZahl)
        return false;
    datum = tage;
    return true;
}

// The date in as many of the first words as the format has; `woerter` loses them.
QDate DatumAmAnfang(QStringList& woerter, const QLocale& locale, const QString& format) {
    const qsizetype n = format.count(u' ') + 1;
    if (n > woerter.size())
        return {};
    // Qt reads "yy" as 1900..1999, where 29.02.00 does not exist; the Julian calendar has it,
    // and gives day and month for the year in the window.
    const bool zweistellig = FeldLaenge(format, u'y') == 2;
    const QCalendar kalender(zweistellig ? QCalendar::System::Julian
                                         : QCalendar::System::Gregorian);
    const QCalendar::YearMonthDay teile =
        kalender.partsFromDate(locale.toDate(woerter.first(n).join(u' '), format, kalender));
    if (!teile.isValid())
        return {};
    const int heute = QDate::currentDate().year();
    const QDate tag(zweistellig ? JahrImFenster(teile.year % 100, heute) : teile.year, teile.month,
                    teile.day);
    if (tag.isValid())
        woerter.remove(0, n);
    return tag;
}

QDate Nullpunkt() {
    return QDate(1899, 12, 30);
}

} // namespace

double AlsTagZahl(QDate tag, QTime zeit) {
    if (!tag.isValid())
        return 0;
    const double tage = static_cast<double>(tag.toJulianDay() - Nullpunkt().toJulianDay());
    const double anteil = zeit.isValid() ? static_cast<double>(zeit.msecsSinceStartOfDay()) /
                                               static_cast<double>(MillisekundenProTag)
                                         : 0.0;
    // Before the zero point the time of day still counts forward from midnight:
    // -1.25 is 29.12.1899 06:00.
    return tage < 0 ? tage - anteil : tage + anteil;
}

bool ZerlegeTagZahl(double datum, QDate& tag, QTime& zeit) {
    if (!std::isfinite(datum) || datum < KleinsteTagZahl || datum >= GroessteTagZahl)
        return false;
    const double ganz = std::trunc(datum);
    qint64 ms = std::llround(std::fabs(datum - ganz) * static_cast<double>(MillisekundenProTag));
    QDate ergebnis = Nullpunkt().addDays(static_cast<qint64>(ganz));
    if (ms >= MillisekundenProTag) {
        ms = 0;
        ergebnis = ergebnis.addDays(1);
    }
    tag = ergebnis;
    zeit = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    return tag.isValid();
}

double AlsTagZahl(const QDateTime& zeit) {
    return zeit.isValid() ? AlsTagZahl(zeit.date(), zeit.time()) : 0;
}

QDateTime AusTagZahl(double datum) {
    QDate tag;
    QTime zeit;
    return ZerlegeTagZahl(datum, tag, zeit) ? QDateTime(tag, zeit) : QDateTime();
}

double JetztAlsTagZahl() {
    return AlsTagZahl(QDateTime::currentDateTime());
}

int JahrImFenster(int zweistellig, int bezugsjahr) {
    const int anfang = bezugsjahr - 50;
    return anfang + ((zweistellig - anfang) % 100 + 100) % 100;
}

QString OhneZeitzone(const QString& format) {
    return ErsetzeFeld(format, u't');
}

QString OhneSekunden(const QString& format) {
    return ErsetzeFeld(format, u's');
}

TRegionaleEinstellungen::TRegionaleEinstellungen(const QLocale& locale) {
    F.Locale = locale;
}

const TRegionaleEinstellungen::TFormate& TRegionaleEinstellungen::Formate() const {
    if (Geprueft)
        return F;
    Geprueft = true; // the check below writes and reads with the formats as they are
    F.Datum = F.Locale.dateFormat(QLocale::ShortFormat);
    F.Kurz = OhneSekunden(F.Locale.timeFormat(QLocale::ShortFormat));
    F.Lang = F.LangAmStart = OhneZeitzone(F.Locale.timeFormat(QLocale::LongFormat));
    for (const QString& stueck : Zerlege(F.Datum))
        if (stueck.startsWith(u'M') || stueck == u'd' || stueck == QLatin1String("dd")) {
            F.TagZuerst = stueck.startsWith(u'd');
            break;
        }
    if (!UeberstehtDieDatei())
        F = {QLocale::c(),
             QStringLiteral("yyyy-MM-dd"),
             QStringLiteral("HH:mm"),
             QStringLiteral("HH:mm:ss"),
             QStringLiteral("HH:mm:ss"),
             F.TagZuerst};
    return F;
}

// Whether date-times written with these formats come back unchanged from the settings file,
// which holds Windows-1252 text (other characters become "?"), and Qt reads them back.
bool TRegionaleEinstellungen::UeberstehtDieDatei() const {
    TRegionaleEinstellungen probe = *this;
    for (const QString& lang : {F.Lang, F.Kurz})
        for (const QDateTime& zeit : {QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5)),
                                      QDateTime(QDate(2026, 1, 2), QTime(9, 0, 59)),
                                      QDateTime(QDate(2026, 1, 2), QTime(0, 0))}) {
            probe.F.Lang = lang;
            const QTime t = zeit.time();
            const QTime erwartet(t.hour(), t.minute(), FeldLaenge(lang, u's') ? t.second() : 0);
            const QString text = probe.DatumZeitText(AlsTagZahl(zeit));
            double gelesen = 0;
            if (!probe.LiesDatumZeit(AusWindows1252(AlsWindows1252(text)), gelesen) ||
                gelesen != AlsTagZahl(zeit.date(), erwartet))
                return false;
        }
    return true;
}

void TRegionaleEinstellungen::SetzeLangeZeit(const QString& format) {
    Formate();
    F.Lang = format;
}

QString TRegionaleEinstellungen::DatumZeitText(double datum) const {
    const TFormate& f = Formate();
    QDate tag;
    QTime zeit;
    if (!ZerlegeTagZahl(datum, tag, zeit))
        return {};
    // Two digits read back in the century window: a year outside it is written with four.
    const bool imFenster =
        tag.year() == JahrImFenster(tag.year() % 100, QDate::currentDate().year());
    QString text = f.Locale.toString(
        tag, imFenster ? f.Datum : ErsetzeFeld(f.Datum, u'y', 2, QStringLiteral("yyyy")));
    if (zeit.hour() != 0 || zeit.minute() != 0 || zeit.second() != 0)
        text += u' ' + f.Locale.toString(zeit, f.Lang);
    return text;
}

bool TRegionaleEinstellungen::LiesDatumZeit(const QString& text, double& datum) const {
    const QString getrimmt = text.simplified();
    if (getrimmt.isEmpty()) // a missing key: no need to take the formats
        return false;
    const TFormate& f = Formate();
    const QDateTime iso = QDateTime::fromString(getrimmt, Qt::ISODateWithMs);
    if (iso.date().isValid() && iso.time().isValid()) {
        // Without a zone the time is the one written, even in the hour skipped when summer
        // time starts (where Qt gives an invalid QDateTime).
        const QDateTime lokal = iso.timeSpec() == Qt::LocalTime ? iso : iso.toLocalTime();
        return Uebernimm(lokal.date(), lokal.time(), datum);
    }
    QStringList woerter = getrimmt.split(u' ', Qt::SkipEmptyParts);
    QDate tag = DatumAmAnfang(woerter, f.Locale, f.Datum);
    for (const auto& [tagZuerst, monatZuerst] : Datumsformate)
        for (const char* format :
             {f.TagZuerst ? tagZuerst : monatZuerst, f.TagZuerst ? monatZuerst : tagZuerst})
            if (!tag.isValid() && format)
                tag = DatumAmAnfang(woerter, QLocale::c(), QLatin1String(format));
    const QString uhrzeit = woerter.join(u' ');
    QTime zeit = uhrzeit.isEmpty() ? QTime(0, 0) : QTime();
    for (const QString& format : {f.Lang, f.LangAmStart, f.Kurz})
        if (!zeit.isValid())
            zeit = f.Locale.toTime(uhrzeit, format);
    for (const char* format : Zeitformate)
        if (!zeit.isValid())
            zeit = QLocale::c().toTime(uhrzeit, QLatin1String(format));
    return Uebernimm(tag, zeit, datum);
}
