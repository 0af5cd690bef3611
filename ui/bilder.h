// ui/bilder.h – the images the build draws from the vector images in resources/.
#pragma once

#include <QPixmap>

// The vector image `name` (e.g. "kreuz" for resources/kreuz.svg) as the build drew it, `seite`
// pixels square on a transparent background; a null pixmap if the build drew no such image.
QPixmap FertigesBild(const char* name, int seite);
