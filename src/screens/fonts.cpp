// The program's type face.
#include "screens/fonts.h"

QFont gothicFont() {
    // The Monospace hint steers font matching toward a fixed-pitch face when IPAGothic is missing.
    QFont f(QStringLiteral("IPAGothic"));
    f.setStyleHint(QFont::Monospace);
    return f;
}

QFont defaultFont() {
    QFont f = gothicFont();
    f.setPointSize(11);
    return f;
}
