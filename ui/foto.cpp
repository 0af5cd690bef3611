// ui/foto.cpp – JPEG decoding through libjpeg-turbo, independent of Qt's image plug-ins.
#include "ui/foto.h"

#include <QFile>
#include <memory>
#include <turbojpeg.h>

namespace {

struct TDekoderFreigabe {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TDekoder = std::unique_ptr<void, TDekoderFreigabe>;

} // namespace

QImage DekodiereJpeg(const QByteArray& daten) {
    if (daten.isEmpty())
        return {};
    TDekoder dekoder(tjInitDecompress());
    if (!dekoder)
        return {};

    const auto* quelle = reinterpret_cast<const unsigned char*>(daten.constData());
    const auto laenge = static_cast<unsigned long>(daten.size());
    int breite = 0;
    int hoehe = 0;
    int unterabtastung = 0;
    int farbraum = 0;
    if (tjDecompressHeader3(dekoder.get(), quelle, laenge, &breite, &hoehe, &unterabtastung,
                            &farbraum) != 0)
        return {};
    if (breite <= 0 || hoehe <= 0)
        return {};

    QImage bild(breite, hoehe, QImage::Format_RGB888);
    if (bild.isNull()) // a header claiming a size that cannot be allocated
        return {};
    // A warning (such as truncated data) counts as failure too: half a picture is no picture.
    if (tjDecompress2(dekoder.get(), quelle, laenge, bild.bits(), breite,
                      static_cast<int>(bild.bytesPerLine()), hoehe, TJPF_RGB,
                      TJFLAG_STOPONWARNING) != 0)
        return {};
    return bild;
}

QImage LadeJpeg(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return DekodiereJpeg(datei.readAll());
}
