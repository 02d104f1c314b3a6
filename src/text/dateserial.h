// Date serials as the results file stores them: days since 30 December 1899, with the time of
// day as the fraction.
#pragma once
#include <QDate>
#include <QDateTime>

double toDateSerial(const QDateTime& when);
int toDateSerial(const QDate& day);
QDateTime fromDateSerial(double serial);
// Seconds since midnight of the time of day in a serial (rounded to the nearest second).
int secondsOfDay(double serial);
// Whole minutes from `startSecondsOfDay` to `nowSecondsOfDay` (seconds since midnight), as the
// menu and the drill show the time since sign-in. A start before midnight counts on into the
// next day; a start a moment ahead of now (it is rounded to the second) is 0 minutes.
int minutesSince(int startSecondsOfDay, int nowSecondsOfDay);
