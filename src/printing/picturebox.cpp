// The report panel's picture box.
#include "printing/picturebox.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QSizeF twips, QWidget* parent) : QWidget(parent), surface_(twips, this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), surface_.image());
}

// A clear starts an image as large as the box is now (a hidden box may not have had its
// resize event yet); a box resized since shows its picture scaled until the next clear.
void PictureBox::Drawing::clear() {
    setPixelSize(box_->size() * box_->devicePixelRatio());
    ImageSurface::clear();
    box_->update();
}

void PictureBox::Drawing::printText(const QString& text) {
    ImageSurface::printText(text);
    box_->update();
}

void PictureBox::Drawing::line(double x1, double y1, double x2, double y2,
                               std::optional<std::uint32_t> colour) {
    ImageSurface::line(x1, y1, x2, y2, colour);
    box_->update();
}

void PictureBox::Drawing::point(double x, double y, std::uint32_t colour) {
    ImageSurface::point(x, y, colour);
    box_->update();
}
