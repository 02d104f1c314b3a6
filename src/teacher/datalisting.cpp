// The data manager's roster tables and record rows.
#include "teacher/datalisting.h"

#include "reports/reporthelpers.h"
#include "reports/resultlists.h"
#include "results/resultsreader.h"
#include "roster/roster.h"
#include "state/rostertables.h"
#include "text/cp932.h"
#include "text/numparse.h"

#include <algorithm>

namespace {
constexpr int kNameColumn = 6; // characters of the name, cut or padded with ideographic spaces
} // namespace

// Every roster line adds one choice item, so a number repeated in the roster appears twice in the
// choice. A later line's name replaces the earlier one. The number indexes the tables directly, so
// it must lie in 0..5000.
DataRoster readDataRoster(const InstallationState& installation, const QDate& today) {
    DataRoster roster{std::vector<QString>(kRosterSlots), std::vector<QString>(kRosterSlots), {}};
    const int schoolYear = schoolYearFor(today, installation.schoolYearStartMonth);
    for (const RosterEntry& entry : parseRosterFile(rosterPath(installation))) {
        const int number = entry.record.number;
        const QString name = trimNameBlanks(entry.record.name);
        roster.dataNames[static_cast<std::size_t>(number)] = name;
        roster.comboItems.append(studentChoiceText(number, name));
        // A grade without a label leaves what an earlier line of the same number gave.
        if (const auto label = fullGradeLabel(gradeNumber(schoolYear, entry.record.birthYear)))
            roster.dataGradeLabels[static_cast<std::size_t>(number)] = *label;
    }
    return roster;
}

namespace {
// A number the table cannot hold, such as a record's Bangou of -3 or 6000, gives an empty text
// instead of an index outside the table.
QString byStudent(const std::vector<QString>& table, std::int64_t student) {
    if (student < 0 || student >= static_cast<std::int64_t>(table.size()))
        return {};
    return table[static_cast<std::size_t>(student)];
}
} // namespace

QString DataRoster::nameOf(std::int64_t student) const {
    return byStudent(dataNames, student);
}

QString DataRoster::gradeLabelOf(std::int64_t student) const {
    return byStudent(dataGradeLabels, student);
}

QString studentChoiceText(int number, const QString& name) {
    return QString::number(number) + QStringLiteral(" /  ") + name;
}

// For "27 /  山田" the text before "/" is "27 ", which gives 27. Without a "/", indexOf returns -1,
// and left(-1) takes the whole text.
std::int64_t studentOfChoice(const QString& text) {
    return roundHalfEven(leadingNumber(QStringView(text).left(text.indexOf(u'/'))));
}

DataListing::DataListing(DataRoster roster, const InstallationState& installation)
    : roster_(std::move(roster)), siteCode_(cp932::encode(installation.siteCode)),
      siteTitle_(installation.siteTitle) {}

// Level-0 records are not listed, so the record numbers have gaps. rowOfRecord searches them by
// halves, which needs add to be called with rising record numbers.
void DataListing::add(std::int64_t recordNumber, const ResultRecord& record) {
    if (record.level == 0)
        return;
    recordNumbers_.push_back(recordNumber);
    records_.push_back(record);
}

qsizetype DataListing::rowOfRecord(std::int64_t recordNumber) const {
    const auto at = std::lower_bound(recordNumbers_.begin(), recordNumbers_.end(), recordNumber);
    if (at == recordNumbers_.end() || *at != recordNumber)
        return -1;
    return at - recordNumbers_.begin();
}

QString DataListing::placeMark(const ResultRecord& record) const {
    // An empty site code matches nothing, so without a code every record is marked 他塾.
    if (!siteCode_.isEmpty() && record.siteCode == siteCode_)
        return siteTitle_;
    return QStringLiteral("他塾");
}

// The row must lie in 0..size()-1. The name is padded with five ideographic spaces and then cut to
// six characters, so "山田" fills the column as "山田" plus four spaces.
QString DataListing::rowText(qsizetype row) const {
    const ResultRecord& r = record(row);
    // Record numbers fill four places; a longer one is shown whole, never cut to its last four
    // digits, which would name another record.
    return QString::number(recordNumber(row)).rightJustified(4) + u' ' + dateText(r.recordDate) +
           u'　' + rightAligned(timeOfDayText(r.recordClock), 9) + QStringLiteral("ﾚﾍﾞﾙ") +
           QString::number(r.level) + u'　' + rightAligned(r.time, 5) + QStringLiteral("秒 　") +
           rightAligned(r.Bangou, 4) + u' ' +
           (roster_.nameOf(r.Bangou) + QString(5, u'　')).left(kNameColumn) + u' ' +
           roster_.gradeLabelOf(r.Bangou) + QStringLiteral("++") + placeMark(r);
}

// Each record reaches add in file order through forEachResult, which keeps the record numbers
// rising, as rowOfRecord requires.
DataListing listDataRecords(const InstallationState& installation, const QDate& today,
                            UserMessages& messages) {
    DataListing listing(readDataRoster(installation, today), installation);
    forEachResult(installation.dataFolder, messages,
                  [&](std::int64_t number, const ResultRecord& r) { listing.add(number, r); });
    return listing;
}
