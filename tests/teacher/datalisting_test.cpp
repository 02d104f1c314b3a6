// The data manager's listing: the roster tables, the rows exactly as the list shows them, which
// record each row stands for, the place mark and the student choice's number.
#include "schoolkit/records.h"
#include "support/testsupport.h"
#include "teacher/datalisting.h"

#include "startup/settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 11);

// Student 2 has left (status 1) but is still named; 5 plays no round; 40 is a teacher whose
// grade has no label; 27's name is longer than the list's column.
const QString kRoster = QStringLiteral("1,2015,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                                       "2,2016,0,0,\"  佐藤　花子 \",1,\"\",\"\"\n"
                                       "27,2012,0,0,\"長谷川　美智子\",0,\"\",\"\"\n"
                                       "5,2019,0,0,\"鈴木　一\",0,\"\",\"\"\n"
                                       "40,1980,0,0,\"★田中先生\",0,\"\",\"\"\n");

struct School {
    explicit School(const QString& siteItem = QStringLiteral("12345テスト塾")) {
        SchoolOptions options;
        options.roster = kRoster;
        options.commonSettings = QStringLiteral("4\n%1\n0\n0\n0\n0\n0\n0\n0\n0\n").arg(siteItem);
        folder = makeSchool(dir.path(), options);
        loadSettings(state, folder);
    }
    DataListing listing() { return listDataRecords(state.installation, kToday, messages); }
    QTemporaryDir dir;
    QString folder;
    AppState state;
    FakeMessages messages;
};

ResultRecord at(QTime clock, int student, int level, std::int32_t time,
                const QByteArray& site = QByteArrayLiteral("12345")) {
    ResultRecord r = roundRecord(QDateTime(kToday, clock), student, level, time);
    r.siteCode = site;
    return r;
}

TEST(DataListing, RowsInFileOrderWithTheirRecordNumbers) {
    School school;
    writeRecords(school.folder, {at(QTime(9, 5, 3), 1, 1, 45), at(QTime(9, 6), 2, 0, 50),
                                 at(QTime(14, 30), 2, 2, 99999, "10001"),
                                 at(QTime(15, 0), 99, 3, 120), at(QTime(16, 0), 0, 0, 10),
                                 at(QTime(17, 0), 27, 4, 7), at(QTime(18, 0), 40, 1, 12345)});
    // A round being appended leaves a partial record at the end; it is not listed.
    writeBytes(school.folder + kResultsFileName,
               readBytes(school.folder + kResultsFileName) + QByteArray(20, '\1'));

    const DataListing listing = school.listing();
    struct Row {
        std::int64_t record;
        QString text;
    };
    // A student the roster lacks has no name: five ideographic spaces stand in the name column,
    // one fewer than a name fills.
    const std::vector<Row> expected = {
        {1, QStringLiteral(
                "   1 2026/12/11　  9:05:03ﾚﾍﾞﾙ1　   45秒 　   1 山田　太郎　 小５++テスト塾")},
        {3,
         QStringLiteral("   3 2026/12/11　 14:30:00ﾚﾍﾞﾙ2　99999秒 　   2 佐藤　花子　 小４++他塾")},
        {4,
         QStringLiteral("   4 2026/12/11　 15:00:00ﾚﾍﾞﾙ3　  120秒 　  99 　　　　　 ++テスト塾")},
        {6, QStringLiteral(
                "   6 2026/12/11　 17:00:00ﾚﾍﾞﾙ4　    7秒 　  27 長谷川　美智 中２++テスト塾")},
        {7,
         QStringLiteral("   7 2026/12/11　 18:00:00ﾚﾍﾞﾙ1　12345秒 　  40 ★田中先生　 ++テスト塾")},
    };
    ASSERT_EQ(listing.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype row = 0; row < listing.size(); ++row) {
        const Row& want = expected[static_cast<std::size_t>(row)];
        EXPECT_EQ(listing.recordNumber(row), want.record) << row;
        EXPECT_EQ(listing.rowText(row), want.text) << row;
        EXPECT_EQ(listing.rowOfRecord(want.record), row);
    }
    EXPECT_EQ(listing.rowOfRecord(2), -1); // level 0
    EXPECT_EQ(listing.rowOfRecord(8), -1); // the partial record
}

// Four places hold record numbers up to 9999; a later record shows its whole number, not its
// last four digits (record 10001 is not record 1).
TEST(DataListing, RecordNumbersFrom10000OnAreShownWhole) {
    School school;
    writeRecords(school.folder, std::vector<ResultRecord>(10001, at(QTime(9, 5, 3), 1, 1, 45)));
    const DataListing listing = school.listing();
    const QString rest =
        QStringLiteral(" 2026/12/11　  9:05:03ﾚﾍﾞﾙ1　   45秒 　   1 山田　太郎　 小５++テスト塾");
    const std::pair<qsizetype, QString> rows[] = {
        {0, QStringLiteral("   1")},      {998, QStringLiteral(" 999")},
        {9998, QStringLiteral("9999")},   {9999, QStringLiteral("10000")},
        {10000, QStringLiteral("10001")},
    };
    for (const auto& [row, number] : rows)
        EXPECT_EQ(listing.rowText(row), number + rest) << row;
}

TEST(DataListing, RosterNamesEveryLineWhateverItsStatus) {
    School school;
    const DataRoster roster = readDataRoster(school.state.installation, kToday);
    EXPECT_EQ(roster.comboItems,
              QStringList({QStringLiteral("1 /  山田　太郎"), QStringLiteral("2 /  佐藤　花子"),
                           QStringLiteral("27 /  長谷川　美智子"), QStringLiteral("5 /  鈴木　一"),
                           QStringLiteral("40 /  ★田中先生")}));
    EXPECT_EQ(roster.dataNames[2], QStringLiteral("佐藤　花子"));
    EXPECT_EQ(roster.dataGradeLabels[5], QStringLiteral("小１"));
    EXPECT_EQ(roster.dataGradeLabels[40], QString());
    // Before April the school year is the one before: student 5 is then still in 幼３.
    EXPECT_EQ(readDataRoster(school.state.installation, QDate(2027, 3, 31)).dataGradeLabels[5],
              QStringLiteral("小１"));
    EXPECT_EQ(readDataRoster(school.state.installation, QDate(2026, 3, 31)).dataGradeLabels[5],
              QStringLiteral("幼３"));
}

TEST(DataListing, PlaceMarkComparesTheWholeSiteCode) {
    struct Case {
        QString siteItem;
        QByteArray recordSite;
        QString mark;
    };
    const Case cases[] = {
        {QStringLiteral("12345テスト塾"), "12345", QStringLiteral("テスト塾")},
        {QStringLiteral("12345テスト塾"), "10001", QStringLiteral("他塾")},
        {QStringLiteral("12345テスト塾"), "1234 ", QStringLiteral("他塾")},
        // Without a site code of its own no record is of this site, blank codes included.
        {QStringLiteral("テスト塾"), "     ", QStringLiteral("他塾")},
        {QStringLiteral("テスト塾"), "12345", QStringLiteral("他塾")},
    };
    for (const Case& c : cases) {
        School school(c.siteItem);
        const DataListing listing(DataRoster{}, school.state.installation);
        EXPECT_EQ(listing.placeMark(at(QTime(9, 0), 1, 1, 45, c.recordSite)), c.mark)
            << c.siteItem.toStdString() << " / " << c.recordSite.toStdString();
    }
}

TEST(DataListing, StudentOfChoiceReadsTheNumberBeforeTheSlash) {
    const std::pair<QString, std::int64_t> cases[] = {
        {QStringLiteral("27 /  長谷川　美智子"), 27},
        {QStringLiteral("27"), 27},
        {QStringLiteral(" 2.5 / 3"), 2},
        {QStringLiteral("3.5/"), 4},
        {QStringLiteral("山田 / 5"), 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(studentOfChoice(text), number) << text.toStdString();
}

TEST(DataListing, NoResultsFileListsNothing) {
    School school;
    EXPECT_EQ(school.listing().size(), 0);
}

} // namespace
