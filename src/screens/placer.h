// The placer every screen lays its controls out with: places and sizes in twips of the screen's
// design (kDesignTwips for the full screens), type sizes in points; all of them scale with the
// window.
#pragma once
#include "screens/twips.h"

#include <QHash>
#include <QObject>
#include <QRectF>

class QLabel;
class QWidget;

// The type of a placed control.
struct TypeSize {
    double points = 0; // at the design's size; 0 leaves the control's type alone
    bool bold = false;
    bool evenPitch = false; // lists laid out in columns of the fixed-pitch face
};

class Placer : public QObject {
public:
    // Gives `screen` its design size and lays its controls out again whenever it is resized; a
    // window of another shape holds the design as `fit` says.
    explicit Placer(QWidget* screen, const QSizeF& designTwips = kDesignTwips,
                    Fit fit = Fit::Centred);

    // Places `widget` at `twips` within its parent, in the program's face at `type`.
    void place(QWidget* widget, const QRectF& twips, TypeSize type = {});
    // `widget` covers the whole window (an overlay); the controls on it are placed in the design
    // as those on the screen are.
    void fill(QWidget* widget);
    void move(QWidget* widget, const QRectF& twips);
    void setType(QWidget* widget, TypeSize type);
    QRectF twips(QWidget* widget) const { return items_.value(widget).twips; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QRectF twips;
        TypeSize type;
        bool fills = false;
    };
    DesignFit fit() const;
    void apply();
    void applyOne(QWidget* widget, const Item& item, const DesignFit& fit);

    QWidget* screen_;
    QSizeF design_;
    Fit fit_;
    QHash<QWidget*, Item> items_;
};

// A label named `name` on `parent` with `text` and `style`, placed by `placer`.
QLabel* placedLabel(Placer& placer, QWidget* parent, const QString& name, const QString& text,
                    const QRectF& twips, TypeSize type, const QString& style = {});
