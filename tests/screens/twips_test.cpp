// The design's arithmetic: where the design stands in windows of other sizes and shapes, twips
// taken to pixels, neighbours that stay joined at every scale and the scaled type sizes.
#include "screens/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignFit, CentredOrFilledInWindowsOfOtherSizesAndShapes) {
    const struct {
        QSize window;
        Fit fit;
        double scaleX, scaleY;
        QPoint origin;
        double typeScale;
    } cases[] = {
        {QSize(1024, 768), Fit::Centred, 1.0, 1.0, QPoint(0, 0), 1.0},
        {QSize(1536, 1152), Fit::Centred, 1.5, 1.5, QPoint(0, 0), 1.5},
        // Wider: bands left and right; taller: bands above and below.
        {QSize(1280, 800), Fit::Centred, 800.0 / 768, 800.0 / 768, QPoint(106, 0), 800.0 / 768},
        {QSize(1024, 1000), Fit::Centred, 1.0, 1.0, QPoint(0, 116), 1.0},
        // Filled: each direction on its own, the type with the smaller.
        {QSize(1280, 800), Fit::Filled, 1.25, 800.0 / 768, QPoint(0, 0), 800.0 / 768},
        {QSize(1536, 1152), Fit::Filled, 1.5, 1.5, QPoint(0, 0), 1.5},
        // Never smaller than a quarter.
        {QSize(100, 100), Fit::Centred, 0.25, 0.25, QPoint(-78, -46), 0.25},
        {QSize(100, 100), Fit::Filled, 0.25, 0.25, QPoint(0, 0), 0.25},
    };
    for (const auto& c : cases) {
        const DesignFit fit = fitDesign(c.window, kDesignTwips, c.fit);
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " "
                                        << static_cast<int>(c.fit));
        EXPECT_DOUBLE_EQ(fit.scaleX, c.scaleX);
        EXPECT_DOUBLE_EQ(fit.scaleY, c.scaleY);
        EXPECT_EQ(fit.origin, c.origin);
        EXPECT_DOUBLE_EQ(fit.typeScale(), c.typeScale);
    }
    // A smaller design (the version screen, 480 × 320) fits its own window at scale 1.
    EXPECT_DOUBLE_EQ(fitDesign(QSize(480, 320), QSizeF(7200, 4800)).scaleX, 1.0);
}

TEST(DesignPixels, PlaceAndSizeAreRoundedEachOnItsOwn) {
    // The first of four menu columns: 3648 twips wide at 2 % of the window's 15360.
    EXPECT_EQ(designPixels(QRectF(307.2, 3000, 3648, 6690)), QRect(20, 200, 243, 446));
    EXPECT_EQ(designPixels(QRectF(307.2 + 3648, 3000, 3648, 6690)).left(), 264);
    const DesignFit half{1.5, 1.5, QPoint(0, 0)};
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), half, true), QRect(30, 300, 365, 669));
    const DesignFit wide{1.0, 1.0, QPoint(128, 0)};
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), wide, true).left(), 148);
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), wide, false).left(), 20)
        << "a control on a panel is placed within the panel";
    const DesignFit stretched{1.25, 1.0, QPoint(0, 0)};
    EXPECT_EQ(windowRect(QRect(20, 200, 243, 446), stretched, true), QRect(25, 200, 304, 446));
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
