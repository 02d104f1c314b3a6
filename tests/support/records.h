// Results records for tests, filled in as the program fills in the records it appends, and the
// one writer of results files for the tests of every folder.
#pragma once
#include "results/resultsfile.h"
#include "support/testsupport.h"
#include "text/dateserial.h"

#include <QDateTime>
#include <cstdint>
#include <vector>

// One round of `student` at `level` taking `time` s, on the day and time of day given as
// serials, from site 12345 with no points carried over.
inline ResultRecord roundRecord(double date, double clock, int student, int level,
                                std::int32_t time) {
    ResultRecord r;
    r.recordDate = date;
    r.recordClock = clock;
    r.Bangou = static_cast<std::int16_t>(student);
    r.level = static_cast<std::int16_t>(level);
    r.time = time;
    r.siteCode = QByteArrayLiteral("12345");
    r.carriedPoints = QByteArrayLiteral("0    ");
    return r;
}

// The same at a moment; the time of day is kept to the whole second.
inline ResultRecord roundRecord(const QDateTime& when, int student, int level, std::int32_t time) {
    return roundRecord(toDateSerial(when.date()),
                       when.time().msecsSinceStartOfDay() / 1000 / 86400.0, student, level, time);
}

inline ResultRecord roundRecord(const QDate& day, const QTime& clock, int student, int level,
                                std::int32_t time) {
    return roundRecord(QDateTime(day, clock), student, level, time);
}

inline QByteArray recordBytes(const std::vector<ResultRecord>& records) {
    QByteArray bytes;
    for (const ResultRecord& r : records)
        bytes += serializeRecord(r);
    return bytes;
}

// The results file of `dataFolder` holding exactly `records`.
inline void writeRecords(const QString& dataFolder, const std::vector<ResultRecord>& records) {
    writeBytes(dataFolder + kResultsFileName, recordBytes(records));
}

// `records` added at the end of the results file of `dataFolder`.
inline void addRecords(const QString& dataFolder, const std::vector<ResultRecord>& records) {
    writeBytes(dataFolder + kResultsFileName,
               readBytes(dataFolder + kResultsFileName) + recordBytes(records));
}

// Every whole record of the results file of `dataFolder`, read byte for byte.
inline std::vector<ResultRecord> recordsOnDisk(const QString& dataFolder) {
    const QByteArray bytes = readBytes(dataFolder + kResultsFileName);
    std::vector<ResultRecord> out;
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        out.push_back(parseRecord(bytes.constData() + at));
    return out;
}
