// storage/werte.cpp – Windows-1252 conversion, integer and boolean values, value quoting.
#include "storage/werte.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cctype>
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

QStringConverter::Encoding Unicode(TKodierung::TArt art) {
    return art == TKodierung::Utf8    ? QStringConverter::Utf8
           : art == TKodierung::Utf16 ? QStringConverter::Utf16LE
                                      : QStringConverter::Utf16BE;
}

} // namespace

TKodierung ErkenneKodierung(QByteArrayView datei) {
    if (datei.startsWith("\xEF\xBB\xBF"))
        return {TKodierung::Utf8, true, datei.sliced(3).isValidUtf8()};
    if (datei.startsWith("\xFF\xFE"))
        return {TKodierung::Utf16, true, IstUtf16(datei.sliced(2), false)};
    if (datei.startsWith("\xFE\xFF"))
        return {TKodierung::Utf16Be, true, IstUtf16(datei.sliced(2), true)};
    if (const int utf16 = Utf16OhneBom(datei))
        return {utf16 == 1 ? TKodierung::Utf16 : TKodierung::Utf16Be, false, false};
    if (!datei.isValidUtf8())
        return {TKodierung::Windows1252, false, !HatUtf8Folge(datei)};
    const bool ascii = std::all_of(datei.begin(), datei.end(), [](char c) { return c >= 0; });
    return {ascii ? TKodierung::Windows1252 : TKodierung::Utf8};
}

QString DekodiereDatei(QByteArrayView datei, TKodierung kodierung) {
    if (kodierung.Art == TKodierung::Windows1252)
        return AusWindows1252(datei);
    const qsizetype bom = !kodierung.Bom ? 0 : kodierung.Art == TKodierung::Utf8 ? 3 : 2;
    // Only the mark found is taken off: a further one stays a character.
    return QStringDecoder(Unicode(kodierung.Art),
                          QStringDecoder::Flag::ConvertInitialBom)(datei.sliced(bom));
}

QByteArray KodiereDatei(QStringView text, TKodierung kodierung) {
    if (kodierung.Art == TKodierung::Windows1252)
        return AlsWindows1252(text);
    return QStringEncoder(Unicode(kodierung.Art), kodierung.Bom
                                                      ? QStringEncoder::Flag::WriteBom
                                                      : QStringEncoder::Flag::Default)(text);
}

QStringView Getrimmt(QStringView text) {
    const auto leer = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
    };
    while (!text.isEmpty() && leer(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && leer(text.back()))
        text.chop(1);
    return text;
}

QString WertFuerZeile(const QString& wert) {
    QString zeile = wert;
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(u'\r', u' ');
    zeile.replace(u'\n', u' ');
    const bool randLeer = Getrimmt(zeile).size() != zeile.size();
    const bool inAnfuehrung =
        zeile.size() >= 2 && IstAnfuehrungszeichen(zeile.front()) && zeile.front() == zeile.back();
    return randLeer || inAnfuehrung ? u'"' + zeile + u'"' : zeile;
}

QString WertAusZeile(QStringView roh) {
    QStringView wert = Getrimmt(roh);
    if (wert.size() >= 2 && IstAnfuehrungszeichen(wert.front()) && wert.front() == wert.back())
        wert = wert.sliced(1, wert.size() - 2);
    return wert.toString();
}

qint32 TextAlsGanzzahl(const QString& text, qint32 vorgabe) {
    QStringView s(text);
    while (s.startsWith(u' '))
        s = s.sliced(1);
    const bool negativ = s.startsWith(u'-');
    if (negativ || s.startsWith(u'+'))
        s = s.sliced(1);
    // "0x…" counts as hexadecimal only when something follows the prefix.
    const bool hex =
        s.startsWith(u'$') || (s.size() > 2 && s.startsWith(u"0x", Qt::CaseInsensitive));
    s = s.sliced(!hex ? 0 : s.startsWith(u'$') ? 1 : 2);
    // Only ASCII digits: Qt would also take blanks, a sign or a prefix here.
    const auto istZiffer = [hex](QChar c) {
        return c.unicode() < 128 && (hex ? std::isxdigit(c.unicode()) : std::isdigit(c.unicode()));
    };
    bool gelesen = !s.isEmpty() && std::all_of(s.begin(), s.end(), istZiffer);
    const qulonglong betrag = gelesen ? s.toULongLong(&gelesen, hex ? 16 : 10) : 0;
    // Hexadecimal up to 32 bits as the bit pattern, decimal in the range of a qint32.
    const qulonglong grenze = hex ? 0xFFFFFFFFu : negativ ? 2147483648u : 2147483647u;
    if (!gelesen || betrag > grenze)
        return vorgabe;
    return static_cast<qint32>(static_cast<std::uint32_t>(negativ ? 0u - betrag : betrag));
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
