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
#include <vector>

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

// A format string in pieces: a run of one letter (a field such as "dd" or "yyyy"), quoted
// text, or the separators between them (everything else).
struct TStueck {
    QString Text;
    char16_t Buchstabe = 0; // of a run of letters
    bool Trenner = false;
};

std::vector<TStueck> Zerlege(const QString& format) {
    std::vector<TStueck> stuecke;
    for (qsizetype i = 0, ende = 0; i < format.size(); i = ende) {
        const QChar c = format[i];
        const bool trenner = !c.isLetter() && c != u'\'';
        ende = c == u'\'' ? format.indexOf(u'\'', i + 1) + 1 : i + 1;
        if (ende == 0) // no closing quote
            ende = format.size();
        while (c != u'\'' && ende < format.size() &&
               (trenner ? !format[ende].isLetter() && format[ende] != u'\'' : format[ende] == c))
            ++ende;
        stuecke.push_back(
            {format.sliced(i, ende - i), c.isLetter() ? c.unicode() : u'\0', trenner});
    }
    return stuecke;
}

QString Zusammen(const std::vector<TStueck>& stuecke) {
    QString format;
    for (const TStueck& stueck : stuecke)
        format += stueck.Text;
    return format;
}

// The length of the first run of this letter in the format; 0 when there is none.
qsizetype FeldLaenge(const QString& format, char16_t buchstabe) {
    for (const TStueck& stueck : Zerlege(format))
        if (stueck.Buchstabe == buchstabe)
            return stueck.Text.size();
    return 0;
}

// The format without the runs of this letter, each with brackets around it and the separator
// that sets it apart: the one before it, or the one after it when the field comes first.
QString OhneFeld(const QString& format, char16_t buchstabe) {
    std::vector<TStueck> s = Zerlege(format);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].Buchstabe != buchstabe)
            continue;
        s[i].Text.clear();
        TStueck* davor = i > 1 && s[i - 1].Trenner ? &s[i - 1] : nullptr;
        TStueck* danach = i + 1 < s.size() && s[i + 1].Trenner ? &s[i + 1] : nullptr;
        if (davor && danach && davor->Text.endsWith(u'(') && danach->Text.startsWith(u')'))
            danach->Text.remove(0, 1);
        if (davor)
            davor->Text.clear();
        else if (danach)
            danach->Text.clear();
    }
    return Zusammen(s);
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
    const QString text = woerter.first(n).join(u' ');
    QDate tag;
    if (FeldLaenge(format, u'y') != 2) {
        tag = locale.toDate(text, format);
    } else {
        // Qt reads "yy" as 1900..1999, where 29.02.00 does not exist; the Julian calendar has
        // it, and gives day and month for the year in the window.
        const QCalendar julianisch(QCalendar::System::Julian);
        const QCalendar::YearMonthDay teile =
            julianisch.partsFromDate(locale.toDate(text, format, julianisch));
        if (teile.isValid())
            tag = QDate(JahrImFenster(teile.year % 100, QDate::currentDate().year()), teile.month,
                        teile.day);
    }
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
    if (!zeit.isValid())
        return 0;
    return AlsTagZahl(zeit.date(), zeit.time());
}

QDateTime AusTagZahl(double datum) {
    QDate tag;
    QTime zeit;
    if (!ZerlegeTagZahl(datum, tag, zeit))
        return {};
    return QDateTime(tag, zeit);
}

double JetztAlsTagZahl() {
    return AlsTagZahl(QDateTime::currentDateTime());
}

int JahrImFenster(int zweistellig, int bezugsjahr) {
    const int anfang = bezugsjahr - 50;
    return anfang + ((zweistellig - anfang) % 100 + 100) % 100;
}

QString OhneZeitzone(const QString& format) {
    return OhneFeld(format, u't');
}

QString OhneSekunden(const QString& format) {
    return OhneFeld(format, u's');
}

TRegionaleEinstellungen::TRegionaleEinstellungen(const QLocale& locale)
    : F{locale,
        locale.dateFormat(QLocale::ShortFormat),
        OhneSekunden(locale.timeFormat(QLocale::ShortFormat)),
        OhneZeitzone(locale.timeFormat(QLocale::LongFormat)),
        {}} {
    F.LangAmStart = F.Lang;
    for (const TStueck& stueck : Zerlege(F.Datum))
        if (stueck.Buchstabe == u'M' || (stueck.Buchstabe == u'd' && stueck.Text.size() <= 2)) {
            TagZuerst = stueck.Buchstabe == u'd';
            break;
        }
}

const TRegionaleEinstellungen::TFormate& TRegionaleEinstellungen::Formate() const {
    if (!Geprueft) {
        Geprueft = true; // the check writes and reads with the formats as they are
        if (!UeberstehtDieDatei())
            F = {QLocale::c(), QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm"),
                 QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss")};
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
    QString datumsformat = f.Datum;
    if (tag.year() != JahrImFenster(tag.year() % 100, QDate::currentDate().year())) {
        std::vector<TStueck> stuecke = Zerlege(f.Datum);
        for (TStueck& stueck : stuecke)
            if (stueck.Buchstabe == u'y' && stueck.Text.size() == 2)
                stueck.Text = QStringLiteral("yyyy");
        datumsformat = Zusammen(stuecke);
    }
    QString text = f.Locale.toString(tag, datumsformat);
    if (zeit.hour() != 0 || zeit.minute() != 0 || zeit.second() != 0)
        text += u' ' + f.Locale.toString(zeit, f.Lang);
    return text;
}

bool TRegionaleEinstellungen::LiesDatumZeit(const QString& text, double& datum) const {
    const TFormate& f = Formate();
    const QString getrimmt = text.simplified();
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
             {TagZuerst ? tagZuerst : monatZuerst, TagZuerst ? monatZuerst : tagZuerst})
            if (!tag.isValid() && format)
                tag = DatumAmAnfang(woerter, QLocale::c(), QLatin1String(format));
    if (!tag.isValid())
        return false;
    const QString uhrzeit = woerter.join(u' ');
    if (uhrzeit.isEmpty())
        return Uebernimm(tag, QTime(0, 0), datum);
    QTime zeit;
    for (const QString& format : {f.Lang, f.LangAmStart, f.Kurz})
        if (!zeit.isValid())
            zeit = f.Locale.toTime(uhrzeit, format);
    for (const char* format : Zeitformate)
        if (!zeit.isValid())
            zeit = QLocale::c().toTime(uhrzeit, QLatin1String(format));
    return Uebernimm(tag, zeit, datum);
}
