// Drawing the report on a QPainter, on an image for the screen and on a printer's pages.
#include "printing/paintersurface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
constexpr double kScreenTwipsPerPixel = kTwipsPerInch / 96;
// Printer dots as a 600-dot-per-inch printer has them, whatever the device's resolution.
constexpr double kPrinterTwipsPerDot = kTwipsPerInch / 600;

QColor rgb(std::uint32_t colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

} // namespace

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

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer, QString destination,
                               bool continuous)
    : PainterSurface(QSizeF(1, 1), kPrinterTwipsPerDot), printer_(std::move(printer)),
      destination_(std::move(destination)), continuous_(continuous) {
    applyPageLayout();
}

PrinterSurface::~PrinterSurface() {
    finish();
}

// A4 portrait; the surface is the page's printable area.
void PrinterSurface::applyPageLayout() {
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
    setTwips(QSizeF(area.width() * kTwipsPerPoint, area.height() * kTwipsPerPoint));
}

void PrinterSurface::setPaper(int paperSize, int orientation) {
    // Only A4 portrait is asked for; the pages cannot change once printing has begun.
    if (!painter_ && paperSize == kPaperA4 && orientation == kPortrait)
        applyPageLayout();
}

QPainter* PrinterSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            if (error_.isEmpty())
                error_ = QStringLiteral("プリンターに出力できません: ") + destination_;
            return nullptr;
        }
        painter_->setRenderHint(QPainter::Antialiasing);
        pageWanted_ = false;
    } else if (pageWanted_) {
        printer_->newPage();
        pageWanted_ = false;
    }
    return painter_.get();
}

QSizeF PrinterSurface::deviceScale() const {
    const double perTwip = printer_->resolution() / kTwipsPerInch;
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
    if (!ended || printer_->printerState() == QPrinter::Error)
        error_ = QStringLiteral("印刷できませんでした: ") + destination_;
    return error_.isEmpty();
}

// ---- Where documents go ----------------------------------------------------------------------

std::unique_ptr<Surface> SystemPrinters::open(const QString& documentName, const QString& pdfPath) {
    const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (!queue.isNull()) {
        auto printer = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
        printer->setDocName(documentName);
        return std::make_unique<PrinterSurface>(std::move(printer), queue.printerName());
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    printer->setDocName(documentName);
    return std::make_unique<PrinterSurface>(std::move(printer), pdfPath);
}

std::unique_ptr<PrinterSurface> openPdfBook(const QString& pdfPath, const QString& title) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    printer->setDocName(title);
    return std::make_unique<PrinterSurface>(std::move(printer), pdfPath, true);
}
