// Screen backgrounds.
#include "screens/background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

// The palette is copied, changed in the one role and set back; auto-fill makes the widget paint
// its own background from that palette.
void paintBackground(QWidget* widget, std::uint32_t rgb, QPalette::ColorRole role) {
    QPalette p = widget->palette();
    p.setColor(role, QColor::fromRgb(static_cast<QRgb>(rgb)));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

std::uint32_t backgroundOf(const QWidget* widget, QPalette::ColorRole role) {
    // rgb() carries an alpha byte; masking it off makes the result comparable with the 0xRRGGBB
    // values given to paintBackground.
    return widget->palette().color(role).rgb() & 0xFFFFFF;
}

// A vertical gradient from deep blue through light blue at 55% to pale at the bottom, seven faint
// ellipses along the lower edge, then a nearly opaque white rounded panel over the middle 88% by
// 56%.
QPixmap skyPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(0x2B, 0x5F, 0xA8));
    sky.setColorAt(0.55, QColor(0x8F, 0xC3, 0xF0));
    sky.setColorAt(1.0, QColor(0xF2, 0xF7, 0xE8));
    p.fillRect(pixmap.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 7; ++i)
        p.drawEllipse(QPointF(width * (0.08 + 0.14 * i), height * (0.9 - 0.05 * (i % 3))),
                      width * 0.12, height * 0.08);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(width * 0.06, height * 0.2, width * 0.88, height * 0.56), 24, 24);
    return pixmap;
}
