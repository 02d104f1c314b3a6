// The program's type face: IPAGothic, a fixed-pitch Japanese face in which a full-width character
// is two half-width ones wide, so the lists of names and times line up in columns.
#pragma once
#include <QFont>

// The face at Qt's default size; the placer gives each control its scaled pixel size.
QFont gothicFont();
// The program-wide default type: the face at 11 points.
QFont defaultFont();
