// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

namespace galop::artgen {

// The application icon file: 15 images from 16 to 256 pixels, in the order
// 16-colour, 256-colour, 24-bit and 32-bit-with-alpha, largest first in each.
QByteArray DrawIconFile();

// The 32-bit picture at one size, for the desktop's icon theme.
QImage DrawIconPng(int size);

}  // namespace galop::artgen
