// The "Just a moment" overlay: a panel of one colour over a screen (or over part of it) with its
// line of text and, where the wait can be measured, a progress bar. Screens show it while they
// load, refill their lists or hand over to the next screen; the wait screen is this overlay alone.
#pragma once
#include "screens/placer.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <cstdint>

extern const QString kWaitText; // "Just a moment, please."

class WaitOverlay : public QFrame {
public:
    // Covers the whole of `screen`, painted `colour` (0xRRGGBB), laid out by the screen's placer;
    // placing it elsewhere with the placer makes it cover only that part.
    WaitOverlay(QWidget* screen, Placer& placer, const QString& name, std::uint32_t colour);

    // Its line of text, centred in `twips` of the overlay.
    QLabel* addText(const QString& name, const QString& text, const QRectF& twips, TypeSize type);
    QProgressBar* addProgressBar(const QString& name, const QRectF& twips);

    // Shows it in front of everything else on the screen.
    void cover();

private:
    Placer& placer_;
};
