// Enter presses the focused button. Qt's push buttons take Enter only as buttons of a dialog;
// the children using this program answer every problem with Enter and expect the same key to
// press "メニューへ" or "O.K." once it has the focus, as Space does.
#pragma once
#include <QObject>

// Installs, for the whole application, the one filter that lets Return and the keypad's Enter
// click the push button they are typed on. The filter belongs to `owner` and goes with it.
void letEnterPressButtons(QObject* owner);
