// ui/bilder.cpp – the images the build drew from the vector images, read from the resources.
#include "ui/bilder.h"

#include <QImage>
#include <QResource>

QPixmap FertigesBild(const char* name, int seite) {
    // Stored as the drawing's raw pixels, premultiplied ARGB row by row, and compressed by the
    // resource compiler (resources/symbolbilder.cpp): nothing to decode but the compression,
    // which costs a start less than an image decoder or the vector renderer.
    const QResource datei(
        QStringLiteral(":/bilder/%1-%2.argb").arg(QLatin1String(name)).arg(seite));
    if (seite <= 0 || !datei.isValid())
        return {};
    const QByteArray pixel = datei.uncompressedData();
    if (pixel.size() != qsizetype{seite} * seite * 4)
        return {};
    const QImage bild(reinterpret_cast<const uchar*>(pixel.constData()), seite, seite, seite * 4,
                      QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(bild.copy()); // its own pixels: `pixel` goes away
}

const QIcon& ProgrammSymbol() {
    static const QIcon symbol = [] {
        QIcon icon;
        for (const int seite : {16, 24, 32, 48, 64})
            icon.addPixmap(FertigesBild("zellorin", seite));
        return icon;
    }();
    return symbol;
}
