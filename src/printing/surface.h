// The personal report sheet's output in two parts: the canvas it draws on (the same few drawing
// operations on the screen's picture box and on the printer's pages) and the print job that
// holds the printed pages (paper, page breaks, the end of the document and where it went).
// Positions and sizes are in twips (1/1440 inch); the report places everything as fractions of
// the width and height.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// Colours are 0xRRGGBB.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kNearBlack = 0x000001; // the header band and the time axis
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// The type face of the report sheet, on the screen and on paper: a fixed-pitch Japanese face in
// which a full-width character is two half-width ones wide, so the table's columns line up.
inline const QString kReportTypeFace = QStringLiteral("IPAGothic");

// The paper the report asks the printer for, in the printer's own codes (a recorded job keeps
// them as numbers).
enum PaperSize : int { kPaperA4 = 9 };
enum PaperOrientation : int { kPortrait = 1, kLandscape = 2 };

// What the report draws with.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Fixed for a document: read at the start of each block.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Empties the canvas (the picture box; a printer's page ignores it).
    virtual void clear() = 0;
    // Line width in device pixels of the canvas (a screen pixel, a printer dot).
    virtual void setLineWidth(int pixels) = 0;
    virtual void setTypeFace(const QString& family) = 0;
    virtual QString typeFace() const = 0;
    // Type size in points; reading returns the size last set.
    virtual void setTypeSize(double points) = 0;
    virtual double typeSize() const = 0;
    // The next text starts with its top left corner at this position.
    virtual void setPosition(double x, double y) = 0;
    // Draws the text in the current type, in black, at the current position.
    virtual void printText(const QString& text) = 0;
    // A straight line of the current line width, in the colour given or else in black.
    virtual void line(double x1, double y1, double x2, double y2,
                      std::optional<std::uint32_t> colour = std::nullopt) = 0;
    // A dot of the current line width's diameter.
    virtual void point(double x, double y, std::uint32_t colour) = 0;
};

// One printed document: the pages drawn on its canvas go out together.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // The canvas of the current page.
    virtual Canvas& canvas() = 0;
    // Paper size and orientation, set before anything is drawn.
    virtual void setPaper(PaperSize size, PaperOrientation orientation) = 0;
    // Later output goes to the top of a fresh page.
    virtual void newPage() = 0;
    // The pages drawn since the last end go out as one document.
    virtual void endDocument() = 0;

    // After endDocument: where the document went (a printer's name or a file), and why it did
    // not go out when it failed (empty when it went).
    virtual QString destination() const { return {}; }
    virtual QString errorText() const { return {}; }
    // True when the document goes into a file (destination() names it), not to a printer.
    virtual bool writesFile() const { return false; }
};

// Opens print jobs: on the system's default printer, or as a new PDF file when the system has no
// printer, at `pdfPath` or, when that name is taken, at the first free name of `pdfPath` with
// "_2", "_3", ... before its suffix (destination() names it once written).
class Printers {
public:
    virtual ~Printers() = default;
    virtual std::unique_ptr<PrintJob> open(const QString& documentName, const QString& pdfPath) = 0;
};
