// The record listing of the data manager: the roster tables it names students with, the rows of
// its list (one per record of a level other than 0, each with its record number) and the parse
// of the student choice. The screen and `suudokuan-admin records` build their rows here.
#pragma once
#include "platform/services.h"
#include "state/appstate.h"
#include "state/resultstables.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Names and grade labels by student number 0..5000 from every roster line, whatever its status,
// and the student choice's items in roster order.
struct DataRoster {
    std::vector<QString> dataNames;       // the name without surrounding blanks
    std::vector<QString> dataGradeLabels; // "小１"…, empty for a grade without a label
    QStringList comboItems;               // "n /  name"

    // Empty for a number the roster cannot hold.
    QString nameOf(std::int64_t student) const;
    QString gradeLabelOf(std::int64_t student) const;
};

// Reads the roster file of `installation` for the school year of `today`. A bad roster throws
// LoadError.
DataRoster readDataRoster(const InstallationState& installation, const QDate& today);

// "27 /  山田　太郎": the student choice's text for a student.
QString studentChoiceText(int number, const QString& name);
// The student number of a choice's text: the value of the text before the first "/", rounded
// half to even.
std::int64_t studentOfChoice(const QString& text);

// The listed records in file order. Row i stands for record recordNumbers[i]: records of level 0
// are not listed, so rows and record numbers are kept side by side.
class DataListing {
public:
    DataListing() = default;
    DataListing(DataRoster roster, const InstallationState& installation);

    // Adds the record when it is listed (its level is not 0).
    void add(std::int64_t recordNumber, const ResultRecord& record);
    // The record of `row` as it now stands in the file (after a correction).
    void replace(qsizetype row, const ResultRecord& record) { records_[toIndex(row)] = record; }

    qsizetype size() const { return static_cast<qsizetype>(records_.size()); }
    std::int64_t recordNumber(qsizetype row) const { return recordNumbers_[toIndex(row)]; }
    const ResultRecord& record(qsizetype row) const { return records_[toIndex(row)]; }
    // The row of record `recordNumber`, or -1 when it is not listed.
    qsizetype rowOfRecord(std::int64_t recordNumber) const;
    // The list's text of a row.
    QString rowText(qsizetype row) const;
    // "他塾", or the site title for a record of this site.
    QString placeMark(const ResultRecord& record) const;
    const DataRoster& roster() const { return roster_; }

private:
    static std::size_t toIndex(qsizetype row) { return static_cast<std::size_t>(row); }

    DataRoster roster_;
    QByteArray siteCode_; // as the records hold it; empty: no record is of this site
    QString siteTitle_;
    std::vector<std::int64_t> recordNumbers_;
    std::vector<ResultRecord> records_;
};

// Reads the roster and every record of the data folder's results file into a listing. Throws
// LoadError for the roster and ResultsFileError for the results file.
DataListing listDataRecords(const InstallationState& installation, const QDate& today,
                            UserMessages& messages);
