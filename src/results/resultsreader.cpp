// Reading the newest records of the results file under a shared fcntl lock, waiting while an
// append holds the file and while the data folder is away, with the program's messages.
#include "results/resultsreader.h"

#include "results/posixfile.h"
#include "text/numparse.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace posixfile;

namespace {

constexpr int kMissingFolderTries = 4; // a missing folder is reported after this many tries
constexpr int kMissingFolderWaitMs = 5000;
constexpr int kLockedWaitMs = 1000;
constexpr int kWaitSliceMs = 20;   // the window stays responsive at this pace
constexpr int kReopenLimit = 1000; // replaced-file reopenings before giving up

ResultsWait defaultWait(UserMessages& messages) {
    return [&messages](int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            messages.keepResponsive();
            qint64 left = milliseconds - timer.elapsed();
            if (left <= 0)
                return;
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min<qint64>(left, kWaitSliceMs)));
        }
    };
}

// Where the read stands, for its messages: 3 opening and locking, 4 measuring, 5 reading.
struct ReadProgress {
    int step = 3;
    std::int64_t recordNumber = 0;
};

ResultsFileError notFoundError(const ReadProgress& at, const QString& path, int err) {
    ErrorText e = errorText(err);
    return ResultsFileError(
        QStringLiteral("ファイルがありません%1%2%3").arg(at.step).arg(e.description).arg(e.number),
        path);
}

// The diagnostic message names the step, the error and the entry being read; no entry of a
// failed read is kept, so its fields are empty.
ResultsFileError diagnosticError(const ReadProgress& at, const QString& path, int err) {
    ErrorText e = errorText(err);
    const LoadedResult empty;
    return ResultsFileError(
        QStringLiteral("成績ランダムファイル表示%1%2%3%4")
                .arg(at.step)
                .arg(e.number)
                .arg(e.description)
                .arg(e.number) +
            QStringLiteral("/date%1/i=%2/time=%3/name=/Bangou=%4/level=%5/time=%6")
                .arg(shortestDecimal(empty.loadedDate))
                .arg(at.recordNumber)
                .arg(shortestDecimal(empty.loadedClock))
                .arg(empty.loadedBangou)
                .arg(empty.loadedLevel)
                .arg(empty.loadedTime) +
            QStringLiteral("line%1").arg(at.step),
        path);
}

// A link whose target is missing is no empty school: its rounds are somewhere the link no longer
// reaches.
ResultsFileError danglingLinkError(const QString& path) {
    return ResultsFileError(
        QStringLiteral("成績ファイル「%1」はリンクですが、リンク先のファイルがありません。"
                       "リンク先を確かめてください。\nファイル: %2\nリンク先: %3")
            .arg(kResultsFileName, path, QFileInfo(path).symLinkTarget()),
        path);
}

class Reader {
public:
    Reader(const QString& dataFolder, const ResultsWait& wait)
        : folder_(dataFolder), path_(resultsPath(dataFolder)), wait_(wait) {}

    // Reads the newest `newest` records (all with kAllRecords) a chunk at a time, so that even
    // the whole of a large file is never held at once; returns the number of whole records and
    // that of the first one read.
    std::pair<std::int64_t, std::int64_t> read(std::int64_t newest, const EachRecord& each) {
        ResultsFile file = openLocked();
        if (!file.isOpen())
            return {0, 1}; // no results file yet: no rounds
        progress_.step = 4;
        const std::int64_t size = fileSize(file.fd());
        if (size < 0)
            fail(errno);
        const std::int64_t recordCount = size / kRecordSize;
        const std::int64_t count = newest > 0 ? std::min(newest, recordCount) : recordCount;
        const std::int64_t first = recordCount - count + 1;
        constexpr std::int64_t kChunk = 4096; // records
        QByteArray bytes;
        progress_.step = 5;
        for (std::int64_t number = first; number <= recordCount; number += kChunk) {
            progress_.recordNumber = number;
            const std::int64_t n = std::min(kChunk, recordCount - number + 1);
            bytes.resize(static_cast<qsizetype>(n * kRecordSize));
            if (!readAt(file.fd(), bytes.data(), bytes.size(), (number - 1) * kRecordSize))
                fail(errno);
            for (std::int64_t k = 0; k < n; ++k)
                each(number + k, parseRecord(bytes.constData() + k * kRecordSize));
        }
        return {recordCount, first};
    }

private:
    [[noreturn]] void fail(int err) { throw diagnosticError(progress_, path_, err); }

    // Opens the file read-only and takes the shared lock, waiting a second at a time while an
    // append holds the file and a few times five seconds while the folder is missing. A missing
    // file in a folder that is there is no file (only a round's append creates it).
    ResultsFile openLocked() {
        int missing = 0;
        for (int reopen = 0; reopen < kReopenLimit; ++reopen) {
            // Not blocking: opening a named pipe would otherwise wait for a writer without end.
            const int fd = openPath(path_, O_RDONLY | O_NONBLOCK);
            if (fd < 0) {
                const int err = errno;
                if (err != ENOENT && err != ENOTDIR)
                    fail(err);
                if (err == ENOENT && QFileInfo(path_).isSymLink())
                    throw danglingLinkError(path_);
                if (err == ENOENT && QFileInfo(folder_).isDir())
                    return ResultsFile();
                if (++missing >= kMissingFolderTries)
                    throw notFoundError(progress_, path_, err);
                wait_(kMissingFolderWaitMs);
                continue;
            }
            ResultsFile file(fd, path_);
            if (fileKind(fd) == FileKind::Folder)
                fail(EISDIR);
            if (fileKind(fd) != FileKind::Regular)
                throw notAFileError(path_);
            if (lockShared(file.fd()) && !stillAtPath(file.fd(), path_))
                continue; // replaced by a removal while we waited: read the new file
            return file;
        }
        fail(ESTALE);
    }

    // True when the lock is held; false when the file system has no locks (read unlocked).
    bool lockShared(int fd) {
        for (;;) {
            struct flock fl = wholeFile(F_RDLCK);
            if (::fcntl(fd, F_SETLK, &fl) == 0)
                return true;
            int err = errno;
            if (err == EINTR)
                continue;
            if (err == EAGAIN || err == EACCES) {
                wait_(kLockedWaitMs);
                continue;
            }
            if (err == ENOLCK || err == EOPNOTSUPP)
                return false;
            fail(err);
        }
    }

    QString folder_;
    QString path_;
    const ResultsWait& wait_;
    ReadProgress progress_;
};

} // namespace

RecordTail readResults(const QString& dataFolder, std::int64_t newest, UserMessages& messages,
                       const ResultsWait& wait) {
    RecordTail tail;
    if (newest > 0)
        // Grown record by record, the window was copied and its fresh pages touched again and
        // again: the load took twice as long (bench_results).
        tail.records.reserve(static_cast<std::size_t>(newest));
    const ResultsWait waitFor = wait ? wait : defaultWait(messages);
    std::tie(tail.recordCount, tail.firstNumber) =
        Reader(dataFolder, waitFor).read(newest, [&tail](std::int64_t, const ResultRecord& r) {
            tail.records.push_back(r);
        });
    return tail;
}

std::int64_t forEachResult(const QString& dataFolder, UserMessages& messages,
                           const EachRecord& each, const ResultsWait& wait) {
    const ResultsWait waitFor = wait ? wait : defaultWait(messages);
    return Reader(dataFolder, waitFor).read(kAllRecords, each).first;
}
