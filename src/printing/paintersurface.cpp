// Drawing the report on a QPainter, on an image for the screen and on a printer's pages or a
// PDF file's.
#include "printing/paintersurface.h"

#include "text/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
constexpr double kScreenTwipsPerPixel = kTwipsPerInch / 96;
// Printer dots as a 600-dot-per-inch printer has them, whatever the device's resolution.
constexpr double kPrinterTwipsPerDot = kTwipsPerInch / 600;

QColor rgb(std::uint32_t colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// PDF pages: A4 with Qt's own PDF margins, at the resolution of a high-resolution QPrinter, so
// that a PDF sheet looks as the same sheet from a print queue.
constexpr int kPdfResolution = 1200;
QPageLayout::Orientation qtOrientation(PaperOrientation orientation) {
    return orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}
QPageLayout pdfLayout(PaperOrientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), qtOrientation(orientation),
                       QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

// The name/value pairs Qt's CUPS engine sends with a job (the key its own print dialog uses).
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The reason for a failed file operation, in the words the program's users know.
QString reason(int err) {
    switch (err) {
    case ENOTDIR:
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがあります。");
    default:
        return posixfile::errorText(err).description;
    }
}

// `path` numbered n from the second on, before its suffix: "a.pdf", "a_2.pdf", "a_3.pdf", ...
QString numberedName(const QString& path, int n) {
    if (n == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString number = u'_' + QString::number(n);
    return dot > path.lastIndexOf(u'/') ? path.left(dot) + number + path.mid(dot) : path + number;
}

// Creates a file that did not exist at the first free one of nameFor(1), nameFor(2), ...:
// nothing already at a name is opened, a link (even one to nothing) included, so no file
// elsewhere can be overwritten through a planted link. The file is readable and writable by its
// owner and group only (before the umask): it holds children's names. Returns the descriptor
// and the name, or -1 with errno and the name that failed.
int createNewFile(const std::function<QString(int)>& nameFor, QString& name) {
    constexpr int kNames = 1000;
    for (int n = 1; n <= kNames; ++n) {
        name = nameFor(n);
        int fd;
        do {
            fd = ::open(QFile::encodeName(name).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno is EEXIST: every name is taken
}

// Makes `folder` when it is missing, for the group as the files in it; false with errno when
// it cannot be made or something else has its name.
bool makeFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0770) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return true;
    errno = ENOTDIR;
    return false;
}

} // namespace

// The PDF's bytes, written straight to the file the program created (never reopened by name),
// remembering the first failure's error number for the message.
class PdfFileDevice : public QIODevice {
public:
    explicit PdfFileDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~PdfFileDevice() override { closeFile(); }

    // Flushes the file to the disk and closes it: the first failure's error number, or 0.
    int closeFile() {
        if (fd_ >= 0) {
            if (::fsync(fd_) != 0)
                fail(errno);
            if (::close(fd_) != 0)
                fail(errno);
            fd_ = -1;
        }
        close();
        return failure_;
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        qint64 done = 0;
        while (done < size && failure_ == 0) {
            const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fail(n < 0 ? errno : EIO);
            else
                done += n;
        }
        return failure_ == 0 ? done : -1;
    }

private:
    void fail(int err) {
        if (failure_ == 0)
            failure_ = err;
    }
    int fd_;
    int failure_ = 0;
};

// ---- Drawing ---------------------------------------------------------------------------------

QPen PainterSurface::pen(std::uint32_t colour) const {
    const QSizeF scale = deviceScale();
    QPen p(rgb(colour));
    p.setWidthF(std::max(1.0, lineWidth_ * twipsPerDot_ * scale.height()));
    p.setCapStyle(Qt::RoundCap);
    return p;
}

void PainterSurface::printText(const QString& text) {
    QPainter* p = painter();
    if (!p)
        return;
    const QSizeF scale = deviceScale();
    QFont font(typeFace_);
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(typeSize_ * kTwipsPerPoint * scale.height()))));
    p->setFont(font);
    p->setPen(rgb(kBlack));
    const QFontMetricsF metrics(font, p->device());
    p->drawText(QPointF(x_ * scale.width(), y_ * scale.height() + metrics.ascent()), text);
}

void PainterSurface::line(double x1, double y1, double x2, double y2,
                          std::optional<std::uint32_t> colour) {
    QPainter* p = painter();
    if (!p)
        return;
    const QSizeF scale = deviceScale();
    p->setPen(pen(colour.value_or(kBlack)));
    p->drawLine(QPointF(x1 * scale.width(), y1 * scale.height()),
                QPointF(x2 * scale.width(), y2 * scale.height()));
}

void PainterSurface::point(double x, double y, std::uint32_t colour) {
    QPainter* p = painter();
    if (!p)
        return;
    const QSizeF scale = deviceScale();
    p->setPen(pen(colour));
    p->drawPoint(QPointF(x * scale.width(), y * scale.height()));
}

// ---- The picture box's image -----------------------------------------------------------------

ImageSurface::ImageSurface(QSizeF twips) : PainterSurface(twips, kScreenTwipsPerPixel) {}

ImageSurface::~ImageSurface() = default;

void ImageSurface::setPixelSize(QSize size) {
    pixelSize_ = size.expandedTo(QSize(1, 1));
}

void ImageSurface::clear() {
    painter_.reset();
    image_ = QImage(pixelSize_, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

QPainter* ImageSurface::painter() {
    if (image_.isNull())
        clear();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return painter_.get();
}

QSizeF ImageSurface::deviceScale() const {
    const QSize size = image_.isNull() ? pixelSize_ : image_.size();
    return QSizeF(size.width() / width(), size.height() / height());
}

const QImage& ImageSurface::image() {
    painter_.reset();
    if (image_.isNull())
        clear();
    return image_;
}

// ---- The printer -----------------------------------------------------------------------------

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer, QString queueName)
    : PainterSurface(QSizeF(1, 1), kPrinterTwipsPerDot), printer_(std::move(printer)),
      destination_(std::move(queueName)) {
    applyPageLayout();
}

PrinterSurface::PrinterSurface(QString pdfPath, QString title, PdfFile how, bool continuous)
    : PainterSurface(QSizeF(1, 1), kPrinterTwipsPerDot), title_(std::move(title)), how_(how),
      destination_(std::move(pdfPath)), continuous_(continuous) {
    applyPageLayout();
}

PrinterSurface::~PrinterSurface() {
    finish();
}

// A4 in the orientation asked for; the surface is the page's printable area.
void PrinterSurface::applyPageLayout() {
    QPageLayout layout = pdfLayout(orientation_);
    if (printer_) {
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(qtOrientation(orientation_));
        layout = printer_->pageLayout();
    }
    const QRectF area = layout.paintRect(QPageLayout::Point);
    setTwips(QSizeF(area.width() * kTwipsPerPoint, area.height() * kTwipsPerPoint));
}

void PrinterSurface::setPaper(PaperSize size, PaperOrientation orientation) {
    // Only A4 is asked for, portrait or landscape; the pages cannot change once printing has
    // begun.
    if (!painter_ && size == kPaperA4) {
        orientation_ = orientation;
        applyPageLayout();
    }
}

QPainter* PrinterSurface::painter() {
    if (!painter_) {
        // A document that failed stays failed: nothing is tried again for each later drawing.
        if (!error_.isEmpty())
            return nullptr;
        QPagedPaintDevice* device = printer_ ? printer_.get() : openPdf();
        if (!device)
            return nullptr;
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(device)) {
            painter_.reset();
            if (printer_)
                error_ =
                    QStringLiteral("プリンター「%1」に出力できません。「%2」は印刷されていません。")
                        .arg(destination_, printer_->docName());
            else
                closePdf(false);
            return nullptr;
        }
        painter_->setRenderHint(QPainter::Antialiasing);
        pageWanted_ = false;
    } else if (pageWanted_) {
        if (printer_)
            printer_->newPage();
        else
            pdf_->newPage();
        pageWanted_ = false;
    }
    return painter_.get();
}

QSizeF PrinterSurface::deviceScale() const {
    const double perTwip = (printer_ ? printer_->resolution() : kPdfResolution) / kTwipsPerInch;
    return QSizeF(perTwip, perTwip);
}

void PrinterSurface::newPage() {
    if (painter_)
        pageWanted_ = true;
}

void PrinterSurface::endDocument() {
    if (continuous_) {
        newPage();
        return;
    }
    finish();
}

bool PrinterSurface::finish() {
    if (!painter_)
        return error_.isEmpty();
    const bool ended = painter_->end();
    painter_.reset();
    if (!printer_)
        closePdf(ended);
    else if (!ended || printer_->printerState() == QPrinter::Error)
        error_ = QStringLiteral("プリンター「%1」で「%2」を印刷できませんでした。")
                     .arg(destination_, printer_->docName());
    return error_.isEmpty();
}

// ---- PDF files -------------------------------------------------------------------------------

// Creates the file the pages go into: the new file itself, or the copy beside the file it
// replaces. Null with errorText() when it cannot be made.
QPagedPaintDevice* PrinterSurface::openPdf() {
    QString name;
    int fd = -1;
    if (how_ == PdfFile::New) {
        const QString folder = QFileInfo(destination_).path();
        if (!makeFolder(folder)) {
            const int err = errno;
            error_ = QStringLiteral("PDFファイルを保存するフォルダー「%1」を作れません。"
                                    "「%2」は保存されていません。\n理由: %3")
                         .arg(folder, title_, reason(err));
            return nullptr;
        }
        fd = createNewFile([this](int n) { return numberedName(destination_, n); }, name);
    } else {
        fd = createNewFile(
            [this](int n) { return destination_ + QStringLiteral(".%1.tmp").arg(n); }, name);
    }
    if (fd < 0) {
        const int err = errno;
        error_ =
            QStringLiteral("PDFファイル「%1」を作れません。「%2」は保存されていません。\n理由: %3")
                .arg(how_ == PdfFile::New ? name : destination_, title_, reason(err));
        return nullptr;
    }
    writing_ = name;
    if (how_ == PdfFile::New)
        destination_ = name;
    file_ = std::make_unique<PdfFileDevice>(fd);
    pdf_ = std::make_unique<QPdfWriter>(file_.get());
    pdf_->setResolution(kPdfResolution);
    pdf_->setTitle(title_);
    pdf_->setPageLayout(pdfLayout(orientation_));
    return pdf_.get();
}

// Ends the file once its painter has ended: flushed to the disk and, when replacing, renamed
// over the old file. A file that could not be written whole is removed.
void PrinterSurface::closePdf(bool drawn) {
    pdf_.reset();
    int failure = file_->closeFile();
    file_.reset();
    if (failure == 0 && !drawn)
        failure = EIO;
    const QByteArray written = QFile::encodeName(writing_);
    if (failure == 0 && how_ == PdfFile::Replace &&
        ::rename(written.constData(), QFile::encodeName(destination_).constData()) != 0)
        failure = errno;
    if (failure == 0)
        return;
    ::unlink(written.constData());
    error_ = QStringLiteral("PDFファイル「%1」を書き込めませんでした。").arg(destination_) +
             (how_ == PdfFile::New
                  ? QStringLiteral("「%1」は保存されていません（書きかけのファイルは消しました）。")
                        .arg(title_)
                  : QStringLiteral("元のファイルはそのままです。")) +
             QStringLiteral("\n理由: ") + reason(failure);
}

// ---- Where documents go ----------------------------------------------------------------------

std::unique_ptr<PrintJob> SystemPrinters::open(const QString& documentName,
                                               const QString& pdfPath) {
    const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull())
        return std::make_unique<PrinterSurface>(pdfPath, documentName, PdfFile::New, false);
    auto printer = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
    printer->setDocName(documentName);
    // The red new bests and blue rounds must stay apart on paper. A queue without a printer
    // description would get grey pages from Qt, and a colour printer whose default is
    // monochrome would print grey: colour is asked of both.
    printer->setColorMode(QPrinter::Color);
    QStringList options = printer->printEngine()->property(kCupsOptions).toStringList();
    options << QStringLiteral("print-color-mode") << QStringLiteral("color");
    printer->printEngine()->setProperty(kCupsOptions, options);
    return std::make_unique<PrinterSurface>(std::move(printer), queue.printerName());
}

std::unique_ptr<PrinterSurface> openPdfBook(const QString& pdfPath, const QString& title) {
    return std::make_unique<PrinterSurface>(pdfPath, title, PdfFile::Replace, true);
}
