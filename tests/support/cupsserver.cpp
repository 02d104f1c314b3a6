#include "support/cupsserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/un.h>
#include <vector>

namespace {

// cupsd and lpadmin live in sbin, which a non-root PATH often leaves out.
QString findTool(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"),
                                                      QStringLiteral("/sbin"),
                                                      QStringLiteral("/usr/local/sbin")});
    return found;
}

QString describe(const ProcessRun& run) {
    return QStringLiteral("exit status %1: %2 %3")
        .arg(run.status)
        .arg(QString::fromUtf8(run.out).trimmed(), run.err.trimmed());
}

// libcups reads CUPS_SERVER once per thread and keeps using that server; forgetting it makes the
// next call (Qt's included) read the variable again.
void forgetCachedServer() {
    static QLibrary libcups(QStringLiteral("cups"), 2);
    using SetServer = void (*)(const char*);
    if (auto setServer = reinterpret_cast<SetServer>(libcups.resolve("cupsSetServer")))
        setServer(nullptr);
}

constexpr int kStartTimeoutMs = 15000;
constexpr int kPollMs = 25;

} // namespace

PrivateCups::PrivateCups() : dir_(QDir::tempPath() + QStringLiteral("/suudokuan-cups-XXXXXX")) {}

PrivateCups::~PrivateCups() {
    stop();
}

QString PrivateCups::socketPath() const {
    return path(QStringLiteral("cups.sock"));
}

bool PrivateCups::writeConfiguration() {
    // Everything the server reads or writes stays in the folder. cupsd creates the spool, cache
    // and state folders itself but refuses to start without its temporary folder.
    for (const char* sub : {"tmp", "spool"}) {
        if (!QDir().mkpath(path(QString::fromLatin1(sub)))) {
            error_ = QStringLiteral("cannot make %1").arg(path(QString::fromLatin1(sub)));
            return false;
        }
    }
    const QString files = QStringLiteral("ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "TempDir %1/tmp\n"
                                         "ErrorLog %1/error_log\n"
                                         "AccessLog %1/access_log\n"
                                         "PageLog %1/page_log\n"
                                         // The default is the machine's /run/cups/printcap.
                                         "Printcap %1/printcap\n")
                              .arg(dir_.path());
    const QString server = QStringLiteral(
                               // The socket only: no port, so parallel servers never clash.
                               "Listen %1\n"
                               // "Job completed." lines, which waitForJobs() looks for.
                               "LogLevel info\n"
                               "Browsing No\n"
                               "WebInterface No\n"
                               // Every job's document stays in the spool after it is printed.
                               "PreserveJobFiles Yes\n"
                               "PreserveJobHistory Yes\n"
                               // Each job's attributes are written to its control file at
                               // once, where jobAttribute() reads them.
                               "DirtyCleanInterval 0\n"
                               // Anyone who can reach the private socket may do anything,
                               // lpadmin included, whether the test runs as root or not.
                               "DefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                               "    Allow all\n  </Limit>\n</Policy>\n")
                               .arg(socketPath());
    writeBytes(path(QStringLiteral("cups-files.conf")), files.toUtf8());
    writeBytes(path(QStringLiteral("cupsd.conf")), server.toUtf8());
    return true;
}

bool PrivateCups::start() {
    error_.clear();
    if (cupsd_) {
        error_ = QStringLiteral("the server is already running");
        return false;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: ") + dir_.errorString();
        return false;
    }
    const QString cupsd = findTool(QStringLiteral("cupsd"));
    const QString lpadmin = findTool(QStringLiteral("lpadmin"));
    const QString lpstat = findTool(QStringLiteral("lpstat"));
    if (cupsd.isEmpty() || lpadmin.isEmpty() || lpstat.isEmpty()) {
        error_ = QStringLiteral("cupsd, lpadmin or lpstat is not installed (packages cups-daemon "
                                "and cups-client; scripts/install-deps installs them)");
        return false;
    }
    if (socketPath().toLocal8Bit().size() >= int(sizeof(sockaddr_un::sun_path))) {
        error_ = QStringLiteral("the socket path %1 is too long for a socket; set TMPDIR to a "
                                "shorter folder")
                     .arg(socketPath());
        return false;
    }
    if (!writeConfiguration())
        return false;

    cupsd_ = std::make_unique<QProcess>();
    // Should the test die without stopping it, the server goes too.
    cupsd_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_->start(cupsd,
                  {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                   QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!cupsd_->waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("cannot run %1: %2").arg(cupsd, cupsd_->errorString());
        cupsd_.reset();
        return false;
    }
    if (!waitUntilAnswering(kStartTimeoutMs)) {
        stop();
        return false;
    }

    const QString host = socketPath();
    // A raw queue (CUPS warns that raw queues are deprecated but still takes them) keeps the
    // document as it came. Its device is /dev/null, which needs no FileDevice: CUPS runs no
    // program for a raw queue, so a file: device would get nothing written to it anyway, and one
    // file for every job would be overwritten. The documents are read from the spool instead.
    const ProcessRun add = runProgram(
        lpadmin, {QStringLiteral("-h"), host, QStringLiteral("-p"), queueName(),
                  QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                  QStringLiteral("-m"), QStringLiteral("raw")});
    if (add.status != 0) {
        error_ = QStringLiteral("lpadmin could not add the queue (%1)").arg(describe(add)) +
                 serverLogTail();
        stop();
        return false;
    }
    const ProcessRun makeDefault =
        runProgram(lpadmin, {QStringLiteral("-h"), host, QStringLiteral("-d"), queueName()});
    if (makeDefault.status != 0) {
        error_ = QStringLiteral("lpadmin could not make the queue the default (%1)")
                     .arg(describe(makeDefault)) +
                 serverLogTail();
        stop();
        return false;
    }
    const QByteArray server = host.toLocal8Bit();
    pointProcessAt(&server);
    return true;
}

bool PrivateCups::waitUntilAnswering(int timeoutMs) {
    const QString lpstat = findTool(QStringLiteral("lpstat"));
    QElapsedTimer clock;
    clock.start();
    ProcessRun last;
    while (true) {
        if (QFile::exists(socketPath())) {
            last = runProgram(lpstat, {QStringLiteral("-h"), socketPath(), QStringLiteral("-r")});
            if (last.status == 0 && last.outText().contains(QStringLiteral("is running")))
                return true;
        }
        // Waiting on the process (rather than sleeping) is what notices that it has ended.
        if (cupsd_->waitForFinished(kPollMs) || cupsd_->state() == QProcess::NotRunning) {
            error_ = QStringLiteral("cupsd exited at once (exit status %1): %2")
                         .arg(cupsd_->exitCode())
                         .arg(QString::fromLocal8Bit(cupsd_->readAllStandardError()).trimmed()) +
                     serverLogTail();
            return false;
        }
        if (clock.elapsed() > timeoutMs)
            break;
    }
    error_ = QFile::exists(socketPath())
                 ? QStringLiteral("cupsd did not answer on %1 within %2 ms (lpstat -r: %3)")
                       .arg(socketPath())
                       .arg(timeoutMs)
                       .arg(describe(last))
                 : QStringLiteral("cupsd never made its socket %1 within %2 ms")
                       .arg(socketPath())
                       .arg(timeoutMs);
    error_ += serverLogTail();
    return false;
}

QStringList PrivateCups::waitForJobs(int count, int timeoutMs) {
    error_.clear();
    if (!cupsd_) {
        error_ = QStringLiteral("the server is not running");
        return {};
    }
    const QString lpstat = findTool(QStringLiteral("lpstat"));
    static const QRegularExpression jobLine(QStringLiteral("^") +
                                            QRegularExpression::escape(queueName()) +
                                            QStringLiteral("-(\\d+)\\s"));
    QElapsedTimer clock;
    clock.start();
    std::vector<int> printed;
    while (true) {
        // lpstat's "completed" jobs include cancelled and aborted ones; the log tells them apart.
        const ProcessRun run =
            runProgram(lpstat, {QStringLiteral("-h"), socketPath(), QStringLiteral("-W"),
                                QStringLiteral("completed"), QStringLiteral("-o"), queueName()});
        const QString log = QString::fromUtf8(readBytes(path(QStringLiteral("error_log"))));
        printed.clear();
        for (const QString& line : run.outLines()) {
            const QRegularExpressionMatch m = jobLine.match(line);
            if (m.hasMatch() &&
                log.contains(QStringLiteral("[Job %1] Job completed.").arg(m.captured(1))))
                printed.push_back(m.captured(1).toInt());
        }
        if (int(printed.size()) >= count)
            break;
        if (clock.elapsed() > timeoutMs) {
            const ProcessRun all =
                runProgram(lpstat, {QStringLiteral("-h"), socketPath(), QStringLiteral("-W"),
                                    QStringLiteral("all"), QStringLiteral("-o")});
            error_ = QStringLiteral("%1 of %2 jobs printed within %3 ms; the server's jobs:\n%4")
                         .arg(printed.size())
                         .arg(count)
                         .arg(timeoutMs)
                         .arg(all.outText()) +
                     serverLogTail();
            return {};
        }
        if (cupsd_->waitForFinished(kPollMs) || cupsd_->state() == QProcess::NotRunning) {
            error_ = QStringLiteral("cupsd ended (exit status %1) while %2 of %3 jobs were printed")
                         .arg(cupsd_->exitCode())
                         .arg(printed.size())
                         .arg(count) +
                     serverLogTail();
            return {};
        }
    }
    std::sort(printed.begin(), printed.end());
    QStringList documents;
    for (int id : printed) {
        // The spool names a job's first document d<job id, five digits>-001.
        const QString document =
            path(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
        if (!QFile::exists(document)) {
            error_ = QStringLiteral("job %1 was printed but its document %2 is missing")
                         .arg(id)
                         .arg(document);
            return {};
        }
        documents.append(document);
    }
    return documents;
}

// The server keeps each job's attributes in its control file "c<job id, five digits>" as an
// IPP message: an 8-byte header, then groups of attributes, each a value tag, a 2-byte name
// length, the name, a 2-byte value length and the value (an empty name adds a value to the
// attribute before it), up to the end tag 3.
QString PrivateCups::jobAttribute(const QString& document, const QString& name) const {
    const QString control =
        path(QStringLiteral("spool/c") + QFileInfo(document).fileName().mid(1, 5));
    // The server writes the file again as the job ends, just after it logs the end: wait for
    // the end to be in it.
    QElapsedTimer clock;
    clock.start();
    while (true) {
        const QByteArray ipp = readBytes(control);
        QMap<QByteArray, QByteArray> values;
        const auto length = [&](qsizetype at) {
            return (static_cast<unsigned char>(ipp[at]) << 8) |
                   static_cast<unsigned char>(ipp[at + 1]);
        };
        qsizetype at = 8;
        while (at + 3 <= ipp.size() && ipp[at] != 3) {
            if (ipp[at] < 0x10) { // the start of a group
                ++at;
                continue;
            }
            const int nameLength = length(at + 1);
            if (at + 5 + nameLength > ipp.size())
                break;
            const QByteArray attribute = ipp.mid(at + 3, nameLength);
            const qsizetype value = at + 5 + nameLength;
            const int valueLength = length(value - 2);
            if (!attribute.isEmpty() && !values.contains(attribute))
                values.insert(attribute, ipp.mid(value, valueLength));
            at = value + valueLength;
        }
        if (values.contains("time-at-completed") || clock.elapsed() > kStartTimeoutMs)
            return QString::fromUtf8(values.value(name.toUtf8()));
        QThread::msleep(kPollMs);
    }
}

void PrivateCups::stop() {
    if (cupsd_) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished();
        }
        cupsd_.reset();
    }
    pointProcessAt(nullptr);
}

void PrivateCups::pointProcessAt(const QByteArray* server) {
    if (server) {
        if (!environmentChanged_) {
            hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
            previousServer_ = qgetenv("CUPS_SERVER");
            environmentChanged_ = true;
        }
        qputenv("CUPS_SERVER", *server);
    } else {
        if (!environmentChanged_)
            return;
        if (hadServer_)
            qputenv("CUPS_SERVER", previousServer_);
        else
            qunsetenv("CUPS_SERVER");
        environmentChanged_ = false;
    }
    forgetCachedServer();
}

QString PrivateCups::serverLogTail() const {
    const QStringList lines =
        QString::fromUtf8(readBytes(path(QStringLiteral("error_log")))).split(u'\n');
    return QStringLiteral("\nlast lines of %1:\n").arg(path(QStringLiteral("error_log"))) +
           lines.mid(std::max(0, int(lines.size()) - 20)).join(u'\n');
}

QString PdfReading::compactText() const {
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return compact;
}

PdfReading readPdf(const QString& path) {
    PdfReading reading;
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) {
        reading.error = QStringLiteral("pdfinfo or pdftotext is not installed (poppler-utils)");
        return reading;
    }
    const ProcessRun info = runProgram(pdfinfo, {path});
    if (info.status != 0) {
        reading.error = QStringLiteral("pdfinfo %1: %2").arg(path, describe(info));
        return reading;
    }
    const ProcessRun text = runProgram(
        pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (text.status != 0) {
        reading.error = QStringLiteral("pdftotext %1: %2").arg(path, describe(text));
        return reading;
    }
    for (const QString& line : info.outLines()) {
        if (line.startsWith(QStringLiteral("Pages:")))
            reading.pages = line.mid(6).trimmed().toInt();
        else if (line.startsWith(QStringLiteral("Page size:")))
            reading.pageSize = line.mid(10).trimmed();
    }
    if (reading.pages < 0)
        reading.error =
            QStringLiteral("pdfinfo %1 gave no page count: %2").arg(path, info.outText());
    reading.text = text.outText();
    return reading;
}

QByteArray drawPdfPage(const QString& path, int number, int dpi, QString& error) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        error = QStringLiteral("pdftoppm is not installed (poppler-utils)");
        return {};
    }
    const QString page = QString::number(number);
    const ProcessRun run =
        runProgram(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                              page, QStringLiteral("-l"), page, path});
    if (run.status != 0 || !run.out.startsWith("P6")) {
        error = QStringLiteral("pdftoppm %1: %2").arg(path, describe(run));
        return {};
    }
    return run.out;
}
