// storage/werte.cpp – Windows-1252 conversion, integer and boolean values, value quoting.
#include "storage/werte.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iconv.h>
#include <locale.h>
#include <optional>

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

// Windows' best fit for the letters the code page lacks: the C library's transliteration
// (glibc's, in the C.UTF-8 locale, whatever the user's locale is) for a Latin letter, taken
// where it gives one letter of the code page ("Ł" as "L", "ź" as "z"). Only letters, so that no
// character turns into a quote, a bracket or "=" on the way; no other script ("μ" is not "u").
// Opened when first needed.
class TBesteEntsprechung {
public:
    TBesteEntsprechung() = default;
    TBesteEntsprechung(const TBesteEntsprechung&) = delete;
    TBesteEntsprechung& operator=(const TBesteEntsprechung&) = delete;
    ~TBesteEntsprechung() {
        if (Wandler != Kein)
            iconv_close(Wandler);
        if (Utf8)
            freelocale(Utf8);
    }

    // The byte, or -1 where nothing fits.
    int operator()(char32_t c) {
        if (!QChar::isLetter(c) || QChar::script(c) != QChar::Script_Latin)
            return -1;
        if (!Utf8 && !(Utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})))
            return -1;
        const locale_t vorher = uselocale(Utf8);
        if (Wandler == Kein)
            Wandler = iconv_open("WINDOWS-1252//TRANSLIT", "UTF-32LE");
        char aus[8] = {};
        std::size_t frei = sizeof aus;
        if (Wandler != Kein) {
            const std::uint32_t ein = qToLittleEndian(static_cast<std::uint32_t>(c));
            char* von = const_cast<char*>(reinterpret_cast<const char*>(&ein));
            std::size_t rest = sizeof ein;
            char* nach = aus;
            iconv(Wandler, nullptr, nullptr, nullptr, nullptr);
            if (iconv(Wandler, &von, &rest, &nach, &frei) == static_cast<std::size_t>(-1))
                frei = sizeof aus;
        }
        uselocale(vorher);
        const int byte = sizeof aus - frei == 1 ? static_cast<unsigned char>(aus[0]) : -1;
        return byte >= 0 && QChar(ZeichenFuer(static_cast<unsigned char>(byte))).isLetter() ? byte
                                                                                            : -1;
    }

private:
    static inline const iconv_t Kein = reinterpret_cast<iconv_t>(-1);
    locale_t Utf8{};
    iconv_t Wandler = Kein;
};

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
    std::optional<TBesteEntsprechung> besteEntsprechung;
    QByteArray ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int byte = c.isSurrogate() ? -1 : ByteFuer(c.unicode());
        if (byte < 0) {
            char32_t zeichen = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                zeichen = QChar::surrogateToUcs4(c, text[++i]); // one character, one byte
            if (!besteEntsprechung)
                besteEntsprechung.emplace();
            byte = (*besteEntsprechung)(zeichen);
        }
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

// UTF-16 without a mark, told by the shape of its first line up to its line end: a NUL in the
// high byte of every character and in none of the low bytes, as ASCII and Latin-1 text (a
// section header, a comment, a blank line) has it. NUL bytes further on, such as those a crash
// leaves at the end of an 8-bit file, do not count. 0: no, 1: little endian, 2: big endian.
int Utf16OhneBom(QByteArrayView bytes) {
    if (bytes.size() < 2 || (bytes[0] == 0) == (bytes[1] == 0))
        return 0;
    const qsizetype hoch = bytes[0] == 0 ? 0 : 1;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i + hoch] != 0 || bytes[i + 1 - hoch] == 0)
            return 0;
        if (bytes[i + 1 - hoch] == '\n' || bytes[i + 1 - hoch] == '\r')
            break;
    }
    return hoch == 1 ? 1 : 2;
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
    const bool ascii = std::all_of(datei.begin(), datei.end(), [](char c) { return c >= 0; });
    if (ascii || !datei.isValidUtf8() || NurZufaelligUtf8(QString::fromUtf8(datei)))
        return {TKodierung::Windows1252};
    return {TKodierung::Utf8};
}

bool NurZufaelligUtf8(QStringView text) {
    const QList<uint> zeichen = text.toUcs4();
    bool latein = false; // in the word so far
    bool fremd = false;
    const auto gross = [&zeichen](qsizetype i) {
        return i >= 0 && i < zeichen.size() && QChar::isUpper(zeichen[i]);
    };
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        const uint c = zeichen[i];
        const QChar::Category art = QChar::category(c);
        // Unassigned only in the Basic Multilingual Plane: emoji newer than Qt's Unicode are real.
        if ((c >= 0x80 && c <= 0x9F) || (art == QChar::Other_NotAssigned && c < 0x10000) ||
            art == QChar::Other_PrivateUse || QChar::isNonCharacter(c))
            return true;
        if (!QChar::isLetterOrNumber(c) && !QChar::isMark(c)) {
            latein = fremd = false; // the word ends
            continue;
        }
        switch (QChar::script(c)) {
        case QChar::Script_Latin:
            // Beyond ASCII, a small letter that has a capital, between two capitals: a word no
            // one writes ("JOSɖMARIA" is "JOSÉ–MARIA" in Windows-1252; "STRAßE" is written).
            if (c >= 0x80 && QChar::isLower(c) && QChar::toUpper(c) != c && gross(i - 1) &&
                gross(i + 1))
                return true;
            latein = true;
            break;
        // Scripts without blanks between words, where Latin letters stand inside them.
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
        case QChar::Script_Bopomofo:
            break;
        default:
            fremd = true;
        }
        if (latein && fremd)
            return true;
    }
    return false;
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
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\x1A';
    };
    while (!text.isEmpty() && leer(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && leer(text.back()))
        text.chop(1);
    return text;
}

QStringView BisNull(QStringView text) {
    const qsizetype null = text.indexOf(QChar(u'\0'));
    return null < 0 ? text : text.first(null);
}

QString WertFuerZeile(const QString& wert) {
    QString zeile = BisNull(wert).toString();
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(u'\r', u' ');
    zeile.replace(u'\n', u' ');
    const bool randLeer = Getrimmt(zeile).size() != zeile.size();
    const bool inAnfuehrung =
        zeile.size() >= 2 && IstAnfuehrungszeichen(zeile.front()) && zeile.front() == zeile.back();
    return randLeer || inAnfuehrung ? u'"' + zeile + u'"' : zeile;
}

QString WertAusZeile(QStringView roh) {
    QStringView wert = Getrimmt(BisNull(roh));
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
