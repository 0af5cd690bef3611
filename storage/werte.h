// storage/werte.h – pure conversions of the settings file: its encodings, Windows-1252 bytes,
// integers, booleans and the quoting that lets a text value be read back exactly as written.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// At most this many characters of a text value are returned on reading.
inline constexpr qsizetype MaxTextLaenge = 2047;

// The file's 8-bit text. A letter the code page lacks is written as its base letter where it
// has one (Windows' best fit: "Łódź" as "Lódz"), any other character as "?".
QString AusWindows1252(QByteArrayView bytes);
QByteArray AlsWindows1252(QStringView text);
// Whether the character is one of the code page's 256, so that it is stored unchanged.
bool IstWindows1252(QChar c);

// How a settings file's text is stored, told by its byte order mark (Windows Notepad's
// "Unicode", "Unicode Big Endian", "UTF-8 with BOM") or, without one, by its bytes: UTF-16 by
// the shape of its first line, valid UTF-8 with characters beyond ASCII (Notepad's "UTF-8")
// unless its text is what only Windows-1252 gives by chance (see NurZufaelligUtf8), else
// Windows-1252, as Windows reads every 8-bit file. Not Sicher when a reading could not write
// the file back whole (a mark and bytes that do not fit it) or when it is UTF-16 without a
// mark: such a file is read as well as can be and never written.
struct TKodierung {
    enum TArt : quint8 { Windows1252, Utf8, Utf16, Utf16Be } Art = Windows1252;
    bool Bom = false;
    bool Sicher = true;
    bool operator==(const TKodierung&) const = default;
};
TKodierung ErkenneKodierung(QByteArrayView datei);
// Whether a text decoded from valid UTF-8 holds what Windows-1252 bytes form by chance but no
// real text holds: a C1 control, an unassigned or private-use character, or a word that mixes
// Latin letters with those of another script (as "Heiß–Kalt" read as UTF-8 gives "HeiߖKalt").
bool NurZufaelligUtf8(QStringView text);
// The text of a whole file without its mark, and the bytes for a text (with the mark, if any).
QString DekodiereDatei(QByteArrayView datei, TKodierung kodierung);
QByteArray KodiereDatei(QStringView text, TKodierung kodierung);

// Without the blanks (blank, tab, CR, vertical tab, form feed, and ^Z, the DOS end-of-file
// mark) that are trimmed around section names, keys and values when a line is read.
QStringView Getrimmt(QStringView text);
// The text up to its first NUL: where a name or a value ends, as in the C strings of the
// Windows functions.
QStringView BisNull(QStringView text);

// The value as it appears after "=": it ends at a NUL, line breaks (CR LF, CR, LF) become one
// blank each, and a value that trimming or quote stripping would change is put in double quotes.
QString WertFuerZeile(const QString& wert);
// The value of a line as read: up to a NUL, blanks trimmed, then one pair of surrounding double
// or single quotes removed.
QString WertAusZeile(QStringView roh);

// Integers, after leading blanks and an optional sign: "0x…" (longer than two characters) and
// "$…" are hexadecimal (up to 32 bits, "$FFFFFFFF" is -1), else decimal digits in the 32-bit
// range. Anything else gives the default.
qint32 TextAlsGanzzahl(const QString& text, qint32 vorgabe);
QString GanzzahlAlsText(qint32 wert);

// Booleans: read as an integer with 1 or 0 as default, anything but 0 is true.
bool TextAlsWahrheitswert(const QString& text, bool vorgabe);
QString WahrheitswertAlsText(bool wert);
