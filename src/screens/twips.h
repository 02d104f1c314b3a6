// The arithmetic of the screen design: twips of the 15360 × 11520 design (1024 × 768 pixels,
// 15 twips a pixel) taken to pixels of a window of any size, and type sizes scaled with it.
#pragma once
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

constexpr double kTwipsPerPixel = 15;
// The design of the full screens; the one place its size is written.
constexpr QSizeF kDesignTwips(15360, 11520);

// How a design meets a window of another shape.
enum class Fit {
    Centred, // one scale for both directions, so boxes keep their shape; the design in the middle
    Filled,  // each direction scaled to the window's, as the menu's columns span its width
};

// Where the design stands in a window. Type scales with the smaller direction, so text still
// fits its box.
struct DesignFit {
    double scaleX = 1;
    double scaleY = 1;
    QPoint origin;
    double typeScale() const { return scaleX < scaleY ? scaleX : scaleY; }
};
DesignFit fitDesign(const QSize& window, const QSizeF& designTwips = kDesignTwips,
                    Fit fit = Fit::Centred);

// Twips as whole pixels of the design: left, top, width and height each rounded on their own,
// as a control's place and size are given.
QRect designPixels(const QRectF& twips);
int designPixels(double twips);

// A rectangle in design pixels as it stands in the window. The edges are scaled rather than
// the size, so controls that touch in the design still touch at every scale; `fromOrigin`
// adds the design's origin (for controls that lie directly on the screen).
QRect windowRect(const QRect& designPx, const DesignFit& fit, bool fromOrigin);

// The pixel size of type of `points` (at 96 dots per inch, so the design reads the same on
// every display) at `scale`, never below 8 pixels. `evenPitch` keeps it even, so that a
// full-width character of the fixed-pitch face is exactly two half-width ones wide and the
// columns of a list line up.
int typePixels(double points, double scale, bool evenPitch = false);
