// tests/ui/test_foto.cpp – decoding the About photograph and surviving damaged JPEG data.
#include "ui/foto.h"

#include <QFile>
#include <QTest>
#include <random>
#include <turbojpeg.h>

namespace {

// Reads the About photograph's raw bytes from the resources. When the resource cannot be opened
// the array comes back empty, which the size check in the data function rejects.
QByteArray LiesFoto() {
    QFile datei(":/about-photo.jpg");
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return datei.readAll();
}

// Encodes an image of the given size, left half red and right half blue, as JPEG.
QByteArray ZweifarbigesJpeg(int breite, int hoehe) {
    // RGB888 holds three bytes per pixel, the layout TJPF_RGB expects. The row length is passed on
    // its own because QImage pads each row to a multiple of four bytes; 32 pixels give 96, already
    // aligned.
    QImage bild(breite, hoehe, QImage::Format_RGB888);
    bild.fill(QColor(0, 0, 255));
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite / 2; ++x)
            bild.setPixelColor(x, y, QColor(255, 0, 0));
    tjhandle kodierer = tjInitCompress();
    unsigned char* puffer = nullptr;
    unsigned long laenge = 0;
    // 4:4:4 sampling keeps full colour resolution and quality 95 keeps the red–blue edge sharp, so
    // pixels a few columns from it stay within the 230/30 limits checked later.
    const int ergebnis =
        tjCompress2(kodierer, bild.constBits(), breite, static_cast<int>(bild.bytesPerLine()),
                    hoehe, TJPF_RGB, &puffer, &laenge, TJSAMP_444, 95, 0);
    QByteArray daten;
    if (ergebnis == 0)
        daten = QByteArray(reinterpret_cast<const char*>(puffer), static_cast<qsizetype>(laenge));
    // The encoder allocated the output buffer; it is released once its bytes have been copied, and
    // the encoder handle after it.
    tjFree(puffer);
    tjDestroy(kodierer);
    // Empty when compression failed, which the caller checks before decoding.
    return daten;
}

} // namespace

class TTestFoto : public QObject {
    Q_OBJECT

private slots:
    void DasFotoHat135Mal160Bildpunkte() {
        const QImage bild = LadeJpeg(":/about-photo.jpg");
        QVERIFY(!bild.isNull());
        QCOMPARE(bild.size(), QSize(135, 160));
        // A photograph, not a blank area: its pixels differ.
        QVERIFY(bild.pixel(10, 10) != bild.pixel(120, 150) ||
                bild.pixel(60, 80) != bild.pixel(10, 150));
    }

    void FarbenKommenInDerRichtigenReihenfolgeAn() {
        const QByteArray daten = ZweifarbigesJpeg(32, 16);
        QVERIFY(!daten.isEmpty());
        const QImage bild = DekodiereJpeg(daten);
        QCOMPARE(bild.size(), QSize(32, 16));
        // Sampled at columns 4 and 28, well away from the colour boundary at 16 where JPEG blocks
        // blend the two colours. A decoder that swapped red and blue would fail both checks.
        const QColor links = bild.pixelColor(4, 8);
        const QColor rechts = bild.pixelColor(28, 8);
        QVERIFY2(links.red() > 230 && links.green() < 30 && links.blue() < 30,
                 qPrintable(links.name()));
        QVERIFY2(rechts.blue() > 230 && rechts.red() < 30 && rechts.green() < 30,
                 qPrintable(rechts.name()));
    }

    void BeschaedigteDatenGebenKeinBild_data() {
        QTest::addColumn<QByteArray>("daten");
        const QByteArray foto = LiesFoto();
        // The truncated rows below are cut from this photo, so it must have loaded and be large
        // enough for the cuts to differ from one another.
        QVERIFY(foto.size() > 1000);
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("nur Bildanfang") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("Text") << QByteArray("Das ist kein Bild, nur ein Satz.");
        QTest::newRow("Fuellbytes") << QByteArray(4096, '\x5A');
        // A valid start marker followed by noise drives the parser deeper into the data.
        std::mt19937 zufall(20240611);
        // The fixed seed makes the noise the same in every run, so a failure can be repeated.
        QByteArray rauschen("\xFF\xD8\xFF\xDB", 4);
        for (int i = 0; i < 4096; ++i)
            rauschen.append(static_cast<char>(zufall() & 0xFF));
        QTest::newRow("Bildanfang und Rauschen") << rauschen;
        QTest::newRow("nur der Kopf") << foto.left(200);
        QTest::newRow("halb abgeschnitten") << foto.left(foto.size() / 2);
        QTest::newRow("ohne Endmarke") << foto.left(foto.size() - 2);
        QByteArray falscheGroesse = foto;
        // Width and height in the frame header set to 0: a picture without pixels.
        const qsizetype sof = falscheGroesse.indexOf(QByteArray("\xFF\xC0", 2));
        // In the frame header the marker's two bytes are followed by a two-byte length and a
        // one-byte precision, so offsets 5 to 8 are the two-byte height and width. The marker must
        // be found past the start of the file.
        QVERIFY(sof > 0);
        for (int i = 5; i < 9; ++i)
            falscheGroesse[sof + i] = '\0';
        QTest::newRow("Groesse 0 x 0") << falscheGroesse;
    }

    void BeschaedigteDatenGebenKeinBild() {
        QFETCH(QByteArray, daten);
        // Every row, whatever the damage, must give a null image rather than a partial picture.
        QVERIFY(DekodiereJpeg(daten).isNull());
    }

    void EineFehlendeDateiGibtKeinBild() { QVERIFY(LadeJpeg(":/gibt-es-nicht.jpg").isNull()); }
};

// No widgets are created, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TTestFoto)
#include "test_foto.moc"
