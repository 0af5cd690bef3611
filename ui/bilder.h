// ui/bilder.h – the images the build draws from the vector images in resources/, the icon.
#pragma once

#include <QIcon>
#include <QPixmap>

// The vector image `name` (e.g. "kreuz" for resources/kreuz.svg) as the build drew it, `seite`
// pixels square on a transparent background; a null pixmap if the build drew no such image.
QPixmap FertigesBild(const char* name, int seite);
// The program's icon in the sizes window managers ask for, made of such images (16, 24 and 32
// pixels drawn by hand, the larger ones from the vector image): an icon made of pixmaps needs no
// image plug-in.
const QIcon& ProgrammSymbol();
