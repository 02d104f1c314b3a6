// Text entries.
#include "screens/textentry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// Read-only line edits, spin boxes and text boxes and non-editable combo boxes do not count; any
// other widget gives false.
bool isTextEntry(const QWidget* widget) {
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    if (auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

// The focus widget is checked as well, so a key delivered to the screen while an entry holds the
// focus still counts as typing.
bool keyTypesText(const QWidget* receiver) {
    return isTextEntry(receiver) || isTextEntry(QApplication::focusWidget());
}
