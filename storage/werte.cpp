// storage/werte.cpp – Windows-1252 conversion, integer and boolean values, value quoting.
#include "storage/werte.h"

#include <QtGlobal>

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

// Whether the bytes are UTF-16 LE without a lone surrogate; without building the text, as the
// file may be large.
bool IstUtf16(QByteArrayView bytes) {
    if (bytes.size() % 2 != 0)
        return false;
    bool hoheErwartetTiefe = false;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8);
        const bool hoch = c >= 0xD800 && c <= 0xDBFF;
        const bool tief = c >= 0xDC00 && c <= 0xDFFF;
        if (tief != hoheErwartetTiefe)
            return false;
        hoheErwartetTiefe = hoch;
    }
    return !hoheErwartetTiefe;
}

} // namespace

TKodierung ErkenneKodierung(QByteArrayView datei) {
    if (datei.startsWith("\xEF\xBB\xBF"))
        return TKodierung::Utf8MitBom;
    if (datei.startsWith("\xFF\xFE") && IstUtf16(datei.sliced(2)))
        return TKodierung::Utf16MitBom;
    // Whether any byte is beyond ASCII, without a branch per byte.
    unsigned char alle = 0;
    for (const char c : datei)
        alle |= static_cast<unsigned char>(c);
    if ((alle & 0x80) != 0 && datei.isValidUtf8())
        return TKodierung::Utf8;
    return TKodierung::Windows1252;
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
