// resources/symbolbilder.cpp – build tool: draws the vector images into the pixels the program
// carries and into the PNG icons that are installed, and converts the icons drawn by hand.
//
// Usage: symbolbilder [--png] <output folder> <image.svg>:<side>[,<side>...] | <image.xpm> ...
// Writes <output folder>/<image>-<side>.argb (raw premultiplied ARGB32, for the program) or,
// with --png, <image>-<side>.png (for the icon theme) for every side length: the whole vector
// image scaled to a square of that many pixels on a transparent background, drawn by the same
// renderer the program would use at run time. An image drawn pixel by pixel (XPM, e.g.
// zellorin-16.xpm) is written as it is, as <image>.argb or <image>.png. Run by the build (ui/ and
// dist/CMakeLists.txt).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstring>

namespace {

bool SchreibeRoh(const QImage& bild, const QString& pfad) {
    QFile ziel(pfad);
    const auto laenge = bild.sizeInBytes();
    return ziel.open(QIODevice::WriteOnly) &&
           ziel.write(reinterpret_cast<const char*>(bild.constBits()), laenge) == laenge &&
           ziel.flush();
}

bool Schreibe(const QImage& bild, const QDir& ordner, const QString& name, bool png) {
    const QString ziel =
        ordner.filePath(name + (png ? QStringLiteral(".png") : QStringLiteral(".argb")));
    if (png ? bild.save(ziel, "PNG") : SchreibeRoh(bild, ziel))
        return true;
    std::fprintf(stderr, "symbolbilder: %s nicht geschrieben\n", qPrintable(ziel));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool png = argc > 1 && std::strcmp(argv[1], "--png") == 0;
    const int erstes = png ? 2 : 1;
    if (argc < erstes + 2) {
        std::fprintf(
            stderr,
            "Aufruf: symbolbilder [--png] <Ordner> <Bild.svg>:<Seite>[,<Seite>...] | <Bild.xpm> "
            "...\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[erstes]));
    if (!ordner.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "symbolbilder: Ordner %s nicht anlegbar\n", argv[erstes]);
        return 1;
    }
    for (int i = erstes + 1; i < argc; ++i) {
        const QString auftrag = QString::fromLocal8Bit(argv[i]);
        if (auftrag.endsWith(QLatin1String(".xpm"))) {
            // Drawn by hand: its pixels as they are.
            const QImage bild =
                QImage(auftrag, "XPM").convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (bild.isNull()) {
                std::fprintf(stderr, "symbolbilder: %s ist kein XPM-Bild\n", argv[i]);
                return 1;
            }
            if (!Schreibe(bild, ordner, QFileInfo(auftrag).completeBaseName(), png))
                return 1;
            continue;
        }
        const qsizetype trenner = auftrag.lastIndexOf(QLatin1Char(':'));
        const QString datei = auftrag.left(trenner);
        QSvgRenderer svg(datei);
        if (trenner < 0 || !svg.isValid()) {
            std::fprintf(stderr, "symbolbilder: %s ist kein Vektorbild\n", qPrintable(datei));
            return 1;
        }
        for (const QString& text : auftrag.mid(trenner + 1).split(QLatin1Char(','))) {
            const int seite = text.toInt();
            if (seite <= 0 || seite > 1024) {
                std::fprintf(stderr, "symbolbilder: ungültige Seitenlänge %s\n", qPrintable(text));
                return 2;
            }
            QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::transparent);
            QPainter maler(&bild);
            svg.render(&maler, QRectF(0, 0, seite, seite));
            maler.end();
            if (!Schreibe(
                    bild, ordner,
                    QStringLiteral("%1-%2").arg(QFileInfo(datei).completeBaseName()).arg(seite),
                    png))
                return 1;
        }
    }
    return 0;
}
