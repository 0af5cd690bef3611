// storage/regional.h – the user's date and time formats, taken once at start-up.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Day counts as kept in core: days since 30.12.1899 00:00 local time, the time as the fraction.
double AlsTagZahl(const QDateTime& zeit);
QDateTime AusTagZahl(double datum);
double JetztAlsTagZahl();
// The same for a date and a time of day; the reverse gives false outside 1.1.1 .. 31.12.9999.
double AlsTagZahl(QDate tag, QTime zeit);
bool ZerlegeTagZahl(double datum, QDate& tag, QTime& zeit);

// The user's short date, short time and long time format (QDateTime format strings), taken
// from the locale at the first use (not at start-up). The long time format is the only one
// that changes during a run (the highscore list switches it to the short one). The short time
// has no seconds and the long time no time zone, whatever the locale says. A locale whose
// date-time texts would not come back from the settings file (characters outside
// Windows-1252, or texts Qt cannot read back) gets "yyyy-MM-dd", "HH:mm" and "HH:mm:ss".
class TRegionaleEinstellungen {
public:
    TRegionaleEinstellungen() : TRegionaleEinstellungen(QLocale::system()) {}
    explicit TRegionaleEinstellungen(const QLocale& locale);

    QString KurzesDatum() const { return Formate().Datum; }
    QString KurzeZeit() const { return Formate().Kurz; }
    QString LangeZeit() const { return Formate().Lang; }
    void SetzeLangeZeit(const QString& format);

    // A day count as text: short date, then a blank and the long time unless it is midnight.
    // A year that two digits would give back in another century is written with four.
    QString DatumZeitText(double datum) const;
    // The reverse; false when the text is empty or nothing reads it. How a text is read is
    // explained at the top of regional.cpp.
    bool LiesDatumZeit(const QString& text, double& datum) const;

private:
    struct TFormate {
        QLocale Locale;
        QString Datum, Kurz, Lang;
        QString LangAmStart; // still read after SetzeLangeZeit
        // Whether the locale's short date puts the day before the month: the order in which
        // a date that reads either way is read.
        bool TagZuerst = true;
    };
    mutable TFormate F;
    mutable bool Geprueft = false;

    const TFormate& Formate() const;
    bool UeberstehtDieDatei() const;
};

// A two-digit year (0..99) as the year in the century window around `bezugsjahr`:
// from bezugsjahr - 50 to bezugsjahr + 49.
int JahrImFenster(int zweistellig, int bezugsjahr);

// QLocale's long time format without its time zone part ("t", "(t)" and their blank).
QString OhneZeitzone(const QString& format);
// A time format without its seconds (and the separator before them).
QString OhneSekunden(const QString& format);
