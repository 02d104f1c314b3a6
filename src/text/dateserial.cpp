// Date serial conversions.
#include "text/dateserial.h"

#include <algorithm>

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
}

// Serial 0 is 30 December 1899, so 31 December 1899 is 1 and 1 January 1900 is 2; a day before the
// epoch gives a negative serial.
int toDateSerial(const QDate& day) {
    return static_cast<int>(kEpoch.daysTo(day));
}

double toDateSerial(const QDateTime& when) {
    QTime t = when.time();
    // Integer division drops the milliseconds before the fraction is taken, so 12:00:00.999 gives
    // exactly 0.5.
    double fraction = (t.msecsSinceStartOfDay() / 1000) / 86400.0;
    return toDateSerial(when.date()) + fraction;
}

int secondsOfDay(double serial) {
    // The floor keeps the fraction in [0, 1) for negative serials too: -0.25 is day -1 at 0.75,
    // which is 64800 seconds, 18:00 on 29 December 1899.
    double fraction = serial - std::floor(serial);
    int s = static_cast<int>(std::lround(fraction * 86400.0));
    // A fraction within half a second of the next midnight rounds to 86400, which is clamped to
    // 86399 (23:59:59) so the time stays on the serial's own day.
    return s >= 86400 ? 86399 : s;
}

QDateTime fromDateSerial(double serial) {
    double day = std::floor(serial);
    QDate date = kEpoch.addDays(static_cast<qint64>(day));
    return QDateTime(date, QTime(0, 0).addSecs(secondsOfDay(serial)));
}

int minutesSince(int startSecondsOfDay, int nowSecondsOfDay) {
    int seconds = nowSecondsOfDay - startSecondsOfDay;
    // Rounding puts the start at most a second ahead; further back it was before midnight.
    if (seconds < -60)
        seconds += 24 * 60 * 60;
    return std::max(seconds, 0) / 60;
}
