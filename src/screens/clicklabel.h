// A label that reports clicks: the drill's digit cells, its mode labels and "クリア", the level
// names of the menu and the name screen's title are clicked like buttons.
#pragma once
#include <QLabel>

// A click is a left button press released inside the label, as on a button: pressing and then
// moving off the label before letting go clicks nothing.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
