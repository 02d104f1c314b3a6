// Twips to window pixels and scaled type sizes.
#include "screens/twips.h"

#include <algorithm>
#include <cmath>

namespace {
int rounded(double v) {
    return static_cast<int>(std::lround(v));
}
} // namespace

// E.g. a 1280 × 720 window on the 1024 × 768 design: sx 1.25, sy 0.9375; Centred takes 0.9375, so
// the design is 960 × 720 with origin (160, 0), while Filled keeps both scales and origin 0.
DesignFit fitDesign(const QSize& window, const QSizeF& designTwips, Fit fit) {
    const double width = designTwips.width() / kTwipsPerPixel;
    const double height = designTwips.height() / kTwipsPerPixel;
    // Never smaller than a quarter, so a window shrunk to nothing still lays out.
    const double sx = std::max(0.25, window.width() / width);
    const double sy = std::max(0.25, window.height() / height);
    if (fit == Fit::Filled)
        return DesignFit{sx, sy, QPoint()};
    const double scale = std::min(sx, sy);
    return DesignFit{scale, scale,
                     QPoint(static_cast<int>((window.width() - width * scale) / 2),
                            static_cast<int>((window.height() - height * scale) / 2))};
}

// std::lround rounds halves away from zero.
int designPixels(double twips) {
    return rounded(twips / kTwipsPerPixel);
}

QRect designPixels(const QRectF& twips) {
    return QRect(designPixels(twips.x()), designPixels(twips.y()), designPixels(twips.width()),
                 designPixels(twips.height()));
}

// E.g. at scale 1.5, controls at 0..33 and 33..66 get edges 0, 50 (49.5 rounded) and 99, widths 50
// and 49, and still meet.
QRect windowRect(const QRect& designPx, const DesignFit& fit, bool fromOrigin) {
    const QPoint offset = fromOrigin ? fit.origin : QPoint();
    auto x = [&fit](int v) { return rounded(v * fit.scaleX); };
    auto y = [&fit](int v) { return rounded(v * fit.scaleY); };
    const int left = x(designPx.x());
    const int top = y(designPx.y());
    const int right = x(designPx.x() + designPx.width());
    const int bottom = y(designPx.y() + designPx.height());
    // The clamp keeps an edge pair that rounds inverted from giving a negative size.
    return QRect(left + offset.x(), top + offset.y(), std::max(0, right - left),
                 std::max(0, bottom - top));
}

// Points × 4/3 is pixels at 96 dpi; e.g. 11 points at scale 1 is 14.67, rounded to 15, and even
// pitch clears the low bit to 14.
int typePixels(double points, double scale, bool evenPitch) {
    const int px = std::max(8, rounded(points * 4.0 / 3.0 * scale));
    return evenPitch ? px & ~1 : px;
}
