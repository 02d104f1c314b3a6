// suudokuan-admin names and export, run as real processes on a small school.
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Students of school year 2026 (start month 4): 2019 is 小1, 2013 中1, 2021 幼2.
const QString kRoster = QStringLiteral("1,2019,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                                       "2,2013,0,0,\"佐藤, 花子\",0,\"\",\"\"\n"
                                       "3,2021,0,0,\"川上\",0,\"\",\"\"\n"
                                       "4,2019,0,0,\"休み\",1,\"\",\"\"\n");

// Builds a throwaway school in a temporary folder with the kRoster roster and three result
// records. Each test makes its own, so a roster one test rewrites or removes never reaches
// another, and the folder goes with the object.
struct School {
    QTemporaryDir dir;
    QString program;
    School() {
        SchoolOptions o;
        o.roster = kRoster;
        program = makeSchool(dir.path(), o);
        // The tests below pin --now to midday of this today, so the first record counts as today's
        // and the second, dated yesterday, counts only in the totals.
        const QDate today(2026, 12, 11), yesterday = today.addDays(-1);
        // The record arguments line up with the export columns: date, clock, student, level, time.
        // Student 9 is on no roster line.
        writeRecords(program, {
                                  roundRecord(today, QTime(9, 15, 30), 1, 1, 30),    // 11 points
                                  roundRecord(yesterday, QTime(16, 0, 5), 2, 2, 80), // 5 × 1.5
                                  roundRecord(today, QTime(10, 0), 9, 1, 99999),     // unknown
                              });
    }
};

// Rows come in grade order (幼2, 小1, 中1) under a separator, and student 4, with status 1, is left
// out. Each name is filled with ideographic spaces to six characters. Then come two blanks,
// today's points, a slash and the total right-aligned in seven columns. 佐藤 has nothing today and 7
// in all, so a lone ideographic space stands for the empty today field and the total reads "
// 7".
TEST(AdminNames, PrintsTheRowsAsTheScreenShowsThem) {
    School s;
    const QString now = QStringLiteral("2026-12-11 12:00:00");
    ProcessRun r = runAdmin({QStringLiteral("names"), s.program, QStringLiteral("--now"), now});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QChar ideo(0x3000);
    const QString expected =
        QStringLiteral("－－－－－－\n") + QStringLiteral("幼2 川上") + QString(4, ideo) +
        QStringLiteral("  ") + ideo + QStringLiteral("/       \n") +
        QStringLiteral("小1 山田　太郎") + ideo + QStringLiteral("  11/     11\n") +
        QStringLiteral("中1 佐藤, 花子  ") + ideo + QStringLiteral("/      7\n");
    EXPECT_EQ(QString::fromUtf8(r.out), expected);

    // With --option 0 the columns count rounds with 回 instead of points. The 小学生全体 filter keeps
    // only 山田, the one 小1 student: 1 round today and 1 in all.
    r = runAdmin({QStringLiteral("names"), s.program, QStringLiteral("--option"),
                  QStringLiteral("0"), QStringLiteral("--filter"), QStringLiteral("小学生全体"),
                  QStringLiteral("--now"), now});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("－－－－－－\n小1 山田　太郎") + ideo +
                                            QStringLiteral("  1回/    1回\n"));
}

// The filter takes the grade digits half-width as well as full-width.
TEST(AdminNames, HalfWidthGradeDigitsFilterAsFullWidthOnes) {
    School s;
    const QString expected = QStringLiteral("－－－－－－\n小1 山田　太郎") + QChar(0x3000) +
                             QStringLiteral("  11/     11\n");
    // Both spellings must give exactly the 小1 row; the streamed filter tells which spelling
    // failed.
    for (const char* filter : {"小1", "小１"}) {
        const ProcessRun r =
            runAdmin({QStringLiteral("names"), s.program, QStringLiteral("--filter"),
                      QString::fromUtf8(filter), QStringLiteral("--now"),
                      QStringLiteral("2026-12-11 12:00:00")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.outText(), expected) << filter;
    }
}

// --numbers puts each student's number, right-aligned in four columns and a blank, before the
// row (the separator gets blanks as wide), whatever the filter.
TEST(AdminNames, NumbersBeforeTheRows) {
    School s;
    const QChar ideo(0x3000);
    const QString kawakami = QStringLiteral("幼2 川上") + QString(4, ideo) + QStringLiteral("  ") +
                             ideo + QStringLiteral("/       \n");
    const QString yamada =
        QStringLiteral("小1 山田　太郎") + ideo + QStringLiteral("  11/     11\n");
    const QString sato = QStringLiteral("中1 佐藤, 花子  ") + ideo + QStringLiteral("/      7\n");
    const QString separator = QStringLiteral("－－－－－－\n");
    // Numbers go before the rows without changing their grade order (3, 1, 2), and the separator
    // gets five blanks, as wide as "   3 ". With the 中1 filter only number 2 is left, and the
    // separator still carries its blanks.
    const struct {
        QStringList options;
        QString expected;
    } cases[] = {
        {{"--numbers"},
         QStringLiteral("     ") + separator + QStringLiteral("   3 ") + kawakami +
             QStringLiteral("   1 ") + yamada + QStringLiteral("   2 ") + sato},
        {{"--filter", "中1", "--numbers"},
         QStringLiteral("     ") + separator + QStringLiteral("   2 ") + sato},
    };
    for (const auto& c : cases) {
        // Each case's options sit between the program folder and the pinned --now.
        const ProcessRun r =
            runAdmin(QStringList{QStringLiteral("names"), s.program} + c.options +
                     QStringList{QStringLiteral("--now"), QStringLiteral("2026-12-11 12:00:00")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.outText(), c.expected) << c.options.join(u' ').toStdString();
    }
}

TEST(AdminNames, RefusesABadRosterAndBadOptions) {
    School s;
    writeCp932(
        s.dir.path() + QStringLiteral("/新名簿.txt"),
        QStringLiteral("1,2019,0,0,\"山田\",0,\"\",\"\"\n6000,2019,0,0,\"x\",0,\"\",\"\"\n"));
    ProcessRun r = runAdmin({QStringLiteral("names"), s.program});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("新名簿.txt"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("2 行目"))) << r.err.toStdString();
    // An option value of 4 fails with status 2, which is kept apart from the status 1 of a refused
    // roster.
    r = runAdmin(
        {QStringLiteral("names"), s.program, QStringLiteral("--option"), QStringLiteral("4")});
    EXPECT_EQ(r.status, 2);
}

// `check` refuses a roster the program would refuse at start-up: a number on two listed lines or
// a listed number 0, naming the line and the number. A number that only lines not listed share
// is a warning naming both lines, and the exit status stays 0 as the program starts.
TEST(AdminCheck, RefusesNumbersThatMergeOrHideChildrenAndWarnsOfReusedOnes) {
    const struct {
        const char* what;
        QString roster;
        int status;
        QString said; // part of the error (status 1) or of the one warning line (status 0)
    } cases[] = {
        {"two listed lines", kRoster + QStringLiteral("1,2013,0,0,\"鈴木\",0,\"\",\"\"\n"), 1,
         QStringLiteral("5 行目: 生徒番号 1 は 1 行目の生徒と同じです")},
        {"listed 0", QStringLiteral("0,2013,0,0,\"鈴木\",0,\"\",\"\"\n") + kRoster, 1,
         QStringLiteral("1 行目: 生徒番号 0 の生徒は名簿に載せられません")},
        {"number of a student who left", kRoster + QStringLiteral("4,2013,0,0,\"鈴木\",0,,\n"), 0,
         QStringLiteral("生徒番号 4 が 4 行目と 5 行目にあります")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh school per case, so each roster is checked on its own.
        School s;
        writeCp932(s.dir.path() + QStringLiteral("/新名簿.txt"), c.roster);
        const ProcessRun r = runAdmin({QStringLiteral("check"), s.program});
        ASSERT_EQ(r.status, c.status) << r.err.toStdString();
        if (c.status == 1) {
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_TRUE(r.err.contains(QStringLiteral("新名簿.txt"))) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
            continue;
        }
        // Lines are picked by containing the prefix. Exactly one must exist, and it must begin
        // with that prefix.
        const QStringList warnings = r.outLines().filter(QStringLiteral("warning: "));
        ASSERT_EQ(warnings.size(), 1) << r.out.toStdString();
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("warning: "))) << r.out.toStdString();
        EXPECT_TRUE(warnings[0].contains(c.said)) << r.out.toStdString();
    }
    // The school's own roster gives no warning.
    School s;
    // kRoster gives each number once, so check prints no warning at all.
    EXPECT_FALSE(runAdmin({QStringLiteral("check"), s.program}).outText().contains("warning"));
}

TEST(AdminExport, EveryRecordInFileOrderAsSpreadsheetCsv) {
    School s;
    ProcessRun r = runAdmin({QStringLiteral("export"), s.program, QStringLiteral("--now"),
                             QStringLiteral("2026-12-11 12:00:00")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "record,date,clock,student,name,grade,level,time,siteCode,basePoints,points\r\n" +
        QStringLiteral("1,2026/12/11,09:15:30,1,山田　太郎,小１,1,30,12345,11,11\r\n"
                       "2,2026/12/10,16:00:05,2,\"佐藤, 花子\",中１,2,80,12345,5,7\r\n"
                       "3,2026/12/11,10:00:00,9,,,1,99999,12345,0,0\r\n")
            .toUtf8();
    EXPECT_EQ(r.out, expected);
}

TEST(AdminExport, AMissingRosterIsReported) {
    School s;
    // Without 新名簿.txt, export fails with status 1 and puts the missing-file message on standard
    // error.
    QFile::remove(s.dir.path() + QStringLiteral("/新名簿.txt"));
    ProcessRun r = runAdmin({QStringLiteral("export"), s.program});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ファイルがありません"))) << r.err.toStdString();
}

} // namespace
