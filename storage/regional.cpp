// storage/regional.cpp – day counts, the user's date and time formats, date-time text both ways.
#include "storage/regional.h"

#include "storage/werte.h"

#include <QCalendar>
#include <QMutex>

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

// Whether date-times written with these formats come back unchanged from the settings
// file, which holds Windows-1252 text: names, digits or letters outside that code page
// become "?", and Qt cannot read every locale's text back.
bool UeberstehtDieDatei(TRegionaleEinstellungen probe) {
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
            if (!probe.LiesDatumZeit(AusWindows1252(AlsWindows1252(text)), gelesen) ||
                gelesen != AlsTagZahl(zeit.date(), erwartet))
                return false;
        }
    }
    return true;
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

bool UeberstehtDieDateiGemerkt(const TRegionaleEinstellungen& probe, const QLocale& locale) {
    static QMutex sperre;
    static std::vector<TPruefung> gemerkt;
    const int jahr = QDate::currentDate().year();
    const auto gleich = [&](const TPruefung& p) {
        return p.Locale == locale && p.Locale.name() == locale.name() && p.Jahr == jahr &&
               p.Datum == probe.KurzesDatum() && p.Kurz == probe.KurzeZeit() &&
               p.Lang == probe.LangeZeit();
    };
    {
        const QMutexLocker halter(&sperre);
        const auto gefunden = std::find_if(gemerkt.begin(), gemerkt.end(), gleich);
        if (gefunden != gemerkt.end())
            return gefunden->Uebersteht;
    }
    const bool uebersteht = UeberstehtDieDatei(probe);
    const QMutexLocker halter(&sperre);
    if (std::none_of(gemerkt.begin(), gemerkt.end(), gleich))
        gemerkt.push_back(TPruefung{locale, probe.KurzesDatum(), probe.KurzeZeit(),
                                    probe.LangeZeit(), jahr, uebersteht});
    return uebersteht;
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

TRegionaleEinstellungen::TRegionaleEinstellungen(const QLocale& locale)
    : Locale(locale), Datum(locale.dateFormat(QLocale::ShortFormat)),
      Kurz(locale.timeFormat(QLocale::ShortFormat)),
      Lang(OhneZeitzone(locale.timeFormat(QLocale::LongFormat))), LangAmStart(Lang) {
    if (UeberstehtDieDateiGemerkt(*this, locale))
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
    // A value may carry the time with or without seconds, or no time at all.
    QStringList formate{Datum + u' ' + Lang, Datum + u' ' + LangAmStart, Datum + u' ' + Kurz,
                        Datum};
    formate.removeDuplicates();
    const bool zweistellig = HatZweistelligesJahr(Datum);
    const int bezugsjahr = QDate::currentDate().year();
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
    for (const QString& format : formate) {
        QDateTime gelesen = Locale.toDateTime(getrimmt, format);
        if (gelungen(gelesen)) {
            QDate tag = gelesen.date();
            // Qt reads "yy" as 1900..1999.
            if (zweistellig)
                tag = QDate(JahrImFenster(tag.year() % 100, bezugsjahr), tag.month(), tag.day());
            if (uebernimm(tag, gelesen.time()))
                return true;
        }
        if (!zweistellig)
            continue;
        // 29.02.00 does not exist in 1900; the Julian calendar has it, and gives day and
        // month for the year in the window.
        const QCalendar julianisch(QCalendar::System::Julian);
        gelesen = Locale.toDateTime(getrimmt, format, julianisch);
        if (!gelungen(gelesen))
            continue;
        const QCalendar::YearMonthDay teile = julianisch.partsFromDate(gelesen.date());
        const QDate tag(JahrImFenster(teile.year % 100, bezugsjahr), teile.month, teile.day);
        if (uebernimm(tag, gelesen.time()))
            return true;
    }
    return false;
}
