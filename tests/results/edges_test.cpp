// The results file, its backups and the rounds kept on this machine at their edges, with real
// processes and real files: killed in the middle of a copy, a file-size limit reached in the
// middle of a write, two processes on the kept rounds, links, pipes and devices at the names the
// program writes, and the flush of every change before it returns.
#include "helperprocess.h"
#include "results/posixfile.h"
#include "resultstestutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const double kToday = 46367; // 2026-12-11
const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));

// The records of rounds 1..n of student 1, each round's time its number.
std::vector<ResultRecord> rounds(int n) {
    std::vector<ResultRecord> records;
    for (int k = 1; k <= n; ++k)
        records.push_back(makeRecord(kToday, 1 + k % 40, 1 + k % 4, k));
    return records;
}

class ResultsEdgesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QDir(dir.path()).absolutePath() + u'/';
        oldHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", oldHome); }

    QString resultsPath() const { return folder + kResultsFileName; }
    QString backups() const { return folder + kBackupFolderName + u'/'; }
    HelperOptions helperHome(qint64 limit = -1) const { return {home.path(), limit}; }
    // The message a helper wrote before it gave up.
    static QString said(QProcess& p) { return QString::fromUtf8(p.readAllStandardError()); }

    QTemporaryDir dir;
    QTemporaryDir home;
    QString folder;
    QByteArray oldHome;
};

// ---- Backups ---------------------------------------------------------------------------------

// A correction killed while it copies the file into the backup folder (the system kills it at its
// file-size limit, half way through the copy) leaves nothing under a backup's name; the next
// correction clears the cut-off copy and keeps a whole one.
TEST_F(ResultsEdgesTest, ACorrectionKilledDuringItsBackupLeavesNoBackupThatLooksWhole) {
    writeRecords(folder, rounds(2000));
    const QByteArray before = readBytes(resultsPath());
    auto killed = startHelper(
        {QStringLiteral("changedies"), folder, QStringLiteral("2"), QStringLiteral("77")},
        helperHome(before.size() / 2));
    ASSERT_TRUE(killed->waitForFinished(60000));
    ASSERT_EQ(killed->exitStatus(), QProcess::CrashExit) << said(*killed).toStdString();
    EXPECT_EQ(readBytes(resultsPath()), before);
    for (const QString& name : QDir(backups()).entryList({QStringLiteral("*.dat")}, QDir::Files)) {
        EXPECT_EQ(readBytes(backups() + name), before) << name.toStdString() << " is cut off";
    }

    changeResult(folder, 2, openedRecord(folder, 2), 77, 3);
    const QStringList left = QDir(backups()).entryList(QDir::Files);
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_EQ(readBytes(backups() + left.first()), before);
    EXPECT_EQ(recordsOnDisk(folder)[1].time, 77);
}

// Pruning keeps the newest 30 of the program's own copies and touches nothing else: a link named
// like a copy (and what it points at), a folder so named, a teacher's note. The new copy has no
// access for other accounts whatever the umask; the results file keeps its own mode.
TEST_F(ResultsEdgesTest, PruningRemovesOnlyTheProgramsOwnCopiesAndCopiesArePrivate) {
    writeRecords(folder, rounds(3));
    ASSERT_EQ(::chmod(QFile::encodeName(resultsPath()).constData(), 0664), 0);
    QDir().mkpath(backups());
    QStringList old;
    for (int k = 0; k < kBackupsKept; ++k) {
        old.append(
            QStringLiteral("成績累積データ_20200101_0000%1_000.dat").arg(k, 2, 10, QChar(u'0')));
        writeBytes(backups() + old.last(), QByteArray("old"));
    }
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/keep.dat");
    writeBytes(target, QByteArray("not a backup"));
    const QString link = QStringLiteral("成績累積データ_20190101_000000_000.dat");
    ASSERT_TRUE(QFile::link(target, backups() + link));
    const QString folderLike = QStringLiteral("成績累積データ_20190101_000001_000.dat");
    QDir().mkpath(backups() + folderLike);
    writeBytes(backups() + QStringLiteral("メモ.txt"), QByteArray("note"));
    const QString stale = QStringLiteral("成績累積データ_20200101_000100_000.tmp");
    writeBytes(backups() + stale, QByteArray("cut off"));

    const mode_t oldMask = ::umask(0);
    changeResult(folder, 2, openedRecord(folder, 2), 20, 2);
    ::umask(oldMask);

    const QStringList all =
        QDir(backups()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(all.contains(link));
    EXPECT_EQ(readBytes(target), QByteArray("not a backup"));
    EXPECT_TRUE(all.contains(folderLike));
    EXPECT_TRUE(all.contains(QStringLiteral("メモ.txt")));
    EXPECT_FALSE(all.contains(stale));
    EXPECT_FALSE(all.contains(old.first())); // the oldest of the program's copies went
    QStringList copies;
    for (const QString& name : all)
        if (QFileInfo(backups() + name).isFile() && !QFileInfo(backups() + name).isSymLink() &&
            name.endsWith(QStringLiteral(".dat")))
            copies.append(name);
    ASSERT_EQ(copies.size(), kBackupsKept);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(backups() + copies.last()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    ASSERT_EQ(::stat(QFile::encodeName(resultsPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
}

// ---- A file-size limit -----------------------------------------------------------------------

// An append beyond the file-size limit fails instead of killing the program: the round is kept
// on this machine and the message says why, in Japanese.
TEST_F(ResultsEdgesTest, AnAppendBeyondTheFileSizeLimitKeepsTheRound) {
    writeRecords(folder, rounds(20));
    const QByteArray before = readBytes(resultsPath());
    auto helper =
        startHelper({QStringLiteral("append"), folder, QStringLiteral("9"), QStringLiteral("1")},
                    helperHome(before.size()));
    expectFinished(*helper, 5);
    const QString message = said(*helper);
    EXPECT_TRUE(message.contains(QStringLiteral("上限"))) << message.toStdString();
    EXPECT_TRUE(message.contains(kRoundKeptText)) << message.toStdString();
    EXPECT_EQ(readBytes(resultsPath()), before);
    const std::vector<ResultRecord> kept = keptRounds(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Bangou, 9);
    EXPECT_EQ(kept[0].time, 9000);
}

// A correction or removal that meets the limit in its backup changes nothing and says so; every
// system error the program can meet reads in Japanese.
TEST_F(ResultsEdgesTest, ARefusedChangeSaysInJapaneseWhatWasLeftUnchanged) {
    writeRecords(folder, rounds(50));
    const QByteArray before = readBytes(resultsPath());
    const struct {
        const char* mode;
        QString unchanged;
    } cases[] = {{"change", QStringLiteral("成績は変更していません。")},
                 {"remove", QStringLiteral("成績は消去していません。")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QStringList args = QString::fromLatin1(c.mode) == QLatin1String("change")
                                     ? QStringList{QStringLiteral("change"), folder,
                                                   QStringLiteral("3"), QStringLiteral("5")}
                                     : QStringList{QStringLiteral("remove"), folder,
                                                   QStringLiteral("3"), QStringLiteral("0")};
        auto helper = startHelper(args, helperHome(before.size() / 2));
        expectFinished(*helper, 5);
        const QString message = said(*helper);
        EXPECT_TRUE(message.contains(QStringLiteral("ファイルの大きさが上限を超えます")))
            << message.toStdString();
        EXPECT_TRUE(message.trimmed().endsWith(c.unchanged)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("too large"))) << message.toStdString();
        EXPECT_EQ(readBytes(resultsPath()), before);
    }
    static const QRegularExpression kLatinWord(QStringLiteral("[A-Za-z]{2,}"));
    for (int err = 1; err < 134; ++err)
        EXPECT_FALSE(kLatinWord.match(posixfile::errorText(err).description).hasMatch())
            << err << ": " << posixfile::errorText(err).description.toStdString();
}

// ---- The kept rounds -------------------------------------------------------------------------

// Keeping a round stops part of the way at a full disk: the part is cut off again, so the next
// round kept lands on its record's place and both go into the file whole.
TEST_F(ResultsEdgesTest, APartlyWrittenKeptRoundIsCutOffAndTheNextLandsWhole) {
    QDir().mkpath(resultsPath()); // the file is out of reach: every round is kept
    auto first = startHelper(
        {QStringLiteral("append"), folder, QStringLiteral("1"), QStringLiteral("1")}, helperHome());
    expectFinished(*first, 5);
    // Room for one record and 20 bytes of the next.
    auto cut =
        startHelper({QStringLiteral("append"), folder, QStringLiteral("2"), QStringLiteral("1")},
                    helperHome(kRecordSize + 20));
    expectFinished(*cut, 5);
    EXPECT_TRUE(said(*cut).contains(kRoundLostText));
    EXPECT_EQ(QFileInfo(keptRoundsPath(folder)).size(), kRecordSize);
    auto third = startHelper(
        {QStringLiteral("append"), folder, QStringLiteral("3"), QStringLiteral("1")}, helperHome());
    expectFinished(*third, 5);

    QDir().rmdir(resultsPath());
    EXPECT_EQ(appendKeptRounds(folder).appended, 2);
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{1000, 3000}));
    for (const ResultRecord& r : recordsOnDisk(folder)) {
        EXPECT_EQ(r.level, 1);
        EXPECT_TRUE(recordDamage(r).isEmpty());
    }
}

// Kept rounds that are not whole or are damaged (an older version could write them so) never
// reach the shared file: they are set aside beside the kept rounds and the user is told, at the
// start and at the end of a round.
TEST_F(ResultsEdgesTest, DamagedOrPartialKeptRoundsAreSetAsideAndNamed) {
    const QByteArray sound1 = serializeRecord(makeRecord(kToday, 1, 1, 41));
    const QByteArray damaged = serializeRecord(makeRecord(kToday, 2, 1, -5));
    const QByteArray sound2 = serializeRecord(makeRecord(kToday, 3, 1, 43));
    const QByteArray partial = serializeRecord(makeRecord(kToday, 4, 1, 44)).left(20);
    auto plant = [&] {
        keepRound(folder, makeRecord(kToday, 9, 9, 9)); // makes the folder and file
        writeBytes(keptRoundsPath(folder), sound1 + damaged + sound2 + partial);
    };

    plant();
    writeRecords(folder, {});
    const QString notice = appendKeptRoundsAtStart(folder);
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{41, 43}));
    EXPECT_EQ(readBytes(setAsideRoundsPath(folder)), damaged + partial);
    EXPECT_EQ(QFileInfo(keptRoundsPath(folder)).size(), 0);
    EXPECT_TRUE(notice.contains(QStringLiteral("2 件"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(setAsideRoundsPath(folder))) << notice.toStdString();

    // Kept rounds that go in with the next round: the end-of-round screen is told.
    plant();
    writeRecords(folder, {});
    auto state = makeState(folder);
    state->student.studentNumber = 5;
    state->round.levelIndex = 1;
    state->round.roundTime = 50;
    recordRound(*state, FakeClock(kNow));
    EXPECT_EQ(timesOnDisk(folder), (std::vector<std::int32_t>{41, 43, 50}));
    EXPECT_TRUE(state->results.keptRoundsNotice.contains(setAsideRoundsPath(folder)));
    EXPECT_EQ(readBytes(setAsideRoundsPath(folder)), damaged + partial + damaged + partial);
}

// One process keeps rounds while another adds the kept rounds to the file and clears them, and
// is killed at the end: every round is in the file exactly once, in order.
TEST_F(ResultsEdgesTest, KeepingAndAddingAtOnceLoseAndDoubleNothing) {
    constexpr int kRounds = 600;
    writeRecords(folder, {});
    auto drainer = startHelper({QStringLiteral("drain"), folder}, helperHome());
    auto keeper =
        startHelper({QStringLiteral("keep"), folder, QStringLiteral("1"), QString::number(kRounds)},
                    helperHome());
    expectFinished(*keeper);
    ASSERT_EQ(drainer->state(), QProcess::Running) << said(*drainer).toStdString();
    ::kill(static_cast<pid_t>(drainer->processId()), SIGKILL);
    drainer->waitForFinished(10000);
    appendKeptRounds(folder);
    std::vector<std::int32_t> expected;
    for (int k = 1; k <= kRounds; ++k)
        expected.push_back(k);
    EXPECT_EQ(timesOnDisk(folder), expected);
}

// A named pipe, a device, a folder or a link where the kept rounds should be: refused at once
// with a message naming the path, by check's reading and by the program's start alike.
TEST_F(ResultsEdgesTest, OnlyARegularFileServesAsTheKeptRounds) {
    const QString path = keptRoundsPath(folder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    writeRecords(folder, rounds(2));
    const QByteArray before = readBytes(resultsPath());
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    std::vector<Case> cases = {
        {"named pipe", [&] { return ::mkfifo(native.constData(), 0600) == 0; }},
        {"link to /dev/zero", [&] { return ::symlink("/dev/zero", native.constData()) == 0; }},
        {"folder", [&] { return QDir().mkdir(path); }},
    };
    if (::geteuid() == 0) // only root makes device nodes
        cases.push_back({"device like /dev/zero", [&] {
                             return ::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.plant());
        auto check = startHelper({QStringLiteral("kept"), folder}, helperHome());
        if (!check->waitForFinished(10000)) {
            check->kill();
            check->waitForFinished();
            ADD_FAILURE() << "reading the kept rounds hangs";
        } else {
            EXPECT_EQ(check->exitCode(), 5);
            EXPECT_TRUE(said(*check).contains(path)) << said(*check).toStdString();
            EXPECT_THROW(appendKeptRoundsAtStart(folder), KeptRoundsError);
            EXPECT_THROW(keepRound(folder, makeRecord(kToday, 1, 1, 1)), ResultsFileError);
        }
        EXPECT_EQ(readBytes(resultsPath()), before);
        QDir().rmdir(path);
        QFile::remove(path);
    }
}

// ---- Links -----------------------------------------------------------------------------------

// A link as the file or folder the program writes is refused, naming the path, and what it
// points at is left alone; reading through a link still works, and a data folder that is itself
// a link (a mounted share) is written as ever.
TEST_F(ResultsEdgesTest, NoWriteFollowsALinkAtTheNameItWrites) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/target.dat");
    const QByteArray targetBytes = recordBytes(rounds(3));
    writeBytes(target, targetBytes);

    // The results file a link: appends, corrections and removals refused; reads allowed.
    ASSERT_TRUE(QFile::link(target, resultsPath()));
    FakeMessages messages;
    EXPECT_EQ(readResults(folder, kAllRecords, messages).records.size(), 3u);
    const std::vector<std::function<void()>> writes = {
        [&] { appendRecord(folder, makeRecord(kToday, 1, 1, 50)); },
        [&] { changeResult(folder, 1, makeRecord(kToday, 2, 2, 1), 9, 9); },
        [&] { removeResult(folder, 1, makeRecord(kToday, 2, 2, 1)); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "written through the link";
        } catch (const ResultsFileError& e) {
            EXPECT_TRUE(e.message().contains(resultsPath())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("リンク")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(readBytes(target), targetBytes);
    EXPECT_TRUE(QFileInfo(resultsPath()).isSymLink());
    EXPECT_FALSE(QDir(backups()).exists());

    // A link to nothing is no empty school.
    QFile::remove(target);
    try {
        readResults(folder, kAllRecords, messages);
        ADD_FAILURE() << "read as empty";
    } catch (const ResultsFileError& e) {
        EXPECT_TRUE(e.message().contains(resultsPath())) << e.message().toStdString();
    }
    QFile::remove(resultsPath());

    // The backup folder a link: no copy is made there and nothing there is pruned.
    writeRecords(folder, rounds(3));
    const QString linkedFolder = elsewhere.path() + QStringLiteral("/backups");
    QDir().mkpath(linkedFolder);
    for (int k = 0; k <= kBackupsKept; ++k)
        writeBytes(linkedFolder + QStringLiteral("/成績累積データ_20200101_0000%1_000.dat")
                                      .arg(k, 2, 10, QChar(u'0')),
                   QByteArray("theirs"));
    ASSERT_TRUE(QFile::link(linkedFolder, folder + kBackupFolderName));
    const QByteArray before = readBytes(resultsPath());
    try {
        removeResult(folder, 1, openedRecord(folder, 1));
        ADD_FAILURE() << "backed up through the link";
    } catch (const ResultsFileError& e) {
        EXPECT_TRUE(e.message().contains(folder + kBackupFolderName)) << e.message().toStdString();
    }
    EXPECT_EQ(QDir(linkedFolder).entryList(QDir::Files).size(), kBackupsKept + 1);
    EXPECT_EQ(readBytes(resultsPath()), before);
    QFile::remove(folder + kBackupFolderName);

    // The kept rounds a link, or their folder: nothing is copied from or written through it.
    const QString kept = keptRoundsPath(folder);
    const QString keptFolder = QFileInfo(kept).absolutePath();
    writeBytes(target, targetBytes);
    QDir().mkpath(keptFolder);
    ASSERT_TRUE(QFile::link(target, kept));
    EXPECT_THROW(appendKeptRounds(folder), KeptRoundsError);
    EXPECT_THROW(keepRound(folder, makeRecord(kToday, 1, 1, 1)), ResultsFileError);
    EXPECT_EQ(readBytes(target), targetBytes);
    EXPECT_EQ(readBytes(resultsPath()), before);
    QFile::remove(kept);
    QDir().rmdir(keptFolder);
    ASSERT_TRUE(QFile::link(elsewhere.path(), keptFolder));
    EXPECT_THROW(keepRound(folder, makeRecord(kToday, 1, 1, 1)), ResultsFileError);
    EXPECT_FALSE(QFile::exists(elsewhere.path() + u'/' + QFileInfo(kept).fileName()));
    QFile::remove(keptFolder);

    // The data folder itself a link: the folders above the name written may be links.
    const QString linkedData = elsewhere.path() + QStringLiteral("/data");
    ASSERT_TRUE(QFile::link(QDir(folder).absolutePath(), linkedData));
    EXPECT_EQ(appendRecord(linkedData + u'/', makeRecord(kToday, 1, 1, 50)), 4);
    changeResult(linkedData + u'/', 4, openedRecord(folder, 4), 51, 1);
    EXPECT_EQ(recordsOnDisk(folder)[3].time, 51);
}

// ---- Flushing --------------------------------------------------------------------------------

// An append, a correction and a removal have put their writes on the disk before they return:
// the last thing done to the file written is a flush (for a removal, of the new file before it
// is renamed over the old one, and then of the folder that holds the new name).
TEST_F(ResultsEdgesTest, EveryChangeIsFlushedBeforeItReturns) {
    struct Event {
        posixfile::FileEvent event;
        QString path;
    };
    std::vector<Event> events;
    posixfile::watchFileEvents([&](posixfile::FileEvent event, int fd) {
        events.push_back({event, QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))});
    });
    auto lastOn = [&](const QString& path) {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->path == path)
                return static_cast<int>(e - events.rbegin());
        return -1;
    };
    writeRecords(folder, rounds(3));
    const QString file = QFileInfo(resultsPath()).canonicalFilePath();
    const QString temp = QFileInfo(folder).canonicalFilePath() + u'/' + kResultsTempFileName;
    const QString data = QFileInfo(folder).canonicalFilePath();
    struct Case {
        const char* what;
        std::function<void()> change;
        QString flushed; // the file whose last event must be its flush
    } cases[] = {
        {"append", [&] { appendRecord(folder, makeRecord(kToday, 1, 1, 50)); }, file},
        {"correction", [&] { changeResult(folder, 1, openedRecord(folder, 1), 60, 1); }, file},
        {"removal", [&] { removeResult(folder, 1, openedRecord(folder, 1)); }, temp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.change();
        const int last = lastOn(c.flushed);
        ASSERT_GE(last, 0);
        const Event& e = events[events.size() - 1 - static_cast<std::size_t>(last)];
        EXPECT_EQ(e.event, posixfile::FileEvent::Sync);
        bool written = false;
        for (const Event& x : events)
            written = written || (x.path == c.flushed && x.event == posixfile::FileEvent::Write);
        EXPECT_TRUE(written);
    }
    // The removal's rename reaches the disk too: the folder is flushed last of all.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().path, data);
    EXPECT_EQ(events.back().event, posixfile::FileEvent::Sync);
    posixfile::watchFileEvents({});
}

} // namespace
