// A print server of the test's own, so that a test can print through Qt to "the default printer"
// exactly as the program does and then read back what arrived, without touching the machine's
// printers. Also reads a printed PDF back (page count, text and the page's picture) with
// poppler's tools.
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// cupsd running in a temporary folder with a configuration of its own, listening only on a
// socket in that folder (no network port), with one raw queue as its default printer. A raw
// queue runs no filters: each job's document is kept unchanged in the server's spool folder,
// so every job can be read back on its own, in job order.
//
// While it runs, CUPS_SERVER in this process's environment names its socket, so Qt's printing
// (and any lpstat/lp started from the test) talks to it; the previous value comes back when it
// stops. libcups remembers the server it read from CUPS_SERVER in each thread, so start it (and
// print) from the test's main thread.
class PrivateCups {
public:
    PrivateCups();
    // Stops the server (see stop()).
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts cupsd, waits until it answers, adds the queue, makes it the default printer and
    // points this process at the server. False when any step failed; errorText() says which and
    // why (no cupsd installed, the server exited, its socket never answered, lpadmin refused...).
    bool start();
    // Waits until at least `count` jobs have been printed (or until timeoutMs has passed) and
    // returns the document files of all printed jobs, oldest job first. Empty, with errorText(),
    // on a time-out or when cupsd ended; a cancelled or aborted job does not count as printed.
    QStringList waitForJobs(int count, int timeoutMs = 30000);
    // Ends cupsd (waiting for it) and restores CUPS_SERVER. Safe to call more than once.
    void stop();

    // Why the last start() or waitForJobs() failed, with the server's own log where it helps.
    QString errorText() const { return error_; }
    // The queue's name, which Qt reports as the default printer's name.
    static QString queueName() { return QStringLiteral("suudokuan-test"); }
    // The server's socket: the value of CUPS_SERVER while it runs.
    QString socketPath() const;
    // The server's folder (configuration, spool, logs); kept for as long as the object lives.
    QString folder() const { return dir_.path(); }
    // The first value of the job attribute `name` (a keyword or text, such as
    // "print-color-mode") that the job of a document returned by waitForJobs() was sent with,
    // as the server keeps it; empty when the job has no such attribute.
    QString jobAttribute(const QString& document, const QString& name) const;

private:
    QString path(const QString& name) const { return dir_.path() + u'/' + name; }
    bool writeConfiguration();
    bool waitUntilAnswering(int timeoutMs);
    QString serverLogTail() const;
    void pointProcessAt(const QByteArray* server);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> cupsd_;
    QString error_;
    bool environmentChanged_ = false;
    bool hadServer_ = false;
    QByteArray previousServer_;
};

// What poppler's pdfinfo and pdftotext read from a PDF file.
struct PdfReading {
    int pages = -1;   // -1 when the file could not be read
    QString pageSize; // as pdfinfo gives the first page's, e.g. "595.276 x 841.89 pts (A4)"
    QString text;     // as pdftotext gives it
    QString error;    // why it could not be read
    // The text with all white space removed: pdftotext turns the gaps of a line (an ideographic
    // space between family and given name, say) into spaces or line ends as the layout suggests.
    QString compactText() const;
    // The text of page `number` (from 1): pdftotext ends each page with a form feed.
    QString pageText(int number) const { return text.split(u'\f').value(number - 1); }
};
PdfReading readPdf(const QString& path);
// Page `number` (from 1) of a PDF file drawn by poppler's pdftoppm at `dpi` dots per inch, as
// the bytes of a PPM image (QImage::fromData reads them); empty, with `error` set, when it could
// not be drawn.
QByteArray drawPdfPage(const QString& path, int number, int dpi, QString& error);
