// storage/tagzahl.h – day counts as kept in core, to and from Qt's dates and times.
#pragma once

#include <QDateTime>

// Days since 30.12.1899 00:00 local time, the time as the fraction.
double AlsTagZahl(const QDateTime& zeit);
double JetztAlsTagZahl();
// The same for a date and a time of day; the reverse gives false outside 1.1.1 .. 31.12.9999.
double AlsTagZahl(QDate tag, QTime zeit);
bool ZerlegeTagZahl(double datum, QDate& tag, QTime& zeit);
