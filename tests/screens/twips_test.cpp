// The design's arithmetic: where the design stands in windows of other sizes and shapes, twips
// taken to pixels, neighbours that stay joined at every scale and the scaled type sizes.
#include "screens/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignFit, OneScaleForBothDirectionsAndTheDesignCentred) {
    const struct {
        QSize window;
        double scale;
        QPoint origin;
    } cases[] = {
        {QSize(1024, 768), 1.0, QPoint(0, 0)},           {QSize(1536, 1152), 1.5, QPoint(0, 0)},
        {QSize(1280, 800), 800.0 / 768, QPoint(106, 0)}, // wider: bands left and right
        {QSize(1024, 1000), 1.0, QPoint(0, 116)},        // taller: bands above and below
        {QSize(100, 100), 0.25, QPoint(-78, -46)},       // never smaller than a quarter
    };
    for (const auto& c : cases) {
        const DesignFit fit = fitDesign(c.window);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.window.width();
        EXPECT_EQ(fit.origin, c.origin) << c.window.width();
    }
    // A smaller design (the version screen, 480 × 320) fits its own window at scale 1.
    EXPECT_DOUBLE_EQ(fitDesign(QSize(480, 320), QSizeF(7200, 4800)).scale, 1.0);
}

TEST(DesignPixels, PlaceAndSizeAreRoundedEachOnItsOwn) {
    // The first of four menu columns: 3648 twips wide at 2 % of the window's 15360.
    EXPECT_EQ(designPixels(QRectF(307.2, 3000, 3648, 6690)), QRect(20, 200, 243, 446));
    EXPECT_EQ(designPixels(QRectF(307.2 + 3648, 3000, 3648, 6690)).left(), 264);
    const DesignFit half{1.5, QPoint(0, 0)};
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), half, true), QRect(30, 300, 365, 669));
    const DesignFit wide{1.0, QPoint(128, 0)};
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), wide, true).left(), 148);
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), wide, false).left(), 20)
        << "a control on a panel is placed within the panel";
}

TEST(DesignPixels, NeighboursStayJoinedAtEveryScale) {
    // The drill's fifteen digit cells, 60 pixels wide side by side from x = 62.
    for (const QSize window : {QSize(800, 600), QSize(1000, 750), QSize(1331, 998)}) {
        const DesignFit fit = fitDesign(window);
        for (int cell = 0; cell < 14; ++cell) {
            const QRect left = windowRect(QRect(62 + 60 * cell, 584, 60, 80), fit, true);
            const QRect right = windowRect(QRect(62 + 60 * (cell + 1), 584, 60, 80), fit, true);
            EXPECT_EQ(left.x() + left.width(), right.x()) << window.width() << " cell " << cell;
        }
    }
}

TEST(TypePixels, PointsAtNinetySixDotsPerInchScaledEvenForColumnsNeverTiny) {
    const struct {
        double points;
        double scale;
        bool evenPitch;
        int pixels;
    } cases[] = {
        {16.5, 1.0, false, 22},  {16.8, 1.0, false, 22}, {50, 2.0, false, 133},
        {12, 1.0625, false, 17}, {12, 1.0625, true, 16}, {18, 1.25, true, 30},
        {14, 0.25, false, 8},    {10.5, 1.0, true, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typePixels(c.points, c.scale, c.evenPitch), c.pixels)
            << c.points << " pt at " << c.scale;
}

} // namespace
