// dist/symbolbilder.cpp – renders the program icon (SVG) into the PNG sizes of the icon theme.
//
// Usage: symbolbilder <icon.svg> <folder> <size>...  writes <folder>/<size>.png for each size.
// Runs at build time, so the installed PNGs always match the SVG compiled into the program.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "Aufruf: %s <symbol.svg> <ordner> <größe>...\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: kein lesbares SVG\n", argv[1]);
        return 1;
    }
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool zahl = false;
        const int groesse = QString::fromLocal8Bit(argv[i]).toInt(&zahl);
        if (!zahl || groesse < 1 || groesse > 1024) {
            std::fprintf(stderr, "ungültige Größe: %s\n", argv[i]);
            return 2;
        }
        QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter maler(&bild);
            maler.setRenderHint(QPainter::Antialiasing);
            maler.setRenderHint(QPainter::SmoothPixmapTransform);
            svg.render(&maler);
        }
        const QString ziel = QStringLiteral("%1/%2.png").arg(ordner).arg(groesse);
        if (!bild.save(ziel, "PNG")) {
            std::fprintf(stderr, "%s: nicht schreibbar\n", qPrintable(ziel));
            return 1;
        }
    }
    return 0;
}
