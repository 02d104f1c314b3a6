// A canvas and print job in one that draws nothing and keeps every operation with its arguments
// in one list, so that tests and the command line can see exactly what a report drew and where
// its pages broke.
#pragma once
#include "printing/surface.h"

#include <QString>
#include <vector>

struct SurfaceOp {
    enum Kind {
        Clear,
        LineWidth,
        Paper,
        TypeFace,
        TypeSize,
        Position,
        Text,
        Line,
        Point,
        NewPage,
        EndDocument
    };
    Kind kind = Clear;
    // Position, line ends or point; the paper size and orientation codes in x1 and y1.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = kBlack;
    bool hasColour = false;
    QString text; // printed text or type face
    // The state when the operation was made: what a text, line or point was drawn with.
    double typeSize = 0;
    int lineWidth = 0;
};

class RecordingSurface : public Canvas, public PrintJob {
public:
    RecordingSurface(double widthTwips, double heightTwips)
        : width_(widthTwips), height_(heightTwips) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void clear() override;
    void setLineWidth(int pixels) override;
    void setTypeFace(const QString& family) override;
    QString typeFace() const override { return typeFace_; }
    void setTypeSize(double points) override;
    double typeSize() const override { return typeSize_; }
    void setPosition(double x, double y) override;
    void printText(const QString& text) override;
    void line(double x1, double y1, double x2, double y2,
              std::optional<std::uint32_t> colour = std::nullopt) override;
    void point(double x, double y, std::uint32_t colour) override;

    Canvas& canvas() override { return *this; }
    void setPaper(PaperSize size, PaperOrientation orientation) override;
    void newPage() override;
    void endDocument() override;

    std::vector<SurfaceOp> ops;

    // The operations of one kind, in order.
    std::vector<SurfaceOp> all(SurfaceOp::Kind kind) const;

private:
    SurfaceOp op(SurfaceOp::Kind kind) const;

    double width_;
    double height_;
    QString typeFace_;
    double typeSize_ = 9;
    int lineWidth_ = 1;
    double x_ = 0;
    double y_ = 0;
};
