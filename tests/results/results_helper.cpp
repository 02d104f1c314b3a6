// A second installation for the locking tests: appends rounds, holds the append lock for a
// while, dies in the middle of a removal or a backup, keeps rounds locally and adds them.
#include "results/keptrounds.h"
#include "results/recordround.h"
#include "results/resultsfile.h"
#include "results/resultsreader.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// append FOLDER STUDENT COUNT: COUNT rounds of STUDENT, round i taking STUDENT * 1000 + i s.
int appendRounds(const QString& folder, int student, int count) {
    auto state = std::make_unique<AppState>();
    state->installation.dataFolder = folder;
    state->installation.siteCode = QStringLiteral("12345");
    state->student.studentNumber = static_cast<std::int16_t>(student);
    SystemClock clock;
    for (int i = 0; i < count; ++i) {
        state->round.levelIndex = static_cast<std::int16_t>(1 + i % 4);
        state->round.roundTime = student * 1000 + i;
        recordRound(*state, clock);
    }
    return 0;
}

// hold FOLDER MS: takes the append lock, says "locked", and after MS milliseconds appends one
// record of student 4999 before letting go.
int holdLock(const QString& folder, int ms) {
    ResultsFile file = openResultsFile(folder);
    file.lockExclusive();
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ResultRecord r;
    r.recordDate = 46367;
    r.Bangou = 4999;
    r.level = 1;
    r.time = 42;
    const QByteArray bytes = serializeRecord(r);
    if (::pwrite(file.fd(), bytes.constData(), kRecordSize, file.recordCount() * kRecordSize) !=
        kRecordSize)
        return 4;
    ::fsync(file.fd());
    return 0;
}

// Record n as the teacher's list read it before the removal.
ResultRecord listedRecord(const QString& folder, int number) {
    struct : UserMessages {
        void information(const QString&, const QString&) override {}
        void error(const QString&, const QString&) override {}
        bool confirm(const QString&, const QString&, ConfirmButtons) override { return true; }
    } quiet;
    const RecordTail all = readResults(folder, kAllRecords, quiet);
    if (number < 1 || number > static_cast<int>(all.records.size()))
        return {};
    return all.records[static_cast<std::size_t>(number - 1)];
}

// remove FOLDER N MS: removes record N, pausing MS milliseconds (after saying "written") once
// the new file is on disk; with MS < 0 it dies there instead, as a crash or power cut would.
int removeSlowly(const QString& folder, int number, int ms) {
    removeResult(folder, number, listedRecord(folder, number), [ms] {
        if (ms < 0)
            std::_Exit(3);
        std::fputs("written\n", stdout);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    return 0;
}

// removeas FOLDER N UID GID: removes record N as the user UID of the group GID alone, as an
// installation running under another account of the school would (the helper starts as root).
int removeAs(const QString& folder, int number, uid_t uid, gid_t gid) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        return 6;
    removeResult(folder, number, listedRecord(folder, number));
    return 0;
}

// change FOLDER N TIME: corrects the time of record N.
int changeTime(const QString& folder, int number, int time) {
    const ResultRecord opened = listedRecord(folder, number);
    changeResult(folder, number, opened, time, opened.Bangou);
    return 0;
}

// keep FOLDER FIRST COUNT: keeps COUNT rounds locally, of times FIRST, FIRST + 1, …
int keepRounds(const QString& folder, int first, int count) {
    for (int i = 0; i < count; ++i) {
        ResultRecord r;
        r.recordDate = 46367;
        r.recordClock = 0.5;
        r.Bangou = 7;
        r.level = 1;
        r.time = first + i;
        keepRound(folder, r);
    }
    return 0;
}

// drain FOLDER: adds the kept rounds to the results file again and again, until it is killed.
[[noreturn]] void drainKeptRounds(const QString& folder) {
    for (;;)
        appendKeptRounds(folder);
}

// kept FOLDER: prints how many rounds are kept.
int printKept(const QString& folder) {
    std::printf("%zu\n", keptRounds(folder).size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ignoreFileSizeSignal(); // as the program does at its start
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1];
    const QString folder = args[2];
    try {
        if (mode == QLatin1String("append") && args.size() == 5)
            return appendRounds(folder, args[3].toInt(), args[4].toInt());
        if (mode == QLatin1String("hold") && args.size() == 4)
            return holdLock(folder, args[3].toInt());
        if (mode == QLatin1String("removeas") && args.size() == 6)
            return removeAs(folder, args[3].toInt(), args[4].toUInt(), args[5].toUInt());
        if (mode == QLatin1String("remove") && args.size() == 5)
            return removeSlowly(folder, args[3].toInt(), args[4].toInt());
        if (mode == QLatin1String("change") && args.size() == 5)
            return changeTime(folder, args[3].toInt(), args[4].toInt());
        // A process that the system kills at its file-size limit, in the middle of whatever it
        // writes there: a backup copy cut off at a known byte.
        if (mode == QLatin1String("changedies") && args.size() == 5) {
            std::signal(SIGXFSZ, SIG_DFL);
            return changeTime(folder, args[3].toInt(), args[4].toInt());
        }
        if (mode == QLatin1String("keep") && args.size() == 5)
            return keepRounds(folder, args[3].toInt(), args[4].toInt());
        if (mode == QLatin1String("drain"))
            drainKeptRounds(folder);
        if (mode == QLatin1String("kept"))
            return printKept(folder);
    } catch (const ResultsFileError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 5;
    }
    return 2;
}
