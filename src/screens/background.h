// Screen backgrounds: a plain colour (the season colour of the name screen and the level menu,
// the colours of the menu's lists and labels) and the drawn sky of the end-of-round screen.
#pragma once
#include <QPalette>
#include <QPixmap>
#include <cstdint>

// Paints `widget`'s `role` (its window, or the base of a list) in `rgb` (0xRRGGBB).
void paintBackground(QWidget* widget, std::uint32_t rgb,
                     QPalette::ColorRole role = QPalette::Window);
// The colour of a widget's `role` as 0xRRGGBB.
std::uint32_t backgroundOf(const QWidget* widget, QPalette::ColorRole role = QPalette::Window);

// A calm sky with a band of light where the result stands.
QPixmap skyPicture(int width, int height);
