// storage/tagzahl.cpp – day counts as kept in core, to and from Qt's dates and times.
#include "storage/tagzahl.h"

#include <cmath>

namespace {

constexpr qint64 MillisekundenProTag = 86400000;
// 1.1.1 and 31.12.9999 as day counts: beyond them there is no date.
constexpr double KleinsteTagZahl = -693593.0;
constexpr double GroessteTagZahl = 2958466.0;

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

double JetztAlsTagZahl() {
    return AlsTagZahl(QDateTime::currentDateTime());
}
