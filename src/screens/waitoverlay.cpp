// The wait overlay.
#include "screens/waitoverlay.h"

#include "screens/background.h"
#include "screens/controlnames.h"

const QString kWaitText = QStringLiteral("Just a moment, please.");

// fill makes the overlay cover the screen; a later place of it with the placer replaces that
// entry, so it covers only the placed part.
WaitOverlay::WaitOverlay(QWidget* screen, Placer& placer, const QString& name, std::uint32_t colour)
    : QFrame(screen), placer_(placer) {
    named(this, name);
    paintBackground(this, colour);
    placer_.fill(this);
}

QLabel* WaitOverlay::addText(const QString& name, const QString& text, const QRectF& twips,
                             TypeSize type) {
    QLabel* label = placedLabel(placer_, this, name, text, twips, type);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Given no type, the bar keeps its font; its text is hidden so only the bar shows.
QProgressBar* WaitOverlay::addProgressBar(const QString& name, const QRectF& twips) {
    auto* bar = named(new QProgressBar(this), name);
    bar->setTextVisible(false);
    placer_.place(bar, twips);
    return bar;
}

// Raising first puts it above sibling controls created after it.
void WaitOverlay::cover() {
    raise();
    show();
}
