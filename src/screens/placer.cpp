// Placing controls in twips.
#include "screens/placer.h"

#include "screens/controlnames.h"
#include "screens/fonts.h"

#include <QEvent>
#include <QLabel>

// The screen is the placer's QObject parent, so the placer goes with it; the design's twips give
// the screen's starting pixel size, e.g. 15360 × 11520 gives 1024 × 768.
Placer::Placer(QWidget* screen, const QSizeF& designTwips, Fit fit)
    : QObject(screen), screen_(screen), design_(designTwips), fit_(fit) {
    screen_->resize(designPixels(QRectF(QPointF(), design_)).size());
    screen_->installEventFilter(this);
}

// Worked out afresh from the screen's current size on each call, so it always matches the window.
DesignFit Placer::fit() const {
    return fitDesign(screen_->size(), design_, fit_);
}

// Placing a widget again replaces its entry; it is laid out at once at the current size and again
// by apply on every resize.
void Placer::place(QWidget* widget, const QRectF& twips, TypeSize type) {
    items_.insert(widget, Item{twips, type});
    applyOne(widget, items_.value(widget), fit());
}

void Placer::fill(QWidget* widget) {
    // A filling item keeps an empty rectangle and a zero type, so its font is left alone.
    items_.insert(widget, Item{{}, {}, true});
    applyOne(widget, items_.value(widget), fit());
}

// For a widget not yet placed, operator[] first inserts a default Item, an empty rectangle with no
// type, then only this field is set.
void Placer::move(QWidget* widget, const QRectF& twips) {
    items_[widget].twips = twips;
    applyOne(widget, items_.value(widget), fit());
}

void Placer::setType(QWidget* widget, TypeSize type) {
    items_[widget].type = type;
    applyOne(widget, items_.value(widget), fit());
}

// Only the screen's resizes lay out again; the event is passed on unfiltered.
bool Placer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == screen_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void Placer::apply() {
    const DesignFit f = fit();
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        applyOne(it.key(), it.value(), f);
}

// Only a control directly on the screen, or on an overlay that fills it, gets the design's origin
// added; a control inside another placed control is already moved with its parent.
void Placer::applyOne(QWidget* widget, const Item& item, const DesignFit& fit) {
    if (item.fills) {
        widget->setGeometry(screen_->rect());
    } else {
        QWidget* parent = widget->parentWidget();
        const bool onScreen = parent == screen_ || items_.value(parent).fills;
        widget->setGeometry(windowRect(designPixels(item.twips), fit, onScreen));
    }
    if (item.type.points > 0) {
        QFont f = gothicFont();
        f.setPixelSize(typePixels(item.type.points, fit.typeScale(), item.type.evenPitch));
        f.setBold(item.type.bold);
        widget->setFont(f);
    }
}

// An empty `style` leaves the label's style sheet unset.
QLabel* placedLabel(Placer& placer, QWidget* parent, const QString& name, const QString& text,
                    const QRectF& twips, TypeSize type, const QString& style) {
    auto* label = named(new QLabel(text, parent), name);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    placer.place(label, twips, type);
    return label;
}
