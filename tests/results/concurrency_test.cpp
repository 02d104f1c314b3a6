// Several installations on one results file, as real processes: simultaneous appends, a loader
// that meets an append in progress, appends during a removal, and a removal cut short.
#include "helperprocess.h"
#include "resultstestutil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const double kToday = 46367; // 2026-12-11

class CountingMessages : public FakeMessages {
public:
    void keepResponsive() override { ++responsiveCalls; }
    int responsiveCalls = 0;
};

class ResultsLockingTest : public ::testing::Test {
protected:
    void SetUp() override { folder = QDir(dir.path()).absolutePath() + u'/'; }
    // Rounds of 1, 2 and 3 s, and another process removing the second one that holds the file,
    // its new file written and not yet renamed, for a second and a half.
    std::unique_ptr<QProcess> removeSecondOfThreeSlowly() {
        writeRecords(folder, {makeRecord(kToday, 1, 1, 1), makeRecord(kToday, 2, 1, 2),
                              makeRecord(kToday, 3, 1, 3)});
        auto remover = startHelper(
            {QStringLiteral("remove"), folder, QStringLiteral("2"), QStringLiteral("1500")});
        waitForLine(*remover, "written\n");
        return remover;
    }
    QTemporaryDir dir;
    QString folder;
};

TEST_F(ResultsLockingTest, FourProcessesAppendingAtOnceLoseNothing) {
    std::vector<std::unique_ptr<QProcess>> helpers;
    for (int student = 1; student <= 4; ++student) {
        helpers.push_back(startHelper(
            {QStringLiteral("append"), folder, QString::number(student), QStringLiteral("250")}));
    }
    for (auto& p : helpers)
        expectFinished(*p);

    ASSERT_EQ(QFile(folder + kResultsFileName).size(), 1000 * kRecordSize);
    std::map<int, int> nextRound; // each process's rounds arrive whole and in its order
    for (const ResultRecord& r : recordsOnDisk(folder)) {
        ASSERT_GE(r.Bangou, 1);
        ASSERT_LE(r.Bangou, 4);
        const int i = nextRound[r.Bangou]++;
        EXPECT_EQ(r.time, r.Bangou * 1000 + i);
        EXPECT_EQ(r.level, 1 + i % 4);
        EXPECT_EQ(r.siteCode, QByteArray("12345"));
        EXPECT_EQ(r.spareText, QByteArray("     "));
        EXPECT_EQ(r.carriedPoints, QByteArray("0    "));
        EXPECT_GT(r.recordDate, kToday - 3650);
        EXPECT_GE(r.recordClock, 0.0);
        EXPECT_LT(r.recordClock, 1.0);
    }
    for (int student = 1; student <= 4; ++student)
        EXPECT_EQ(nextRound[student], 250);
}

TEST_F(ResultsLockingTest, TheLoaderWaitsForAnAppendAndThenReadsEverything) {
    writeRecords(folder, {makeRecord(kToday, 1, 1, 50), makeRecord(kToday, 2, 1, 60),
                          makeRecord(kToday, 3, 2, 70)});
    auto holder = startHelper({QStringLiteral("hold"), folder, QStringLiteral("2000")});
    waitForLine(*holder, "locked\n");

    auto state = makeState(folder);
    CountingMessages messages;
    QElapsedTimer timer;
    timer.start();
    loadResults(*state, messages);
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_GT(messages.responsiveCalls, 10); // the window kept running while it waited
    ASSERT_EQ(state->results.loadedCount, 4);
    EXPECT_EQ(state->results.loaded[4].loadedBangou, 4999);
    EXPECT_EQ(state->results.levelBestTime[1], 42);
    expectFinished(*holder);
}

TEST_F(ResultsLockingTest, AnAppendWaitingDuringARemovalLandsInTheNewFile) {
    auto remover = removeSecondOfThreeSlowly();
    // Blocks on the old file until the removal has renamed the new one over it.
    EXPECT_EQ(appendRecord(folder, makeRecord(kToday, 4, 1, 77)), 3);
    expectFinished(*remover);
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{1, 3, 77}));
}

// A reader that opened the file while a removal held it must read the file that replaced it,
// never a record that is gone: the lists, the statistics and the admin commands all read so.
TEST_F(ResultsLockingTest, AReadDuringARemovalSeesOnlyTheNewFile) {
    auto remover = removeSecondOfThreeSlowly();
    FakeMessages messages;
    const RecordTail tail = readResults(folder, kAllRecords, messages);
    expectFinished(*remover);
    EXPECT_EQ(tail.recordCount, 2);
    ASSERT_EQ(tail.records.size(), 2u);
    EXPECT_EQ(tail.records[0].time, 1);
    EXPECT_EQ(tail.records[1].time, 3);
}

TEST_F(ResultsLockingTest, ARemovalCutShortLeavesTheOldFileWholeAndTheNextOneWorks) {
    std::vector<ResultRecord> records;
    for (int n = 1; n <= 5; ++n)
        records.push_back(makeRecord(kToday, n, 1, n));
    writeRecords(folder, records);
    const QByteArray before = readBytes(folder + kResultsFileName);

    auto remover =
        startHelper({QStringLiteral("remove"), folder, QStringLiteral("2"), QStringLiteral("-1")});
    expectFinished(*remover, 3);
    EXPECT_EQ(readBytes(folder + kResultsFileName), before);
    EXPECT_TRUE(QFile::exists(folder + kResultsTempFileName));
    // The copy taken before the removal began is there, whole.
    const QString backups = folder + kBackupFolderName + u'/';
    const QStringList copies = QDir(backups).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readBytes(backups + copies.first()), before);

    auto state = makeState(folder);
    FakeMessages messages;
    loadResults(*state, messages);
    EXPECT_EQ(state->results.loadedCount, 5);

    removeResult(folder, 2, openedRecord(folder, 2));
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_FALSE(QFile::exists(folder + kResultsTempFileName));
}

// A removal by an installation running under another account of the school's group keeps the
// file's group (and mode), so every installation can still open it; where the group cannot be
// kept the removal is refused and the file stays as it was. Needs root, to act as other users.
TEST_F(ResultsLockingTest, ARemovalUnderAnotherAccountKeepsTheGroupOrChangesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the removal under other user and group ids";
    const QByteArray dir = QFile::encodeName(QDir(folder).absolutePath());
    ASSERT_EQ(::chmod(dir.constData(), 0777), 0);
    const QByteArray path = QFile::encodeName(folder + kResultsFileName);
    writeRecords(folder, {makeRecord(kToday, 1, 1, 1), makeRecord(kToday, 2, 1, 2),
                          makeRecord(kToday, 3, 1, 3)});
    ASSERT_EQ(::chown(path.constData(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(path.constData(), 0664), 0);

    // A member of the file's group: the group and mode are kept, the owner cannot be.
    auto member = startHelper({QStringLiteral("removeas"), folder, QStringLiteral("2"),
                               QStringLiteral("4444"), QStringLiteral("4343")});
    expectFinished(*member);
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{1, 3}));
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_gid, 4343u);
    EXPECT_EQ(after.st_mode & 07777, 0664u);

    // Not a member: the group could not be kept, so nothing is removed.
    ASSERT_EQ(::chown(path.constData(), 4242, 4545), 0);
    ASSERT_EQ(::chmod(path.constData(), 0666), 0); // open to anyone, but of a foreign group
    const QByteArray before = readBytes(folder + kResultsFileName);
    auto outsider = startHelper({QStringLiteral("removeas"), folder, QStringLiteral("1"),
                                 QStringLiteral("4444"), QStringLiteral("4343")});
    ASSERT_TRUE(outsider->waitForFinished(120000));
    EXPECT_EQ(outsider->exitCode(), 5);
    const QString said = QString::fromUtf8(outsider->readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("グループ"))) << said.toStdString();
    EXPECT_EQ(readBytes(folder + kResultsFileName), before);
    EXPECT_FALSE(QFile::exists(folder + kResultsTempFileName));
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_gid, 4545u);

    // As root the owner is kept as well.
    removeResult(folder, 1, openedRecord(folder, 1));
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 4242u);
    EXPECT_EQ(after.st_gid, 4545u);
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{3}));
}

// Another installation removes a record after the teacher's list was read: every later record
// moves up one number, and a correction or removal by the old number would hit another child's
// round. It is refused and nothing is written.
TEST_F(ResultsLockingTest, ACorrectionOrRemovalOfARoundThatMovedIsRefused) {
    writeRecords(folder, {makeRecord(kToday, 1, 1, 1), makeRecord(kToday, 2, 1, 2),
                          makeRecord(kToday, 3, 1, 3)});
    const ResultRecord listedSecond = openedRecord(folder, 2);
    const ResultRecord listedThird = openedRecord(folder, 3);
    auto remover =
        startHelper({QStringLiteral("remove"), folder, QStringLiteral("1"), QStringLiteral("0")});
    expectFinished(*remover);
    const QByteArray after = readBytes(folder + kResultsFileName);
    EXPECT_THROW(changeResult(folder, 2, listedSecond, 50, 9), RecordMovedError);
    EXPECT_THROW(removeResult(folder, 2, listedSecond), RecordMovedError);
    EXPECT_THROW(removeResult(folder, 3, listedThird), ResultsFileError); // no record 3 now
    EXPECT_EQ(readBytes(folder + kResultsFileName), after);
    // Read again, the same round is found at its new number.
    changeResult(folder, 1, openedRecord(folder, 1), 50, 9);
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{50, 3}));
}

} // namespace
