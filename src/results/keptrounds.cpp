// Rounds kept locally while the results file is out of reach, and their way into the file.
#include "results/keptrounds.h"

#include "results/posixfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace posixfile;

namespace {

QString spoolBase(const QString& dataFolder) {
    // One file per results file: a machine may run installations on several data folders.
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()).toUtf8(),
                                 QCryptographicHash::Sha1);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/suudokuan/kept-") + QString::fromLatin1(key.toHex().left(16));
}

KeptRoundsError keptError(const ResultsFileError& e) {
    return KeptRoundsError(e.message(), e.path());
}

KeptRoundsError notRegularError(const QString& path) {
    return KeptRoundsError(
        QStringLiteral("このコンピューターに保存した成績のファイル「%1」は通常のファイルでは"
                       "ありません（フォルダ、名前付きパイプ、装置など）。\nファイル: %2")
            .arg(QFileInfo(path).fileName(), path),
        path);
}

// Opens `path`, a file of the kept rounds' folder, without following a link at its name or at
// the folder's, and without waiting on a named pipe; only a regular file is accepted. With
// `create`, the folder and the file are made when missing (for this account only); without it,
// a missing file gives a closed result. The file is then locked with flock(`lock`): the lock
// belongs to this descriptor alone, so no other opening of the file in this process drops it.
ResultsFile openKept(const QString& path, bool create, int lock) {
    const QString folder = QFileInfo(path).absolutePath();
    int dirFd;
    if (create) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        try {
            dirFd = openFolderForWriting(folder, 0700);
        } catch (const ResultsFileError& e) {
            throw keptError(e);
        }
    } else {
        dirFd = openPath(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (dirFd < 0) {
            const int err = errno;
            struct stat st {};
            if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
                return {}; // no folder: nothing was ever kept
            throw keptError(S_ISLNK(st.st_mode)
                                ? linkError(folder)
                                : fileError(QStringLiteral("開くことが"), folder, err));
        }
    }
    const ResultsFile dir(dirFd, folder);
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    // Looked at before it is opened: opening a device may already act on it.
    struct stat st {};
    if (::fstatat(dir.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            throw keptError(linkError(path));
        if (!S_ISREG(st.st_mode))
            throw notRegularError(path);
    } else if (!create) {
        return {};
    }
    // Only looked at under a shared lock: read-only, so that another account may look.
    const int access = create ? O_RDWR | O_CREAT : lock == LOCK_SH ? O_RDONLY : O_RDWR;
    int fd;
    do {
        fd = ::openat(dir.fd(), name.constData(), access | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                      0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT && !create)
            return {};
        if (errno == ELOOP)
            throw keptError(linkError(path));
        throw keptError(fileError(QStringLiteral("開くことが"), path, errno));
    }
    ResultsFile file(fd, path);
    if (fileKind(fd) != FileKind::Regular)
        throw notRegularError(path);
    while (::flock(fd, lock) != 0) {
        if (errno != EINTR)
            throw keptError(fileError(QStringLiteral("ロック"), path, errno));
    }
    return file;
}

QByteArray allBytes(const ResultsFile& file) {
    const std::int64_t size = fileSize(file.fd());
    QByteArray bytes(static_cast<qsizetype>(std::max<std::int64_t>(size, 0)), Qt::Uninitialized);
    if (size < 0 || !readAt(file.fd(), bytes.data(), bytes.size(), 0))
        throw keptError(fileError(QStringLiteral("読むことが"), file.path(), errno));
    return bytes;
}

std::vector<QByteArray> wholeRecords(const QByteArray& bytes) {
    std::vector<QByteArray> records;
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        records.push_back(bytes.mid(at, kRecordSize));
    return records;
}

// Adds `bytes` at the end of the set-aside file, flushed.
void setAside(const QString& path, const QByteArray& bytes) {
    const ResultsFile file = openKept(path, true, LOCK_EX);
    const std::int64_t end = fileSize(file.fd());
    if (end < 0 || !writeAt(file.fd(), bytes.constData(), bytes.size(), end) || !syncFd(file.fd()))
        throw keptError(fileError(QStringLiteral("書くことが"), path, errno));
}

} // namespace

QString keptRoundsPath(const QString& dataFolder) {
    return spoolBase(dataFolder) + QStringLiteral(".dat");
}

QString setAsideRoundsPath(const QString& dataFolder) {
    return spoolBase(dataFolder) + QStringLiteral("-setaside.dat");
}

void keepRound(const QString& dataFolder, const ResultRecord& record) {
    const QString path = keptRoundsPath(dataFolder);
    const ResultsFile kept = openKept(path, true, LOCK_EX);
    const QByteArray bytes = serializeRecord(record);
    const std::int64_t end = fileSize(kept.fd());
    // Just past the last whole record, as the results file is written; a write that stops part
    // of the way (a full disk) is cut off, or the next round would land off its record's place.
    const std::int64_t whole = end / kRecordSize * kRecordSize;
    if (end < 0 || !writeAt(kept.fd(), bytes.constData(), kRecordSize, whole) ||
        !syncFd(kept.fd())) {
        const int err = errno;
        if (end >= 0 && ::ftruncate(kept.fd(), whole) == 0)
            syncFd(kept.fd());
        throw fileError(QStringLiteral("書くことが"), path, err);
    }
}

std::vector<ResultRecord> keptRounds(const QString& dataFolder) {
    std::vector<ResultRecord> out;
    const ResultsFile kept = openKept(keptRoundsPath(dataFolder), false, LOCK_SH);
    if (!kept.isOpen())
        return out;
    for (const QByteArray& bytes : wholeRecords(allBytes(kept)))
        out.push_back(parseRecord(bytes));
    return out;
}

QString KeptRoundsAdded::notice() const {
    if (!problem.isEmpty())
        return QStringLiteral("このコンピューターに保存していた成績を、成績ファイルに書き込めません"
                              "でした。この回の成績は記録しました。\n") +
               problem;
    if (setAside == 0)
        return {};
    return QStringLiteral("このコンピューターに保存していた成績のうち %1 件は、壊れているため成績"
                          "ファイルに書き込まず、次のファイルに移しました。先生に知らせてください。"
                          "\nファイル: %2")
        .arg(setAside)
        .arg(setAsidePath);
}

KeptRoundsAdded appendKeptRounds(const ResultsFile& file, const QString& dataFolder) {
    KeptRoundsAdded added;
    const ResultsFile kept = openKept(keptRoundsPath(dataFolder), false, LOCK_EX);
    if (!kept.isOpen())
        return added;
    const QByteArray bytes = allBytes(kept);
    if (bytes.isEmpty())
        return added;
    // Whole, sound records go in; the rest (a partial record, a damaged one) is set aside.
    std::vector<QByteArray> sound;
    QByteArray rest;
    for (const QByteArray& record : wholeRecords(bytes)) {
        if (recordDamage(parseRecord(record)).isEmpty()) {
            sound.push_back(record);
        } else {
            rest += record;
            ++added.setAside;
        }
    }
    if (bytes.size() % kRecordSize != 0) {
        rest += bytes.right(bytes.size() % kRecordSize);
        ++added.setAside;
    }

    if (!sound.empty()) {
        // The whole file is read only in the rare case that rounds were kept.
        const std::int64_t count = file.recordCount();
        QByteArray present(static_cast<qsizetype>(count * kRecordSize), Qt::Uninitialized);
        if (!readAt(file.fd(), present.data(), present.size(), 0))
            throw fileError(QStringLiteral("読むことが"), file.path(), errno);
        const std::vector<QByteArray> inFile = wholeRecords(present);
        std::int64_t next = count;
        for (const QByteArray& record : sound) {
            if (std::find(inFile.begin(), inFile.end(), record) != inFile.end())
                continue; // appended before a crash kept the local file from being cleared
            if (!writeAt(file.fd(), record.constData(), kRecordSize, next * kRecordSize))
                throw fileError(QStringLiteral("書くことが"), file.path(), errno);
            ++next;
        }
        if (!syncFd(file.fd()))
            throw fileError(QStringLiteral("書くことが"), file.path(), errno);
        added.appended = static_cast<int>(next - count);
    }
    if (!rest.isEmpty()) {
        added.setAsidePath = setAsideRoundsPath(dataFolder);
        setAside(added.setAsidePath, rest);
    }
    // Cleared in place under the lock, never removed: a round being kept meanwhile waits for the
    // lock on this very file and then lands in it.
    if (::ftruncate(kept.fd(), 0) != 0 || !syncFd(kept.fd()))
        throw keptError(fileError(QStringLiteral("書くことが"), kept.path(), errno));
    return added;
}

KeptRoundsAdded appendKeptRounds(const QString& dataFolder) {
    {
        const ResultsFile kept = openKept(keptRoundsPath(dataFolder), false, LOCK_SH);
        if (!kept.isOpen() || fileSize(kept.fd()) == 0)
            return {};
    }
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    return appendKeptRounds(file, dataFolder);
}

QString appendKeptRoundsAtStart(const QString& dataFolder) {
    try {
        return appendKeptRounds(dataFolder).notice();
    } catch (const KeptRoundsError&) {
        throw;
    } catch (const ResultsFileError&) {
        return {}; // the results file is out of reach: the rounds stay kept
    }
}

std::int64_t appendRecord(const QString& dataFolder, const ResultRecord& record,
                          KeptRoundsAdded* kept) {
    const QByteArray bytes = serializeRecord(record);
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    // Rounds kept while the file was out of reach go first; when they cannot be used, this
    // round still goes in.
    try {
        const KeptRoundsAdded added = appendKeptRounds(file, dataFolder);
        if (kept)
            *kept = added;
    } catch (const KeptRoundsError& e) {
        if (kept)
            kept->problem = e.message();
    }
    // Just past the last whole record: a partial record left by a failed write is overwritten.
    const std::int64_t number = file.recordCount() + 1;
    if (!writeAt(file.fd(), bytes.constData(), kRecordSize, (number - 1) * kRecordSize))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    if (!syncFd(file.fd()))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    return number;
}
