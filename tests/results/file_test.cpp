// The results file under bad input: partial records, invalid records, empty, missing and
// unreachable files, more records than the loader's window, and changing and removing records.
#include "results/keptrounds.h"
#include "results/statistics.h"
#include "resultstestutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));
const double kToday = 46367; // 2026-12-11

class ResultsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = makeState(dir.path());
        folder = state->installation.dataFolder;
    }
    QString resultsPath() const { return folder + kResultsFileName; }
    void load() { loadResults(*state, messages); }

    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    QString folder;
    FakeClock clock{kNow};
    FakeMessages messages;
};

TEST_F(ResultsFileTest, AMissingFileReadsAsEmptyAndOnlyAnAppendCreatesIt) {
    ASSERT_FALSE(QFile::exists(resultsPath()));
    load();
    EXPECT_FALSE(QFile::exists(resultsPath()));
    const ResultsTables& r = state->results;
    EXPECT_EQ(r.loadedCount, 0);
    EXPECT_EQ(r.loaded.size(), 1u);
    for (int l = 0; l <= kMaxLevel; ++l)
        EXPECT_EQ(r.levelBestTime[l], kNoTime);
    EXPECT_EQ(r.bestTime(1, 1), kNoTime);
    EXPECT_EQ(r.bestTime(kMaxStudent, kMaxLevel), kNoTime);

    // A link left dangling where the file should be: no empty school but an error naming the
    // file, and reading creates nothing at its target.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/outside.dat");
    ASSERT_TRUE(QFile::link(target, resultsPath()));
    try {
        load();
        ADD_FAILURE() << "read as an empty school";
    } catch (const ResultsFileError& e) {
        EXPECT_EQ(e.path(), resultsPath());
        EXPECT_TRUE(e.message().contains(resultsPath())) << e.message().toStdString();
    }
    EXPECT_EQ(state->results.loadedCount, 0);
    EXPECT_FALSE(QFile::exists(target));
    QFile::remove(resultsPath());

    writeBytes(resultsPath(), QByteArray());
    load();
    EXPECT_EQ(state->results.loadedCount, 0);
    QFile::remove(resultsPath());
    EXPECT_NO_THROW(openResultsFile(folder));
    EXPECT_TRUE(QFile::exists(resultsPath()));
}

// A named pipe where the results file should be: reading and appending are refused at once,
// naming the path, instead of waiting for a writer without end.
TEST_F(ResultsFileTest, ANamedPipeIsRefusedNotWaitedFor) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(resultsPath()).constData(), 0666), 0);
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { load(); }, [&] { appendRecord(folder, makeRecord(kToday, 1, 1, 50)); }}) {
        try {
            attempt();
            ADD_FAILURE() << "no error";
        } catch (const ResultsFileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("通常のファイルではありません")))
                << e.message().toStdString();
            EXPECT_EQ(e.path(), resultsPath());
        }
    }
}

TEST_F(ResultsFileTest, TrailingBytesAreIgnoredAndTheNextAppendOverwritesThem) {
    QByteArray bytes = recordBytes({makeRecord(kToday, 1, 1, 50), makeRecord(kToday, 2, 1, 40)});
    bytes += QByteArray(17, '\x7f');
    writeBytes(resultsPath(), bytes);
    load();
    EXPECT_EQ(state->results.loadedCount, 2);

    state->student.studentNumber = 3;
    state->round.levelIndex = 2;
    state->round.roundTime = 77;
    recordRound(*state, clock);
    const QByteArray after = readBytes(resultsPath());
    ASSERT_EQ(after.size(), 3 * kRecordSize);
    EXPECT_EQ(after.left(2 * kRecordSize), bytes.left(2 * kRecordSize));
    EXPECT_EQ(parseRecord(after.mid(2 * kRecordSize)).time, 77);
}

TEST_F(ResultsFileTest, InvalidRecordsAreSkippedButStillLowerTheBestTime) {
    writeRecords(folder, {
                             makeRecord(-1, 1, 1, 10),        // date below 0
                             makeRecord(kToday, 0, 1, 11),    // nobody
                             makeRecord(kToday, 1, 0, 12),    // no level
                             makeRecord(kToday, 1, -3, 13),   // no level, no table cell
                             makeRecord(kToday, -4, 1, 14),   // no student, no table cell
                             makeRecord(kToday, 6000, 1, 15), // beyond the roster's numbers
                             makeRecord(kToday, 1, 1, 60),
                             makeRecord(kToday, 4500, 1, 45), // students above 1000 count too
                             makeRecord(kToday, 1, 36, 16),   // kept, but has no best time
                         });
    load();
    const ResultsTables& r = state->results;
    ASSERT_EQ(r.loadedCount, 3);
    EXPECT_EQ(r.loaded[1].loadedTime, 60);
    EXPECT_EQ(r.loaded[1].recordNumber, 7);
    EXPECT_EQ(r.loaded[2].loadedBangou, 4500);
    EXPECT_EQ(r.loaded[3].loadedLevel, 36);
    EXPECT_EQ(r.bestTime(1, 1), 10); // lowered by the record dated below 0
    EXPECT_EQ(r.bestTime(0, 1), 11);
    EXPECT_EQ(r.bestTime(1, 0), 12);
    EXPECT_EQ(r.bestTime(4500, 1), 45);
    EXPECT_EQ(r.levelBestTime[1], 10);
    EXPECT_EQ(r.levelBestTime[0], kNoTime);

    computeStatistics(*state, clock, messages); // nothing out of range is indexed
    EXPECT_EQ(state->results.countAll(1, 1), 1);
    EXPECT_EQ(state->results.countAll(4500, 1), 1);
}

TEST_F(ResultsFileTest, LevelBestTimeLooksAtEveryStudent) {
    writeRecords(folder, {makeRecord(kToday, 2, 3, 70), makeRecord(kToday, 5000, 3, 42)});
    load();
    EXPECT_EQ(state->results.levelBestTime[3], 42);
}

TEST_F(ResultsFileTest, TheNewestTwentyThousandRecordsAreAllLoaded) {
    const int total = 25003;
    std::vector<ResultRecord> records;
    for (int n = 1; n <= total; ++n) {
        // Every tenth record is invalid (student 0); every record's time is its number.
        records.push_back(makeRecord(kToday, n % 10 == 0 ? 0 : 1 + n % 4000, 1 + n % 4, n));
    }
    writeRecords(folder, records);
    load();
    const ResultsTables& r = state->results;
    const int first = total - 19999;
    int expected = 0;
    for (int n = first; n <= total; ++n)
        expected += n % 10 != 0;
    ASSERT_EQ(r.loadedCount, expected);
    EXPECT_EQ(r.loaded[1].recordNumber, first);
    EXPECT_EQ(r.loaded[1].loadedTime, first);
    EXPECT_EQ(r.loaded.back().recordNumber, total);
    // Best times come from the window only: records before it are not read.
    EXPECT_EQ(r.bestTime(1 + first % 4000, 1 + first % 4), first);
    EXPECT_EQ(r.levelBestTime[1 + first % 4], first);
}

TEST_F(ResultsFileTest, AMissingDataFolderIsRetriedThenReported) {
    state->installation.dataFolder = folder + QStringLiteral("ない/");
    std::vector<int> waits;
    try {
        loadResults(*state, messages, [&](int ms) { waits.push_back(ms); });
        FAIL() << "no error";
    } catch (const ResultsFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ファイルがありません3ファイルが見つかりません。53"));
        EXPECT_TRUE(e.path().endsWith(QStringLiteral("ない/成績累積データ.dat")));
    }
    EXPECT_EQ(waits, (std::vector<int>{5000, 5000, 5000}));
}

TEST_F(ResultsFileTest, AnUnreadableFileGivesTheDiagnosticMessage) {
    QDir().mkpath(resultsPath()); // a folder where the file should be
    try {
        load();
        FAIL() << "no error";
    } catch (const ResultsFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("成績ランダムファイル表示3")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("line3"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("/Bangou=0/level=0/time=0")));
    }
}

TEST_F(ResultsFileTest, ChangeReplacesTimeAndStudentOnly) {
    ResultRecord second = makeRecord(kToday - 2, 7, 2, 88, 0.75);
    second.reserved = QByteArray::fromHex("0102030405");
    writeRecords(folder, {makeRecord(kToday, 1, 1, 50), second});
    changeResult(folder, 2, second, 99, 27);
    const auto records = recordsOnDisk(folder);
    ASSERT_EQ(records.size(), 2u);
    ResultRecord expected = second;
    expected.time = 99;
    expected.Bangou = 27;
    EXPECT_EQ(serializeRecord(records[1]), serializeRecord(expected));
    EXPECT_EQ(records[0].time, 50);
    EXPECT_THROW(changeResult(folder, 3, second, 1, 1), ResultsFileError);
    EXPECT_THROW(changeResult(folder, 0, second, 1, 1), ResultsFileError);
}

TEST_F(ResultsFileTest, RemovalKeepsTheOtherRecordsInOrder) {
    writeRecords(folder, {makeRecord(kToday, 1, 1, 1), makeRecord(kToday, 2, 1, 2),
                          makeRecord(kToday, 3, 1, 3)});
    QFile::setPermissions(resultsPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    removeResult(folder, 2, openedRecord(folder, 2));
    auto records = recordsOnDisk(folder);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].time, 1);
    EXPECT_EQ(records[1].time, 3);
    EXPECT_FALSE(QFile::exists(folder + kResultsTempFileName));
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    const QFile::Permissions looked = kept | QFile::WriteGroup | QFile::ReadOther;
    EXPECT_EQ(QFile::permissions(resultsPath()) & looked, kept);

    EXPECT_THROW(removeResult(folder, 3, openedRecord(folder, 3)), ResultsFileError);
    removeResult(folder, 1, openedRecord(folder, 1));
    removeResult(folder, 1, openedRecord(folder, 1));
    EXPECT_TRUE(QFile::exists(resultsPath())); // the last removal leaves an empty file
    EXPECT_EQ(QFile(resultsPath()).size(), 0);
    EXPECT_EQ(readResults(folder, kAllRecords, messages).records.size(), 0u);
}

// Whatever lies at the removal's working name, a link to another file above all, is replaced by
// a new file of the removal's own: the link's target is never written, changed or renamed.
TEST_F(ResultsFileTest, ARemovalNeverWritesThroughALinkAtItsWorkingName) {
    writeRecords(folder, {makeRecord(kToday, 1, 1, 1), makeRecord(kToday, 2, 1, 2)});
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.path() + QStringLiteral("/victim.txt");
    writeBytes(victim, QByteArray("keep me"));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(victim, folder + kResultsTempFileName));

    removeResult(folder, 1, openedRecord(folder, 1));
    EXPECT_EQ(readBytes(victim), QByteArray("keep me"));
    struct stat kept {};
    ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0600u);
    EXPECT_FALSE(QFileInfo(folder + kResultsFileName).isSymLink());
    const auto records = recordsOnDisk(folder);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].time, 2);
    EXPECT_FALSE(QFileInfo::exists(folder + kResultsTempFileName));
}

// Records no round writes, left by a broken disk or another tool, count nowhere: one time of
// -2147483648 would otherwise be a level's best for good and clear the level, and a date of
// 1e308 would count in every window for ever.
TEST_F(ResultsFileTest, DamagedRecordsCountNowhere) {
    state->program.clearCount[1] = 1;
    state->program.clearPoints[1] = 1;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        ResultRecord record;
    } cases[] = {
        {"time below 0", makeRecord(kToday, 1, 1, std::numeric_limits<std::int32_t>::min())},
        {"date far ahead", makeRecord(1e308, 1, 1, 30)},
        {"date after 9999", makeRecord(2958466, 1, 1, 30)},
        {"date not a number", makeRecord(nan, 1, 1, 30)},
        {"time of day above 1", makeRecord(kToday, 1, 1, 30, 1.5)},
        {"time of day below 0", makeRecord(kToday, 1, 1, 30, -0.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(recordDamage(c.record).isEmpty());
        writeRecords(folder, {c.record, makeRecord(kToday - 30, 2, 1, 700)});
        computeStatistics(*state, clock, messages);
        const ResultsTables& r = state->results;
        EXPECT_EQ(r.loadedCount, 1);
        EXPECT_EQ(r.bestTime(1, 1), kNoTime);
        EXPECT_EQ(r.levelBestTime[1], 700);
        EXPECT_EQ(r.countAll(1, 1), 0);
        EXPECT_EQ(r.countPass(1, 1), 0);
        EXPECT_FALSE(isCleared(*state, 1, 1));
    }
    // The last day of 9999, a time of day of 0 or 1: sound.
    EXPECT_TRUE(recordDamage(makeRecord(2958465, 1, 1, 0, 0)).isEmpty());
    EXPECT_TRUE(recordDamage(makeRecord(kToday, 1, 1, 30, 1)).isEmpty());
}

// A round whose append fails (the file server is away) is kept on this machine and goes into the
// file, before the next round, exactly once: also when an earlier append of it was cut short
// before the kept rounds were cleared.
TEST_F(ResultsFileTest, ARoundThatCannotBeRecordedIsKeptAndAddedOnceLater) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    AppState& s = *state;
    s.student.studentNumber = 7;
    s.round.levelIndex = 1;

    // The data folder is away: a folder stands where the file should be.
    QDir().mkpath(resultsPath());
    s.round.roundTime = 41;
    try {
        recordRound(s, clock);
        ADD_FAILURE() << "no error";
    } catch (const ResultsFileError& e) {
        EXPECT_TRUE(e.message().endsWith(kRoundKeptText)) << e.message().toStdString();
    }
    ASSERT_EQ(keptRounds(folder).size(), 1u);
    EXPECT_EQ(keptRounds(folder)[0].time, 41);

    // Back again: the kept round goes in first, then the new one, and nothing stays kept.
    QDir().rmdir(resultsPath());
    s.round.roundTime = 42;
    recordRound(s, clock);
    std::vector<std::int32_t> times;
    for (const ResultRecord& r : recordsOnDisk(folder))
        times.push_back(r.time);
    EXPECT_EQ(times, (std::vector<std::int32_t>{41, 42}));
    EXPECT_TRUE(keptRounds(folder).empty());

    // A kept round that an append cut short had already written is not written twice.
    keepRound(folder, recordsOnDisk(folder)[1]);
    keepRound(folder, makeRecord(kToday, 8, 2, 77));
    EXPECT_EQ(appendKeptRounds(folder).appended, 1);
    times.clear();
    for (const ResultRecord& r : recordsOnDisk(folder))
        times.push_back(r.time);
    EXPECT_EQ(times, (std::vector<std::int32_t>{41, 42, 77}));
    EXPECT_EQ(appendKeptRounds(folder).appended, 0);
    qputenv("XDG_DATA_HOME", oldHome);
}

// A correction checks what it is given before it touches the file: a time outside 0..99999 or a
// student outside 1..5000 would be written as it stands.
TEST_F(ResultsFileTest, ACorrectionRefusesTimesAndStudentsOutOfRange) {
    writeRecords(folder, {makeRecord(kToday, 1, 1, 50)});
    const QByteArray before = readBytes(resultsPath());
    const struct {
        std::int32_t time;
        int student;
    } cases[] = {{-1, 1}, {100000, 1}, {50, 0}, {50, 5001}};
    for (const auto& c : cases) {
        EXPECT_THROW(changeResult(folder, 1, openedRecord(folder, 1), c.time,
                                  static_cast<std::int16_t>(c.student)),
                     ResultsFileError)
            << c.time << " s, student " << c.student;
        EXPECT_EQ(readBytes(resultsPath()), before);
    }
    changeResult(folder, 1, openedRecord(folder, 1), kNoTime, kMaxStudent); // the limits are fine
    EXPECT_EQ(recordsOnDisk(folder)[0].time, kNoTime);
}

// Every correction and removal keeps a copy of the file as it was, the newest 30 of them; when
// no copy can be made, nothing is changed.
TEST_F(ResultsFileTest, CorrectionsAndRemovalsKeepBackupsAndNeedThem) {
    writeRecords(folder, {makeRecord(kToday, 1, 1, 1), makeRecord(kToday, 2, 1, 2)});
    const QString backups = folder + kBackupFolderName + u'/';
    QDir().mkpath(backups);
    for (int k = 0; k < kBackupsKept; ++k) // older copies, named as the program names them
        writeBytes(
            backups +
                QStringLiteral("成績累積データ_20200101_0000%1_000.dat").arg(k, 2, 10, QChar(u'0')),
            QByteArray("old"));
    const QByteArray before = readBytes(resultsPath());
    changeResult(folder, 2, openedRecord(folder, 2), 20, 2);
    QStringList copies = QDir(backups).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), kBackupsKept);
    EXPECT_FALSE(copies.contains(QStringLiteral("成績累積データ_20200101_000000_000.dat")));
    EXPECT_EQ(readBytes(backups + copies.last()), before);

    const QByteArray beforeRemoval = readBytes(resultsPath());
    removeResult(folder, 1, openedRecord(folder, 1));
    copies = QDir(backups).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(readBytes(backups + copies.last()), beforeRemoval);

    // A file where the backup folder should be: the change is refused and the file kept.
    QDir(backups).removeRecursively();
    writeBytes(folder + kBackupFolderName, QByteArray("not a folder"));
    const QByteArray kept = readBytes(resultsPath());
    try {
        removeResult(folder, 1, openedRecord(folder, 1));
        ADD_FAILURE() << "no error";
    } catch (const ResultsFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("バックアップ")))
            << e.message().toStdString();
    }
    EXPECT_THROW(changeResult(folder, 1, openedRecord(folder, 1), 5, 1), ResultsFileError);
    EXPECT_EQ(readBytes(resultsPath()), kept);
}

} // namespace
