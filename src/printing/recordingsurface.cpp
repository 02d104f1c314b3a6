// The recording surface: each operation appended with its arguments and the type and line width
// it was made with.
#include "printing/recordingsurface.h"

// Stamps each record with the type size and line width current when it is made, so a later
// setTypeSize or setLineWidth leaves earlier records as they were.
SurfaceOp RecordingSurface::op(SurfaceOp::Kind kind) const {
    SurfaceOp o;
    o.kind = kind;
    o.typeSize = typeSize_;
    o.lineWidth = lineWidth_;
    return o;
}

void RecordingSurface::clear() {
    ops.push_back(op(SurfaceOp::Clear));
}

// The width is stored before the op is made, so the LineWidth record itself carries the new width;
// setTypeSize below does the same.
void RecordingSurface::setLineWidth(int pixels) {
    lineWidth_ = pixels;
    ops.push_back(op(SurfaceOp::LineWidth));
}

void RecordingSurface::setPaper(PaperSize size, PaperOrientation orientation) {
    SurfaceOp o = op(SurfaceOp::Paper);
    // Paper size and orientation are kept only as numbers in x1 and y1 and change nothing else
    // here.
    o.x1 = size;
    o.y1 = orientation;
    ops.push_back(o);
}

void RecordingSurface::setTypeFace(const QString& family) {
    typeFace_ = family;
    SurfaceOp o = op(SurfaceOp::TypeFace);
    o.text = family;
    ops.push_back(o);
}

void RecordingSurface::setTypeSize(double points) {
    typeSize_ = points;
    ops.push_back(op(SurfaceOp::TypeSize));
}

void RecordingSurface::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    SurfaceOp o = op(SurfaceOp::Position);
    o.x1 = x;
    o.y1 = y;
    ops.push_back(o);
}

void RecordingSurface::printText(const QString& text) {
    SurfaceOp o = op(SurfaceOp::Text);
    // Text records the position last given to setPosition, not one passed with the call.
    o.x1 = x_;
    o.y1 = y_;
    o.text = text;
    ops.push_back(o);
}

void RecordingSurface::line(double x1, double y1, double x2, double y2,
                            std::optional<std::uint32_t> colour) {
    SurfaceOp o = op(SurfaceOp::Line);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    // colour holds kBlack both for a default line and for one asked in black; hasColour tells the
    // two apart.
    o.hasColour = colour.has_value();
    o.colour = colour.value_or(kBlack);
    ops.push_back(o);
}

void RecordingSurface::point(double x, double y, std::uint32_t colour) {
    SurfaceOp o = op(SurfaceOp::Point);
    o.x1 = x;
    o.y1 = y;
    o.hasColour = true;
    o.colour = colour;
    ops.push_back(o);
}

void RecordingSurface::newPage() {
    ops.push_back(op(SurfaceOp::NewPage));
}

void RecordingSurface::endDocument() {
    ops.push_back(op(SurfaceOp::EndDocument));
}

// Copies the matching ops in the order they were made; empty when none match.
std::vector<SurfaceOp> RecordingSurface::all(SurfaceOp::Kind kind) const {
    std::vector<SurfaceOp> out;
    for (const SurfaceOp& o : ops)
        if (o.kind == kind)
            out.push_back(o);
    return out;
}
