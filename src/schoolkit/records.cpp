// Results records of made-up schools and their results files.
#include "schoolkit/records.h"

#include "schoolkit/schoolfiles.h"

// Only the date, clock, student, level, time, site code and carried points are set; every other
// field keeps its ResultRecord default, and student and level are narrowed to 16 bits.
ResultRecord roundRecord(double date, double clock, int student, int level, std::int32_t time) {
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

ResultRecord roundRecord(const QDateTime& when, int student, int level, std::int32_t time) {
    // The milliseconds are cut off by the integer division before the day fraction is formed:
    // 10:00:00.750 gives 36000750 / 1000 = 36000 s, and 36000 / 86400.0 = 0.41666….
    return roundRecord(toDateSerial(when.date()),
                       when.time().msecsSinceStartOfDay() / 1000 / 86400.0, student, level, time);
}

ResultRecord roundRecord(const QDate& day, const QTime& clock, int student, int level,
                         std::int32_t time) {
    return roundRecord(QDateTime(day, clock), student, level, time);
}

QByteArray recordBytes(const std::vector<ResultRecord>& records) {
    QByteArray bytes;
    // The buffer is reserved once at records.size() × kRecordSize, so the loop below appends
    // without regrowing.
    bytes.reserve(static_cast<qsizetype>(records.size()) * kRecordSize);
    for (const ResultRecord& r : records)
        bytes += serializeRecord(r);
    return bytes;
}

void writeRecords(const QString& dataFolder, const std::vector<ResultRecord>& records) {
    writeBytes(dataFolder + kResultsFileName, recordBytes(records));
}

void addRecords(const QString& dataFolder, const std::vector<ResultRecord>& records) {
    // The whole file is read and written back with the new bytes after it; a missing file reads as
    // empty, so the first call creates it.
    writeBytes(dataFolder + kResultsFileName,
               readBytes(dataFolder + kResultsFileName) + recordBytes(records));
}

std::vector<ResultRecord> recordsOnDisk(const QString& dataFolder) {
    const QByteArray bytes = readBytes(dataFolder + kResultsFileName);
    std::vector<ResultRecord> out;
    // Only whole records are read, and a trailing part of a record is skipped: 2.5 records' worth
    // of bytes yields two records.
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        out.push_back(parseRecord(bytes.constData() + at));
    return out;
}
