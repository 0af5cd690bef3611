// storage/werte.cpp – Windows-1252 conversion, integer and boolean values, value quoting.
#include "storage/werte.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

#include <algorithm>

#include <array>
#include <cstdint>

namespace {

// Windows-1252 is Latin-1 except for the bytes 0x80..0x9F. Five of those are undefined
// there; like Windows, they read as the control characters of the same number.
constexpr std::array<char16_t, 32> Zeichen80Bis9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

constexpr char16_t ZeichenFuer(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? Zeichen80Bis9F[byte - 0x80u] : char16_t{byte};
}

// The byte for a character of the code page; -1 for any other character.
constexpr int ByteFuer(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < Zeichen80Bis9F.size(); ++i)
        if (Zeichen80Bis9F[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

bool IstAnfuehrungszeichen(QChar c) {
    return c == u'"' || c == u'\'';
}

int HexZiffer(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString AusWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ziel[i] = QChar(ZeichenFuer(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray AlsWindows1252(QStringView text) {
    QByteArray ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        const int byte = c.isSurrogate() ? -1 : ByteFuer(c.unicode());
        ergebnis.append(byte >= 0 ? static_cast<char>(byte) : '?');
    }
    return ergebnis;
}

bool IstWindows1252(QChar c) {
    return !c.isSurrogate() && ByteFuer(c.unicode()) >= 0;
}

namespace {

// Whether the bytes are UTF-16 (in this order) without a lone surrogate.
bool IstUtf16(QByteArrayView bytes, bool be) {
    if (bytes.size() % 2 != 0)
        return false;
    const QString text = QStringDecoder(be ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                                        QStringDecoder::Flag::Stateless)(bytes);
    return text.size() * 2 == bytes.size() && !text.contains(QChar::ReplacementCharacter) &&
           QStringView(text).isValidUtf16();
}

// Whether a byte beyond ASCII starts a well-formed UTF-8 sequence somewhere.
bool HatUtf8Folge(QByteArrayView bytes) {
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int laenge = c >= 0xC2 && c <= 0xDF   ? 2
                           : c >= 0xE0 && c <= 0xEF ? 3
                           : c >= 0xF0 && c <= 0xF4 ? 4
                                                    : 0;
        if (laenge > 0 && i + laenge <= bytes.size() && bytes.sliced(i, laenge).isValidUtf8())
            return true;
    }
    return false;
}

// UTF-16 without a mark: a NUL byte in every other place for much of the text (ASCII), more
// than a damaged 8-bit file has. 0: no, 1: little endian, 2: big endian.
int Utf16OhneBom(QByteArrayView bytes) {
    qsizetype nullen[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        nullen[i % 2] += bytes[i] == 0;
    if (bytes.size() < 2 || 4 * std::max(nullen[0], nullen[1]) < bytes.size() / 2)
        return 0;
    return nullen[1] >= nullen[0] ? 1 : 2;
}

constexpr QByteArrayView Bom8 = "\xEF\xBB\xBF";
constexpr QByteArrayView Bom16 = "\xFF\xFE";
constexpr QByteArrayView Bom16Be = "\xFE\xFF";

QString Dekodiere(QByteArrayView bytes, QStringDecoder::Encoding kodierung) {
    // Unlike QString::fromUtf8 this keeps a further byte order mark as a character.
    return QStringDecoder(kodierung, QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

} // namespace

TKodierung ErkenneKodierung(QByteArrayView datei) {
    if (datei.startsWith(Bom8))
        return datei.sliced(3).isValidUtf8() ? TKodierung::Utf8MitBom : TKodierung::Unklar;
    if (datei.startsWith(Bom16))
        return IstUtf16(datei.sliced(2), false) ? TKodierung::Utf16MitBom : TKodierung::Unklar;
    if (datei.startsWith(Bom16Be))
        return IstUtf16(datei.sliced(2), true) ? TKodierung::Utf16BeMitBom : TKodierung::Unklar;
    if (Utf16OhneBom(datei) != 0)
        return TKodierung::Unklar;
    if (datei.isValidUtf8())
        return std::all_of(datei.begin(), datei.end(), [](char c) { return c >= 0; })
                   ? TKodierung::Windows1252
                   : TKodierung::Utf8;
    return HatUtf8Folge(datei) ? TKodierung::Unklar : TKodierung::Windows1252;
}

QString DekodiereDatei(QByteArrayView datei, TKodierung kodierung) {
    const bool be = datei.startsWith(Bom16Be);
    const int ohneBom =
        datei.startsWith(Bom8) || datei.startsWith(Bom16) || be ? 0 : Utf16OhneBom(datei);
    if (kodierung == TKodierung::Unklar) // as well as can be: by the mark, else by the NUL bytes
        kodierung = datei.startsWith(Bom8)                    ? TKodierung::Utf8MitBom
                    : datei.startsWith(Bom16) || ohneBom == 1 ? TKodierung::Utf16MitBom
                    : be || ohneBom == 2                      ? TKodierung::Utf16BeMitBom
                                                              : TKodierung::Windows1252;
    // The mark of the encoding found; a UTF-8 file without one may begin with U+FEFF as text.
    const qsizetype bom = kodierung == TKodierung::Utf8MitBom ? 3
                          : (kodierung == TKodierung::Utf16MitBom && datei.startsWith(Bom16)) ||
                                  (kodierung == TKodierung::Utf16BeMitBom && be)
                              ? 2
                              : 0;
    switch (kodierung) {
    case TKodierung::Utf8:
    case TKodierung::Utf8MitBom:
        return Dekodiere(datei.sliced(bom), QStringDecoder::Utf8);
    case TKodierung::Utf16MitBom:
    case TKodierung::Utf16BeMitBom:
        return Dekodiere(datei.sliced(bom), kodierung == TKodierung::Utf16BeMitBom
                                                ? QStringDecoder::Utf16BE
                                                : QStringDecoder::Utf16LE);
    case TKodierung::Windows1252:
    case TKodierung::Unklar:
        break;
    }
    return AusWindows1252(datei);
}

QByteArray KodiereDatei(QStringView text, TKodierung kodierung, bool mitBom) {
    switch (kodierung) {
    case TKodierung::Utf8:
        return text.toUtf8();
    case TKodierung::Utf8MitBom:
        return (mitBom ? Bom8.toByteArray() : QByteArray()) + text.toUtf8();
    case TKodierung::Utf16MitBom:
        return (mitBom ? Bom16.toByteArray() : QByteArray()) +
               QStringEncoder(QStringEncoder::Utf16LE)(text);
    case TKodierung::Utf16BeMitBom:
        return (mitBom ? Bom16Be.toByteArray() : QByteArray()) +
               QStringEncoder(QStringEncoder::Utf16BE)(text);
    case TKodierung::Windows1252:
    case TKodierung::Unklar:
        break;
    }
    return AlsWindows1252(text);
}

bool IstZeilenLeerzeichen(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QString WertFuerZeile(const QString& wert) {
    QString zeile = wert;
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(u'\r', u' ');
    zeile.replace(u'\n', u' ');
    if (zeile.isEmpty())
        return zeile;
    const bool randLeer = IstZeilenLeerzeichen(zeile.front().unicode()) ||
                          IstZeilenLeerzeichen(zeile.back().unicode());
    const bool inAnfuehrung =
        zeile.size() >= 2 && IstAnfuehrungszeichen(zeile.front()) && zeile.front() == zeile.back();
    if (randLeer || inAnfuehrung)
        return u'"' + zeile + u'"';
    return zeile;
}

QString WertAusZeile(QStringView roh) {
    qsizetype anfang = 0;
    qsizetype ende = roh.size();
    while (anfang < ende && IstZeilenLeerzeichen(roh[anfang].unicode()))
        ++anfang;
    while (ende > anfang && IstZeilenLeerzeichen(roh[ende - 1].unicode()))
        --ende;
    if (ende - anfang >= 2 && IstAnfuehrungszeichen(roh[anfang]) && roh[anfang] == roh[ende - 1]) {
        ++anfang;
        --ende;
    }
    return roh.sliced(anfang, ende - anfang).toString();
}

qint32 TextAlsGanzzahl(const QString& text, qint32 vorgabe) {
    // "0x…" counts as hexadecimal only when something follows the prefix.
    QStringView s(text);
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negativ = s[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return vorgabe;

    if (hex) {
        std::uint64_t wert = 0;
        for (; i < s.size(); ++i) {
            const int ziffer = HexZiffer(s[i]);
            if (ziffer < 0)
                return vorgabe;
            wert = wert * 16 + static_cast<std::uint64_t>(ziffer);
            if (wert > 0xFFFFFFFFu)
                return vorgabe;
        }
        std::uint32_t muster = static_cast<std::uint32_t>(wert);
        if (negativ)
            muster = 0u - muster;
        return static_cast<qint32>(muster);
    }

    std::int64_t wert = 0;
    for (; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < u'0' || u > u'9')
            return vorgabe;
        wert = wert * 10 + (u - u'0');
        if (wert > std::int64_t{2147483648})
            return vorgabe;
    }
    if (negativ)
        wert = -wert;
    if (wert > std::int64_t{2147483647})
        return vorgabe;
    return static_cast<qint32>(wert);
}

QString GanzzahlAlsText(qint32 wert) {
    return QString::number(wert);
}

bool TextAlsWahrheitswert(const QString& text, bool vorgabe) {
    return TextAlsGanzzahl(text, vorgabe ? 1 : 0) != 0;
}

QString WahrheitswertAlsText(bool wert) {
    return wert ? QStringLiteral("1") : QStringLiteral("0");
}
