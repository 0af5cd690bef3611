// storage/regional.cpp – the user's date and time formats, date-time text both ways.
//
// A date-time text is read, its blanks run together, as ISO 8601 in any form Qt reads ("T" or
// a blank, milliseconds, "Z" or an offset: that time turned into local time). Otherwise the
// date comes first: the first of the user's own short date, the table below and the short
// dates of all of Qt's locales that reads as many words as it has decides it, whatever follows,
// so a date reads the same with or without a time. The rest is empty (midnight) or a time in
// the user's long or short time format (also the long one of start-up), the table's, or one of
// any locale; anything else leaves the text unread. Two-digit years are read into the window
// from 50 years before to 49 years after the current year.
//
// Of the other locales' dates, those in the user's order of day and month are tried before the
// others, and those that start with a two-digit year last: the program writes a leading year
// with four digits, so such a text comes from an older version. A text that reads only one way
// thus reads as its writer meant, whatever locale wrote it; one that reads two ways is read in
// the user's order.
#include "storage/regional.h"

#include "storage/werte.h"

#include <QCalendar>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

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

bool IstFeld(const QString& stueck) {
    return !stueck.isEmpty() && stueck.front().isLetter();
}

// Whether the format's first field is a two-digit year ("yy/MM/dd").
bool ZweistelligesJahrVorn(const QStringList& stuecke) {
    const auto feld = std::find_if(stuecke.begin(), stuecke.end(), IstFeld);
    return feld != stuecke.end() && *feld == QLatin1String("yy");
}

// Whether the day comes before the month (also when the format has neither).
bool TagVorMonat(const QStringList& stuecke) {
    for (const QString& stueck : stuecke)
        if (stueck.startsWith(u'M') || stueck == u'd' || stueck == QLatin1String("dd"))
            return stueck.startsWith(u'd');
    return true;
}

// Whether the format spells something in words of its locale: month or day names, AM and PM.
bool HatWoerter(const QStringList& stuecke) {
    return std::any_of(stuecke.begin(), stuecke.end(), [](const QString& stueck) {
        return ((stueck.startsWith(u'M') || stueck.startsWith(u'd')) && stueck.size() > 2) ||
               stueck.startsWith(u'A') || stueck.startsWith(u'a');
    });
}

// The short date and the long and short time format of every locale Qt knows, each once: a
// format that spells words with its locale, the others with the C locale. Taken at the first
// text the user's own formats and the tables cannot read.
struct TFremdesFormat {
    QLocale Locale;
    QString Format;
    int Rang = 0; // dates: 0 day before month, 1 month before day, 2 a two-digit year first
};
struct TFremdeFormate {
    std::vector<TFremdesFormat> Daten, Zeiten;
};

const TFremdeFormate& FormateAllerLocales() {
    static const TFremdeFormate formate = [] {
        TFremdeFormate f;
        QSet<QString> gesehen;
        const auto nimm = [&gesehen](std::vector<TFremdesFormat>& liste, const QLocale& locale,
                                     const QString& format, int rang) {
            const bool woerter = HatWoerter(Zerlege(format));
            const QString schluessel = format + u'\n' + (woerter ? locale.bcp47Name() : QString());
            if (format.isEmpty() || gesehen.contains(schluessel))
                return;
            gesehen.insert(schluessel);
            liste.push_back({woerter ? locale : QLocale::c(), format, rang});
        };
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString datum = locale.dateFormat(QLocale::ShortFormat);
            const QStringList stuecke = Zerlege(datum);
            nimm(f.Daten, locale, datum,
                 ZweistelligesJahrVorn(stuecke) ? 2
                 : TagVorMonat(stuecke)         ? 0
                                                : 1);
            nimm(f.Zeiten, locale, OhneFeld(locale.timeFormat(QLocale::LongFormat), u't'), 0);
            nimm(f.Zeiten, locale, OhneFeld(locale.timeFormat(QLocale::ShortFormat), u's'), 0);
        }
        return f;
    }();
    return formate;
}

// The date in as many of the first words as the format has; `woerter` loses them.
QDate DatumAmAnfang(QStringList& woerter, const QLocale& locale, const QString& format) {
    const qsizetype n = format.count(u' ') + 1;
    if (n > woerter.size())
        return {};
    // Qt reads "yy" as 1900..1999, where 29.02.00 does not exist; the Julian calendar has it,
    // and gives day and month for the year in the window.
    const bool zweistellig = Zerlege(format).contains(QStringLiteral("yy"));
    const QCalendar kalender(zweistellig ? QCalendar::System::Julian
                                         : QCalendar::System::Gregorian);
    const QCalendar::YearMonthDay teile =
        kalender.partsFromDate(locale.toDate(woerter.first(n).join(u' '), format, kalender));
    const int heute = QDate::currentDate().year();
    const QDate tag(zweistellig ? JahrImFenster(teile.year % 100, heute) : teile.year, teile.month,
                    teile.day);
    if (tag.isValid())
        woerter.remove(0, n);
    return tag;
}

} // namespace

int JahrImFenster(int zweistellig, int bezugsjahr) {
    const int anfang = bezugsjahr - 50;
    return anfang + ((zweistellig - anfang) % 100 + 100) % 100;
}

QString OhneFeld(const QString& format, QChar buchstabe) {
    QStringList s = Zerlege(format);
    const auto trenner = [&s](qsizetype i) {
        const bool ist =
            i < s.size() && !s[i].isEmpty() && !s[i].front().isLetter() && s[i].front() != u'\'';
        return ist ? &s[i] : nullptr;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!s[i].startsWith(buchstabe))
            continue;
        s[i].clear();
        // The separator before the field goes, or the one after it when the field comes first.
        QString* davor = i > 1 ? trenner(i - 1) : nullptr;
        QString* danach = trenner(i + 1);
        if (davor && danach && (davor->endsWith(u'(') || davor->endsWith(u'[')))
            danach->remove(0, 1); // the closing bracket
        if (davor || danach)
            (davor ? davor : danach)->clear();
    }
    return s.join(QString());
}

const TRegionaleEinstellungen::TFormate& TRegionaleEinstellungen::Formate() const {
    if (Geprueft)
        return F;
    Geprueft = true; // the check below writes and reads with the formats as they are
    F.Datum = F.Locale.dateFormat(QLocale::ShortFormat);
    F.Kurz = OhneFeld(F.Locale.timeFormat(QLocale::ShortFormat), u's');
    F.Lang = F.LangAmStart = OhneFeld(F.Locale.timeFormat(QLocale::LongFormat), u't');
    F.TagZuerst = TagVorMonat(Zerlege(F.Datum));
    if (!UeberstehtDieDatei()) {
        F.Locale = QLocale::c();
        F.Datum = QStringLiteral("yyyy-MM-dd");
        F.Kurz = QStringLiteral("HH:mm");
        F.Lang = F.LangAmStart = QStringLiteral("HH:mm:ss");
    }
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
            const QTime erwartet(t.hour(), t.minute(),
                                 OhneFeld(lang, u's') != lang ? t.second() : 0);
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
    // Two digits read back in the century window: a year outside it is written with four. So
    // is a year that comes first, which two digits would leave to be taken for a day
    // ("26/12/15" reads as 26 December 2015 where the day comes first).
    const int heute = QDate::currentDate().year();
    QStringList datumsformat = Zerlege(f.Datum);
    const bool vorn = ZweistelligesJahrVorn(datumsformat);
    for (QString& stueck : datumsformat)
        if (stueck == QLatin1String("yy") &&
            (vorn || tag.year() != JahrImFenster(tag.year() % 100, heute)))
            stueck = QStringLiteral("yyyy");
    QString text = f.Locale.toString(tag, datumsformat.join(QString()));
    if (zeit.msecsSinceStartOfDay() >= 1000) // not midnight to the second
        text += u' ' + f.Locale.toString(zeit, f.Lang);
    return text;
}

bool TRegionaleEinstellungen::LiesDatumZeit(const QString& text, double& datum) const {
    const QString getrimmt = text.simplified();
    if (getrimmt.isEmpty()) // a missing key: no need to take the formats
        return false;
    const TFormate& f = Formate();
    // Without a zone the time is the one written, even in the hour skipped when summer time
    // starts (where Qt gives an invalid QDateTime).
    const QDateTime iso = QDateTime::fromString(getrimmt, Qt::ISODateWithMs);
    const QDateTime lokal = iso.timeSpec() == Qt::LocalTime ? iso : iso.toLocalTime();
    const bool istIso = iso.date().isValid() && iso.time().isValid();
    QDate tag = istIso ? lokal.date() : QDate();
    QTime zeit = istIso ? lokal.time() : QTime();
    QStringList woerter = getrimmt.split(u' ');
    if (!tag.isValid())
        tag = DatumAmAnfang(woerter, f.Locale, f.Datum);
    for (const auto& [tagZuerst, monatZuerst] : Datumsformate)
        for (const char* format :
             {f.TagZuerst ? tagZuerst : monatZuerst, f.TagZuerst ? monatZuerst : tagZuerst})
            if (!tag.isValid() && format)
                tag = DatumAmAnfang(woerter, QLocale::c(), QLatin1String(format));
    if (!tag.isValid())
        for (const int rang : {f.TagZuerst ? 0 : 1, f.TagZuerst ? 1 : 0, 2})
            for (const TFremdesFormat& format : FormateAllerLocales().Daten)
                if (!tag.isValid() && format.Rang == rang)
                    tag = DatumAmAnfang(woerter, format.Locale, format.Format);
    const QString uhrzeit = woerter.join(u' ');
    if (uhrzeit.isEmpty())
        zeit = QTime(0, 0);
    for (const QString& format : {f.Lang, f.LangAmStart, f.Kurz})
        if (!zeit.isValid())
            zeit = f.Locale.toTime(uhrzeit, format);
    for (const char* format : Zeitformate)
        if (!zeit.isValid())
            zeit = QLocale::c().toTime(uhrzeit, QLatin1String(format));
    if (!zeit.isValid() && tag.isValid())
        for (const TFremdesFormat& format : FormateAllerLocales().Zeiten)
            if (!zeit.isValid())
                zeit = format.Locale.toTime(uhrzeit, format.Format);
    // 1.1.1 .. 31.12.9999, the days that have a day count
    if (!tag.isValid() || !zeit.isValid() || tag.year() < 1 || tag.year() > 9999)
        return false;
    datum = AlsTagZahl(tag, zeit);
    return true;
}
