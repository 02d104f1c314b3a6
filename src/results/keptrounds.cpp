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
#include <unistd.h>

using namespace posixfile;

QString keptRoundsPath(const QString& dataFolder) {
    // One file per results file: a machine may run installations on several data folders.
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()).toUtf8(),
                                 QCryptographicHash::Sha1);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/suudokuan/kept-") + QString::fromLatin1(key.toHex().left(16)) +
           QStringLiteral(".dat");
}

void keepRound(const QString& dataFolder, const ResultRecord& record) {
    const QString path = keptRoundsPath(dataFolder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = openPath(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0)
        throw fileError(QStringLiteral("作ることが"), path, errno);
    const ResultsFile kept(fd, path);
    const QByteArray bytes = serializeRecord(record);
    const std::int64_t end = fileSize(fd);
    // Just past the last whole record, as the results file is written.
    if (end < 0 || !writeAt(fd, bytes.constData(), kRecordSize, end / kRecordSize * kRecordSize) ||
        !syncFd(fd))
        throw fileError(QStringLiteral("書くことが"), path, errno);
}

namespace {

std::vector<QByteArray> wholeRecords(const QByteArray& bytes) {
    std::vector<QByteArray> records;
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        records.push_back(bytes.mid(at, kRecordSize));
    return records;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::vector<ResultRecord> keptRounds(const QString& dataFolder) {
    std::vector<ResultRecord> out;
    for (const QByteArray& bytes : wholeRecords(fileBytes(keptRoundsPath(dataFolder))))
        out.push_back(parseRecord(bytes));
    return out;
}

int appendKeptRounds(const ResultsFile& file, const QString& dataFolder) {
    const QString keptPath = keptRoundsPath(dataFolder);
    const std::vector<QByteArray> kept = wholeRecords(fileBytes(keptPath));
    if (kept.empty())
        return 0;
    // The whole file is read only in the rare case that rounds were kept.
    const std::int64_t count = file.recordCount();
    QByteArray present(static_cast<qsizetype>(count * kRecordSize), Qt::Uninitialized);
    if (!readAt(file.fd(), present.data(), present.size(), 0))
        throw fileError(QStringLiteral("読むことが"), file.path(), errno);
    const std::vector<QByteArray> inFile = wholeRecords(present);
    std::int64_t next = count;
    for (const QByteArray& record : kept) {
        if (std::find(inFile.begin(), inFile.end(), record) != inFile.end())
            continue; // appended before a crash kept the local file from being cleared
        if (!writeAt(file.fd(), record.constData(), kRecordSize, next * kRecordSize))
            throw fileError(QStringLiteral("書くことが"), file.path(), errno);
        ++next;
    }
    if (!syncFd(file.fd()))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    ::unlink(QFile::encodeName(keptPath).constData());
    return static_cast<int>(next - count);
}

int appendKeptRounds(const QString& dataFolder) {
    if (keptRounds(dataFolder).empty())
        return 0;
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    return appendKeptRounds(file, dataFolder);
}

std::int64_t appendRecord(const QString& dataFolder, const ResultRecord& record) {
    const QByteArray bytes = serializeRecord(record);
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    appendKeptRounds(file, dataFolder); // rounds kept while the file was out of reach go first
    // Just past the last whole record: a partial record left by a failed write is overwritten.
    const std::int64_t number = file.recordCount() + 1;
    if (!writeAt(file.fd(), bytes.constData(), kRecordSize, (number - 1) * kRecordSize))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    if (!syncFd(file.fd()))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    return number;
}
