// ui/foto.cpp – JPEG decoding through libjpeg-turbo, independent of Qt's image plug-ins.
#include "ui/foto.h"

#include <QFile>
#include <QLibrary>
#include <memory>
#include <turbojpeg.h>

namespace {

// The functions of libjpeg-turbo this file uses. The library is loaded at the first decoding,
// not with the program: the one photograph shows only in the About dialog.
struct TTurboJpeg {
    decltype(&tjInitDecompress) InitDecompress = nullptr;
    decltype(&tjDecompressHeader3) DecompressHeader3 = nullptr;
    decltype(&tjDecompress2) Decompress2 = nullptr;
    decltype(&tjDestroy) Destroy = nullptr;
};

// Null pointers throughout if the library or one of its functions is missing.
const TTurboJpeg& TurboJpeg() {
    static const TTurboJpeg funktionen = [] {
        QLibrary bibliothek(QStringLiteral("turbojpeg"), 0); // libturbojpeg.so.0, kept loaded
        TTurboJpeg f;
        if (!bibliothek.load())
            return f;
        f.InitDecompress =
            reinterpret_cast<decltype(f.InitDecompress)>(bibliothek.resolve("tjInitDecompress"));
        f.DecompressHeader3 = reinterpret_cast<decltype(f.DecompressHeader3)>(
            bibliothek.resolve("tjDecompressHeader3"));
        f.Decompress2 =
            reinterpret_cast<decltype(f.Decompress2)>(bibliothek.resolve("tjDecompress2"));
        f.Destroy = reinterpret_cast<decltype(f.Destroy)>(bibliothek.resolve("tjDestroy"));
        if (!f.InitDecompress || !f.DecompressHeader3 || !f.Decompress2 || !f.Destroy)
            return TTurboJpeg{};
        return f;
    }();
    return funktionen;
}

struct TDekoderFreigabe {
    void operator()(void* handle) const { TurboJpeg().Destroy(handle); }
};
using TDekoder = std::unique_ptr<void, TDekoderFreigabe>;

} // namespace

QImage DekodiereJpeg(const QByteArray& daten) {
    if (daten.isEmpty())
        return {};
    const TTurboJpeg& tj = TurboJpeg();
    if (!tj.InitDecompress)
        return {};
    TDekoder dekoder(tj.InitDecompress());
    if (!dekoder)
        return {};

    const auto* quelle = reinterpret_cast<const unsigned char*>(daten.constData());
    const auto laenge = static_cast<unsigned long>(daten.size());
    int breite = 0;
    int hoehe = 0;
    int unterabtastung = 0;
    int farbraum = 0;
    if (tj.DecompressHeader3(dekoder.get(), quelle, laenge, &breite, &hoehe, &unterabtastung,
                             &farbraum) != 0)
        return {};
    if (breite <= 0 || hoehe <= 0)
        return {};

    QImage bild(breite, hoehe, QImage::Format_RGB888);
    if (bild.isNull()) // a header claiming a size that cannot be allocated
        return {};
    // A warning (such as truncated data) counts as failure too: half a picture is no picture.
    if (tj.Decompress2(dekoder.get(), quelle, laenge, bild.bits(), breite,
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
