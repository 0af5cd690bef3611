// storage/regional.h – the user's date and time formats, taken once at start-up.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <memory>
#include <vector>

// Day counts as kept in core: days since 30.12.1899 00:00 local time, the time as the fraction.
double AlsTagZahl(const QDateTime& zeit);
QDateTime AusTagZahl(double datum);
double JetztAlsTagZahl();
// The same for a date and a time of day; the reverse gives false outside 1.1.1 .. 31.12.9999.
double AlsTagZahl(QDate tag, QTime zeit);
bool ZerlegeTagZahl(double datum, QDate& tag, QTime& zeit);

// Short date, short time and long time format (QDateTime format strings). The long time
// format is the only one that changes during a run (the highscore list switches it to
// the short one). The short time has no seconds and the long time no time zone, whatever
// the locale says.
// A locale whose date-time texts would not come back from the settings file (characters
// outside Windows-1252, or texts Qt cannot read back) gets "yyyy-MM-dd", "HH:mm" and
// "HH:mm:ss" instead. Two-digit years are read into the window from 50 years before to
// 49 years after the current year.
class TRegionaleEinstellungen {
public:
    TRegionaleEinstellungen() : TRegionaleEinstellungen(QLocale::system()) {}
    explicit TRegionaleEinstellungen(const QLocale& locale);

    QString KurzesDatum() const { return Datum; }
    QString KurzeZeit() const { return Kurz; }
    QString LangeZeit() const { return Lang; }
    void SetzeLangeZeit(const QString& format) { Lang = format; }

    // A day count as text: short date, then a blank and the long time unless it is midnight.
    QString DatumZeitText(double datum) const;
    // The reverse; false when the text is empty or nothing reads it. Accepts the date with
    // the long time, the long time of start-up, the short time, or alone. Failing those,
    // texts written under other regional settings or on other systems: the date with the
    // other year length and the time with or without seconds and AM/PM, ISO 8601, the
    // German and US Windows defaults, and what this program writes under C, de_DE, en_US,
    // en_GB and fr_FR. The first that reads the whole text decides.
    bool LiesDatumZeit(const QString& text, double& datum) const;

    // A way of writing a date-time and the locale whose names it uses.
    struct TLeseFormat {
        QLocale Locale;
        QString Format;
        bool Zweistellig = false; // two-digit year, read into the century window
        // How many runs of digits a text it reads has; -1 where that is not known.
        int Zahlen = -1;
    };

private:
    QLocale Locale;
    QString Datum, Kurz, Lang;
    QString LangAmStart; // still accepted when reading after SetzeLangeZeit
    // The formats tried after the user's own, made on the first text that needs them and
    // shared by copies.
    mutable std::shared_ptr<const std::vector<TLeseFormat>> Ausweich;

    // Only the user's formats: what the check of the locale and texts of this run need.
    bool LiesEigeneFormate(const QString& getrimmt, double& datum) const;
    const std::vector<TLeseFormat>& AusweichFormate() const;
    static bool UeberstehtDieDatei(TRegionaleEinstellungen probe);
};

// A two-digit year (0..99) as the year in the century window around `bezugsjahr`:
// from bezugsjahr - 50 to bezugsjahr + 49.
int JahrImFenster(int zweistellig, int bezugsjahr);

// QLocale's long time format without its time zone part ("t", "(t)" and their blank).
QString OhneZeitzone(const QString& format);
// A time format without its seconds (and the separator before them).
QString OhneSekunden(const QString& format);
