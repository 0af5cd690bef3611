// resources/symbolbilder.cpp – build tool: draws the vector images into the PNG files the program
// carries.
//
// Usage: symbolbilder <output folder> <image.svg>:<side>[,<side>...] ...
// Writes <output folder>/<image>-<side>.png for every side length: the whole vector image
// scaled to a square of that many pixels on a transparent background, drawn by the same
// renderer the program would use at run time. Run by the build (ui/CMakeLists.txt).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: symbolbilder <Ordner> <Bild.svg>:<Seite>[,<Seite>...] ...\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!ordner.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "symbolbilder: Ordner %s nicht anlegbar\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QString auftrag = QString::fromLocal8Bit(argv[i]);
        const qsizetype trenner = auftrag.lastIndexOf(QLatin1Char(':'));
        const QString datei = auftrag.left(trenner);
        QSvgRenderer svg(datei);
        if (trenner < 0 || !svg.isValid()) {
            std::fprintf(stderr, "symbolbilder: %s ist kein Vektorbild\n", qPrintable(datei));
            return 1;
        }
        for (const QString& text : auftrag.mid(trenner + 1).split(QLatin1Char(','))) {
            const int seite = text.toInt();
            QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::transparent);
            QPainter maler(&bild);
            svg.render(&maler, QRectF(0, 0, seite, seite));
            maler.end();
            QFile ziel(ordner.filePath(
                QStringLiteral("%1-%2.argb").arg(QFileInfo(datei).completeBaseName()).arg(seite)));
            const auto laenge = bild.sizeInBytes();
            if (seite <= 0 || !ziel.open(QIODevice::WriteOnly) ||
                ziel.write(reinterpret_cast<const char*>(bild.constBits()), laenge) != laenge ||
                !ziel.flush()) {
                std::fprintf(stderr, "symbolbilder: %s nicht geschrieben\n",
                             qPrintable(ziel.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
