// Enter on push buttons.
#include "screens/enterkey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A key reaches a button only when the button has the focus. Buttons of a dialog (a
        // message box) take Enter themselves.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || button->autoDefault() || button->isDefault() || !button->isEnabled())
            return false;
        // One press, one click: a held key does not click again on the screen that follows.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void letEnterPressButtons(QObject* owner) {
    if (auto* application = QCoreApplication::instance())
        application->installEventFilter(new EnterPressesButtons(owner));
}
