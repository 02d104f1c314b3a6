// The picture box of the report panel: a widget that shows what the report drew on its screen
// surface, scaled to the widget's size.
#pragma once
#include "printing/paintersurface.h"

#include <QWidget>

class PictureBox : public QWidget {
public:
    // A box whose surface is `twips` wide and high, whatever its size on the screen.
    PictureBox(QSizeF twips, QWidget* parent);

    Canvas& surface() { return surface_; }
    // The picture as drawn so far.
    const QImage& image() { return surface_.image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The image surface that asks the box to show each change.
    class Drawing : public ImageSurface {
    public:
        Drawing(QSizeF twips, QWidget* box) : ImageSurface(twips), box_(box) {}
        void clear() override;
        void printText(const QString& text) override;
        void line(double x1, double y1, double x2, double y2,
                  std::optional<std::uint32_t> colour = std::nullopt) override;
        void point(double x, double y, std::uint32_t colour) override;

    private:
        QWidget* box_;
    };
    Drawing surface_;
};
