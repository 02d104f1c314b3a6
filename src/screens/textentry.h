// Text entries and the keys typed into them. A screen that takes number and letter keys for
// itself (the level menu starts levels by "1"…"9" and "a"…"d") leaves them to a password box, a
// spin box or a grid cell being edited, so that those still type digits.
#pragma once

class QWidget;

// An editable line edit (a spin box's own edit among them), spin box, combo box or text box.
bool isTextEntry(const QWidget* widget);
// Whether a key sent to `receiver` is typed into a text entry: the receiver is one, or the
// keyboard focus is in one.
bool keyTypesText(const QWidget* receiver);
