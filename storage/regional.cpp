// storage/regional.cpp – day counts, the user's date and time formats, date-time text both ways.
#include "storage/regional.h"

#include "storage/werte.h"

#include <QCalendar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qint64 MillisekundenProTag = 86400000;
// 1.1.1 and 31.12.9999 as day counts: beyond them there is no date.
constexpr double KleinsteTagZahl = -693593.0;
constexpr double GroessteTagZahl = 2958466.0;

QDate Nullpunkt() {
    return QDate(1899, 12, 30);
}

// Whether the format writes the year with two digits ("yy" outside quoted text).
bool HatZweistelligesJahr(const QString& format) {
    bool inZitat = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'') {
            inZitat = !inZitat;
            continue;
        }
        if (inZitat || format[i] != u'y')
            continue;
        qsizetype lauf = 1;
        while (i + 1 < format.size() && format[i + 1] == u'y') {
            ++lauf;
            ++i;
        }
        if (lauf == 2)
            return true;
    }
    return false;
}

// Whether the format shows this field (a format letter outside quoted text).
bool HatFeld(const QString& format, char16_t feld) {
    bool inZitat = false;
    for (const QChar c : format) {
        if (c == u'\'')
            inZitat = !inZitat;
        else if (!inZitat && c == feld)
            return true;
    }
    return false;
}

// Whether the format shows a name: of a month or a day, or the AM/PM marker.
bool HatNamen(const QString& format) {
    return format.contains(QLatin1String("MMM")) || format.contains(QLatin1String("ddd")) ||
           HatFeld(format, u'A') || HatFeld(format, u'a');
}

// How many runs of digits the texts of this format have: numeric fields side by side make
// one. -1 when the format holds digits of its own.
int ZahlenImFormat(const QString& format) {
    int zahlen = 0;
    bool zahlDavor = false;
    bool inZitat = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c.isDigit())
            return -1;
        if (c == u'\'') {
            inZitat = !inZitat;
            zahlDavor = false;
            continue;
        }
        if (inZitat)
            continue;
        qsizetype lauf = 1;
        while (i + 1 < format.size() && format[i + 1] == c) {
            ++lauf;
            ++i;
        }
        const bool name = (c == u'M' || c == u'd') && lauf >= 3;
        const bool zahl = !name && QStringView(u"dMyHhmsz").contains(c);
        if (zahl && !zahlDavor)
            ++zahlen;
        zahlDavor = zahl;
    }
    return zahlen;
}

int ZahlenImText(const QString& text) {
    int zahlen = 0;
    bool zahlDavor = false;
    for (const QChar c : text) {
        const bool zahl = c.isDigit();
        if (zahl && !zahlDavor)
            ++zahlen;
        zahlDavor = zahl;
    }
    return zahlen;
}

// Whether the character may stand between two fields and goes with a field that is dropped.
bool IstTrenner(QChar c) {
    return !c.isLetter() && c != u'\'';
}

// The format without the runs of format letters that start with one of `anfang` and go on
// with `weiter`, each with the separator that sets it apart: the one before it, or the one
// after it when the field comes first. Quoted text stays.
QString OhneFeld(QString format, QStringView anfang, QStringView weiter) {
    bool inZitat = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'') {
            inZitat = !inZitat;
            continue;
        }
        if (inZitat || !anfang.contains(format[i]))
            continue;
        qsizetype ende = i + 1;
        while (ende < format.size() && weiter.contains(format[ende]))
            ++ende;
        qsizetype von = i;
        while (von > 0 && IstTrenner(format[von - 1]))
            --von;
        if (von == 0 || von == i) {
            von = i;
            while (ende < format.size() && IstTrenner(format[ende]))
                ++ende;
        }
        format.remove(von, ende - von);
        i = von - 1;
    }
    return format;
}

// Every run of the format letter outside quoted text replaced by `ersatz(length)`.
template <typename F> QString ErsetzeFeld(const QString& format, char16_t feld, F ersatz) {
    QString ergebnis;
    bool inZitat = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'')
            inZitat = !inZitat;
        if (inZitat || format[i] != feld) {
            ergebnis += format[i];
            continue;
        }
        qsizetype lauf = 1;
        while (i + 1 < format.size() && format[i + 1] == feld) {
            ++lauf;
            ++i;
        }
        ergebnis += ersatz(lauf);
    }
    return ergebnis;
}

// The date format with a four-digit year where it has a two-digit one, and the other way round.
QString AndereJahreslaenge(const QString& format) {
    return ErsetzeFeld(format, u'y', [](qsizetype lauf) {
        return QString(lauf == 2 ? 4 : lauf == 4 ? 2 : lauf, u'y');
    });
}

// The time format with an AM/PM marker where it has none, and the other way round. Without
// the marker "h" reads hours up to 23; with it the hour goes from 1 to 12.
QString AndereTageshaelfte(const QString& format) {
    if (HatFeld(format, u'A') || HatFeld(format, u'a'))
        return OhneFeld(format, u"Aa", u"AaPp");
    return ErsetzeFeld(format, u'H', [](qsizetype) { return QStringLiteral("h"); }) +
           QStringLiteral(" AP");
}

// The date-time read with one format, as a day count; false when the format does not read the
// whole text or the day lies outside 1.1.1 .. 31.12.9999.
bool LiesMitFormat(const TRegionaleEinstellungen::TLeseFormat& format, const QString& text,
                   double& datum) {
    // A local time that does not exist (the hour skipped when summer time starts) gives an
    // invalid QDateTime that still holds the date and time read; those are what counts.
    const auto gelungen = [](const QDateTime& gelesen) {
        return gelesen.date().isValid() && gelesen.time().isValid();
    };
    // Only dates that can be written again count (1.1.1 to 31.12.9999).
    const auto uebernimm = [&datum](QDate tag, QTime zeit) {
        const double tage = AlsTagZahl(tag, zeit);
        if (!tag.isValid() || tage < KleinsteTagZahl || tage >= GroessteTagZahl)
            return false;
        datum = tage;
        return true;
    };
    const int bezugsjahr = QDate::currentDate().year();
    QDateTime gelesen = format.Locale.toDateTime(text, format.Format);
    if (gelungen(gelesen)) {
        QDate tag = gelesen.date();
        // Qt reads "yy" as 1900..1999.
        if (format.Zweistellig)
            tag = QDate(JahrImFenster(tag.year() % 100, bezugsjahr), tag.month(), tag.day());
        if (uebernimm(tag, gelesen.time()))
            return true;
    }
    if (!format.Zweistellig)
        return false;
    // 29.02.00 does not exist in 1900; the Julian calendar has it, and gives day and month for
    // the year in the window.
    const QCalendar julianisch(QCalendar::System::Julian);
    gelesen = format.Locale.toDateTime(text, format.Format, julianisch);
    if (!gelungen(gelesen))
        return false;
    const QCalendar::YearMonthDay teile = julianisch.partsFromDate(gelesen.date());
    const QDate tag(JahrImFenster(teile.year % 100, bezugsjahr), teile.month, teile.day);
    return uebernimm(tag, gelesen.time());
}

// The verdict of UeberstehtDieDatei, kept for the rest of the run: it parses a dozen texts,
// and every window that is built asks again for the same locale. Everything the verdict
// depends on is part of the key.
struct TPruefung {
    QLocale Locale;
    QString Datum, Kurz, Lang;
    int Jahr = 0; // two-digit years are read in a window around the current year
    bool Uebersteht = false;
};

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
    const int abstand = ((zweistellig - anfang) % 100 + 100) % 100;
    return anfang + abstand;
}

QString OhneZeitzone(const QString& format) {
    // The zone goes with its brackets and with the blank or comma that set it apart.
    const auto trenner = [](QChar c) { return c.isSpace() || c == u','; };
    QString ergebnis;
    bool inZitat = false;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            inZitat = !inZitat;
        if (inZitat || c != u't') {
            ergebnis += c;
            continue;
        }
        while (i + 1 < n && format[i + 1] == u't')
            ++i;
        if (i + 1 < n && !ergebnis.isEmpty() &&
            ((ergebnis.back() == u'(' && format[i + 1] == u')') ||
             (ergebnis.back() == u'[' && format[i + 1] == u']'))) {
            ergebnis.chop(1);
            ++i;
        }
        if (!ergebnis.isEmpty() && trenner(ergebnis.back())) {
            while (!ergebnis.isEmpty() && trenner(ergebnis.back()))
                ergebnis.chop(1);
        } else {
            while (i + 1 < n && trenner(format[i + 1]))
                ++i;
        }
    }
    return ergebnis;
}

QString OhneSekunden(const QString& format) {
    return OhneFeld(format, u"s", u"s");
}

// Whether date-times written with these formats come back unchanged from the settings
// file, which holds Windows-1252 text: names, digits or letters outside that code page
// become "?", and Qt cannot read every locale's text back.
bool TRegionaleEinstellungen::UeberstehtDieDatei(TRegionaleEinstellungen probe) {
    const QDateTime proben[] = {QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5)),
                                QDateTime(QDate(2026, 1, 2), QTime(9, 0, 59)),
                                QDateTime(QDate(2026, 1, 2), QTime(0, 0))};
    for (const QString& lang : {probe.LangeZeit(), probe.KurzeZeit()}) {
        probe.SetzeLangeZeit(lang);
        const bool sekunden = HatFeld(lang, u's');
        for (const QDateTime& zeit : proben) {
            const QTime erwartet(zeit.time().hour(), zeit.time().minute(),
                                 sekunden ? zeit.time().second() : 0);
            const QString text = probe.DatumZeitText(AlsTagZahl(zeit));
            double gelesen = 0;
            if (!probe.LiesEigeneFormate(AusWindows1252(AlsWindows1252(text)).trimmed(), gelesen) ||
                gelesen != AlsTagZahl(zeit.date(), erwartet))
                return false;
        }
    }
    return true;
}

TRegionaleEinstellungen::TRegionaleEinstellungen(const QLocale& locale)
    : Locale(locale), Datum(locale.dateFormat(QLocale::ShortFormat)),
      Kurz(OhneSekunden(locale.timeFormat(QLocale::ShortFormat))),
      Lang(OhneZeitzone(locale.timeFormat(QLocale::LongFormat))), LangAmStart(Lang) {
    // One window thread uses it: no lock.
    static std::vector<TPruefung> gemerkt;
    const int jahr = QDate::currentDate().year();
    const auto gleich = [&](const TPruefung& p) {
        return p.Locale == locale && p.Locale.name() == locale.name() && p.Jahr == jahr &&
               p.Datum == Datum && p.Kurz == Kurz && p.Lang == Lang;
    };
    auto gefunden = std::find_if(gemerkt.begin(), gemerkt.end(), gleich);
    if (gefunden == gemerkt.end())
        gefunden = gemerkt.insert(
            gemerkt.end(), TPruefung{locale, Datum, Kurz, Lang, jahr, UeberstehtDieDatei(*this)});
    if (gefunden->Uebersteht)
        return;
    // Numeric formats every reader of the file can take back.
    Locale = QLocale::c();
    Datum = QStringLiteral("yyyy-MM-dd");
    Kurz = QStringLiteral("HH:mm");
    Lang = LangAmStart = QStringLiteral("HH:mm:ss");
}

QString TRegionaleEinstellungen::DatumZeitText(double datum) const {
    QDate tag;
    QTime zeit;
    if (!ZerlegeTagZahl(datum, tag, zeit))
        return {};
    QString text = Locale.toString(tag, Datum);
    if (zeit.hour() != 0 || zeit.minute() != 0 || zeit.second() != 0)
        text += u' ' + Locale.toString(zeit, Lang);
    return text;
}

bool TRegionaleEinstellungen::LiesDatumZeit(const QString& text, double& datum) const {
    const QString getrimmt = text.trimmed();
    if (getrimmt.isEmpty())
        return false;
    if (LiesEigeneFormate(getrimmt, datum))
        return true;
    // Qt takes some microseconds for each format; most of them need other digits.
    const int zahlen = ZahlenImText(getrimmt);
    for (const TLeseFormat& format : AusweichFormate())
        if ((format.Zahlen < 0 || format.Zahlen == zahlen) &&
            LiesMitFormat(format, getrimmt, datum))
            return true;
    return false;
}

bool TRegionaleEinstellungen::LiesEigeneFormate(const QString& getrimmt, double& datum) const {
    // A value may carry the time with or without seconds, or no time at all.
    QStringList formate{Datum + u' ' + Lang, Datum + u' ' + LangAmStart, Datum + u' ' + Kurz,
                        Datum};
    formate.removeDuplicates();
    const bool zweistellig = HatZweistelligesJahr(Datum);
    for (const QString& format : formate)
        if (LiesMitFormat(TLeseFormat{Locale, format, zweistellig}, getrimmt, datum))
            return true;
    return false;
}

const std::vector<TRegionaleEinstellungen::TLeseFormat>&
TRegionaleEinstellungen::AusweichFormate() const {
    if (Ausweich)
        return *Ausweich;
    auto liste = std::make_shared<std::vector<TLeseFormat>>();
    const QStringList eigene{Datum + u' ' + LangAmStart, Datum + u' ' + Kurz, Datum};
    // Where the format has only digits, any locale whose texts survive the file reads it alike.
    const auto gleich = [](const QLocale& a, const QLocale& b, const QString& format) {
        return a == b || !HatNamen(format);
    };
    const auto dazu = [&](const QLocale& locale, const QString& format) {
        if (gleich(locale, Locale, format) && eigene.contains(format))
            return;
        for (const TLeseFormat& da : *liste)
            if (da.Format == format && gleich(da.Locale, locale, format))
                return;
        liste->push_back(
            TLeseFormat{locale, format, HatZweistelligesJahr(format), ZahlenImFormat(format)});
    };

    // The user's date with the other year length, the time with and without seconds and
    // AM/PM: the same regional settings as another system or version writes them.
    QStringList zeiten;
    for (const QString& zeit : {LangAmStart, Kurz, AndereTageshaelfte(LangAmStart)})
        zeiten << zeit << OhneSekunden(zeit);
    zeiten.removeDuplicates();
    for (const QString& datum : {Datum, AndereJahreslaenge(Datum)}) {
        for (const QString& zeit : zeiten)
            dazu(Locale, datum + u' ' + zeit);
        dazu(Locale, datum);
    }

    // Fixed formats of other systems: ISO 8601, then the defaults of German and US Windows.
    const QLocale c = QLocale::c();
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd'T'HH:mm",
          "yyyy-MM-dd", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy",
          "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy"})
        dazu(c, QString::fromLatin1(format));

    // What this program writes under other common regional settings.
    for (const char* name : {"C", "de_DE", "en_US", "en_GB", "fr_FR"}) {
        const TRegionaleEinstellungen andere{QLocale(QString::fromLatin1(name))};
        dazu(andere.Locale, andere.Datum + u' ' + andere.LangAmStart);
        dazu(andere.Locale, andere.Datum + u' ' + andere.Kurz);
        dazu(andere.Locale, andere.Datum);
    }
    Ausweich = std::move(liste);
    return *Ausweich;
}
