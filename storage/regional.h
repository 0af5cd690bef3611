// storage/regional.h – the user's date and time formats, date-time texts both ways.
#pragma once

#include "storage/tagzahl.h"

#include <QLocale>
#include <QString>

// The user's short date, short time and long time format (QDateTime format strings), taken
// from the locale at the first use (not at start-up). The long time format is the only one
// that changes during a run (the highscore list switches it to the short one). The short time
// has no seconds and the long time no time zone, whatever the locale says. A locale whose
// date-time texts would not come back from the settings file (characters outside
// Windows-1252, or texts Qt cannot read back) gets "yyyy-MM-dd", "HH:mm" and "HH:mm:ss".
class TRegionaleEinstellungen {
public:
    TRegionaleEinstellungen() : TRegionaleEinstellungen(QLocale::system()) {}
    explicit TRegionaleEinstellungen(const QLocale& locale) { F.Locale = locale; }

    QString KurzesDatum() const { return Formate().Datum; }
    QString KurzeZeit() const { return Formate().Kurz; }
    QString LangeZeit() const { return Formate().Lang; }
    void SetzeLangeZeit(const QString& format);

    // A day count as text: short date, then a blank and the long time unless it is midnight.
    // A year that two digits would give back in another century is written with four, and so
    // is a year that comes first, which two digits would leave to be read as a day.
    QString DatumZeitText(double datum) const;
    // The reverse; false when the text is empty or nothing reads it. Texts that other locales
    // wrote are read too. How a text is read is explained at the top of regional.cpp.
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

// The format without its fields of this letter, each with the separator that sets it apart
// and brackets around it: 't' for the time zone, 's' for the seconds.
QString OhneFeld(const QString& format, QChar buchstabe);
