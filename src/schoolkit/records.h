// Results records of made-up schools, filled in as the program fills in the records it appends,
// and the one writer of their results files.
#pragma once
#include "results/resultsfile.h"
#include "state/resultstables.h"
#include "text/dateserial.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <vector>

// One round of `student` at `level` taking `time` s, on the day and time of day given as
// serials, from site 12345 with no points carried over.
ResultRecord roundRecord(double date, double clock, int student, int level, std::int32_t time);
// The same at a moment; the time of day is kept to the whole second.
ResultRecord roundRecord(const QDateTime& when, int student, int level, std::int32_t time);
ResultRecord roundRecord(const QDate& day, const QTime& clock, int student, int level,
                         std::int32_t time);

// The records as the results file holds them, one after another.
QByteArray recordBytes(const std::vector<ResultRecord>& records);

// The results file of `dataFolder` holding exactly `records`.
void writeRecords(const QString& dataFolder, const std::vector<ResultRecord>& records);

// `records` added at the end of the results file of `dataFolder`.
void addRecords(const QString& dataFolder, const std::vector<ResultRecord>& records);

// Every whole record of the results file of `dataFolder`, read byte for byte.
std::vector<ResultRecord> recordsOnDisk(const QString& dataFolder);
