// What the program sets up as it starts, before App: the application's font, window icon and
// Qt's own texts in Japanese, and the services of a real run. main() and the start-up benchmark
// both start this way.
#pragma once
#include "platform/services.h"

class QApplication;

// The default font, the program's icon on every window and Qt's Japanese translation. Without
// the translation (qt6-translations-l10n not installed) a note goes to standard error and Qt's
// own buttons read in English.
void prepareApplication(QApplication& application);

// The services of the running program: the system's clock and random numbers, sound through
// SDL, the launcher of other programs, message boxes and the system's printers.
Services programServices();
