// The report's drawing surface on a QPainter: the picture box of the report panel and the
// printer (a print queue through CUPS, or a PDF file). Text is drawn in IPAGothic so that the
// table's full-width and half-width blanks line up alike on both.
#pragma once
#include "printing/surface.h"

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSizeF>
#include <memory>

class QPdfWriter;
class QPrinter;

// The drawing itself: twips mapped onto the painter's device, a line width in "dots" of
// `twipsPerDot` twips each (a screen pixel or a printer dot, so that widths read the same on
// every device).
class PainterSurface : public Canvas {
public:
    PainterSurface(QSizeF twips, double twipsPerDot) : twips_(twips), twipsPerDot_(twipsPerDot) {}

    double width() const override { return twips_.width(); }
    double height() const override { return twips_.height(); }
    void setLineWidth(int pixels) override { lineWidth_ = pixels; }
    void setTypeFace(const QString& family) override { typeFace_ = family; }
    QString typeFace() const override { return typeFace_; }
    void setTypeSize(double points) override { typeSize_ = points; }
    double typeSize() const override { return typeSize_; }
    void setPosition(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    void printText(const QString& text) override;
    void line(double x1, double y1, double x2, double y2,
              std::optional<std::uint32_t> colour = std::nullopt) override;
    void point(double x, double y, std::uint32_t colour) override;

protected:
    // The painter to draw with, ready on its device; null when nothing can be drawn.
    virtual QPainter* painter() = 0;
    // Device pixels per twip across and down.
    virtual QSizeF deviceScale() const = 0;
    void setTwips(QSizeF twips) { twips_ = twips; }

private:
    QPen pen(std::uint32_t colour) const;

    QSizeF twips_;
    double twipsPerDot_;
    int lineWidth_ = 1;
    QString typeFace_ = kReportTypeFace;
    double typeSize_ = 9;
    double x_ = 0;
    double y_ = 0;
};

// The picture box's surface: an image as large as the box, which the box shows.
class ImageSurface : public PainterSurface {
public:
    explicit ImageSurface(QSizeF twips);
    ~ImageSurface() override;

    // The image's size in device pixels: a clear starts a white image of this size.
    void setPixelSize(QSize size);
    void clear() override;

    // The picture so far (ends any drawing in progress).
    const QImage& image();

protected:
    QPainter* painter() override;
    QSizeF deviceScale() const override;

private:
    QSize pixelSize_{1, 1};
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

// How a PDF file is written: as a file that did not exist (any name taken, even by a link, is
// left alone and the next free name is used), or replacing the file at the path (written
// beside it, flushed and renamed over it, so the old file stays whole until then). A file that
// cannot be written whole is removed.
enum class PdfFile { New, Replace };

class PdfFileDevice;

// A print job and the canvas of its pages: A4 pages (portrait unless setPaper asks for landscape
// before the first drawing) of a print queue or of a PDF file,
// begun with the first drawing. Each endDocument sends the pages as one job (or closes the file);
// when `continuous`, the documents instead follow one another in the same output (one PDF file
// holding several students' sheets) until finish().
class PrinterSurface : public PainterSurface, public PrintJob {
public:
    // Pages for the print queue `printer` is set up for, named `queueName`.
    PrinterSurface(std::unique_ptr<QPrinter> printer, QString queueName);
    // Pages into a PDF file at `pdfPath`, created when the first page begins; documents name
    // the PDF's title.
    PrinterSurface(QString pdfPath, QString title, PdfFile how, bool continuous);
    ~PrinterSurface() override;

    void clear() override {}

    Canvas& canvas() override { return *this; }
    void setPaper(PaperSize size, PaperOrientation orientation) override;
    void newPage() override;
    void endDocument() override;
    // Ends the output (a continuous surface's file); false with errorText() when it failed.
    bool finish();

    QString destination() const override { return destination_; }
    QString errorText() const override { return error_; }
    bool writesFile() const override { return !printer_; }

protected:
    QPainter* painter() override;
    QSizeF deviceScale() const override;

private:
    void applyPageLayout();
    QPagedPaintDevice* openPdf();
    void closePdf(bool drawn);

    std::unique_ptr<QPrinter> printer_; // a print queue's, or null for a PDF file
    QString title_;
    PdfFile how_ = PdfFile::New;
    QString writing_; // the PDF file being written (beside destination_ when replacing)
    std::unique_ptr<PdfFileDevice> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QPainter> painter_;
    QString destination_;
    QString error_;
    bool continuous_ = false;
    bool pageWanted_ = false;
    PaperOrientation orientation_ = kPortrait;
};

// The system's printers: the default print queue, or PDF files when there is none.
class SystemPrinters : public Printers {
public:
    std::unique_ptr<PrintJob> open(const QString& documentName, const QString& pdfPath) override;
};

// A PDF file of A4 portrait pages in which documents follow one another, replacing any file at
// `pdfPath` once it is whole.
std::unique_ptr<PrinterSurface> openPdfBook(const QString& pdfPath, const QString& title);
