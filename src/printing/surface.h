// The drawing surface of the personal report sheet: the few operations the report code draws
// with, the same on the screen's picture box and on the printer. Positions and sizes are in
// twips (1/1440 inch); the report places everything as fractions of the width and height.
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

// The printer settings the report asks for.
constexpr int kPaperA4 = 9;
constexpr int kPortrait = 1;

class Surface {
public:
    virtual ~Surface() = default;

    // Fixed for a document: read at the start of each block.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Empties the surface (the picture box; the printer ignores it).
    virtual void clear() = 0;
    // Line width in device pixels of the surface (a screen pixel, a printer dot).
    virtual void setLineWidth(int pixels) = 0;
    // Paper size and orientation, set before anything is drawn (the printer; the screen
    // ignores them).
    virtual void setPaper(int paperSize, int orientation) = 0;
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
    // Later output goes to the top of a fresh page (the printer; the screen ignores it).
    virtual void newPage() = 0;
    // The pages drawn since the last end go out as one document (the printer).
    virtual void endDocument() = 0;

    // After endDocument: where the document went (a printer's name or a file), and why it did
    // not go out when it failed (empty when it went).
    virtual QString destination() const { return {}; }
    virtual QString errorText() const { return {}; }
    // True when the document goes into a file (destination() names it), not to a printer.
    virtual bool writesFile() const { return false; }
};

// Opens print documents: on the system's default printer, or as a new PDF file when the system
// has no printer, at `pdfPath` or, when that name is taken, at the first free name of
// `pdfPath` with "_2", "_3", ... before its suffix (destination() names it once written).
class Printers {
public:
    virtual ~Printers() = default;
    virtual std::unique_ptr<Surface> open(const QString& documentName, const QString& pdfPath) = 0;
};
