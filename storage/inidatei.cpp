// storage/inidatei.cpp – the INI file as a list of lines: look-ups, in-place changes, atomic save.
//
// The file is kept as its original bytes cut into pieces: one per section header or key line, and
// one per run of lines without meaning between them; a line the program writes goes to a buffer of
// its own. A line the program does not change is written back byte for byte, with its own line
// end. Windows private-profile rules:
// - A section header is a line whose first non-blank character is "[" and that holds a "]";
//   the name is what lies between "[" and the first "]", blanks trimmed. A "[" line without
//   "]" is not a header and is kept as an unknown line.
// - A key line holds "=" and a non-empty key before it; key and value are trimmed, and one
//   pair of surrounding double or single quotes is removed from the value. Lines starting
//   with ";" are comments; other lines without "=" are kept but mean nothing.
// - Section and key names are compared without regard to case; of duplicates the first
//   one is read and written.
// - A new key goes after the last key line of its section (so before blank lines and
//   comments that close the section), a new section to the end of the file. New lines get
//   the line end the file already uses (CR LF for a new file).
// - Erasing a section removes every section of that name with its whole block: the header
//   and all lines up to the next header (keys, comments, blank lines, unknown lines).
// - Values are written so that they read back exactly (see WertFuerZeile); line breaks in a
//   value become blanks.
// - Lines end in CR LF, LF or CR alone.
// - The text is Windows-1252, or UTF-8 or UTF-16 LE where the file is (see TKodierung); a file
//   is written back in the encoding it came in. A byte order mark before the first line is not
//   part of that line; it is written back in front of the file. A UTF-16 file is kept as UTF-8
//   text and turned back into UTF-16 when it is written.
#include "storage/inidatei.h"

#include "storage/plattform.h"
#include "storage/regional.h"
#include "storage/werte.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The file's encoding, at its boundary only: Dekodiere gives the text the lines are cut from
// (and where in it they begin), Kodiere the bytes to write for a text. The text is the file's
// own bytes, except for UTF-16, which is kept as UTF-8.
constexpr QByteArrayView Bom = "\xEF\xBB\xBF";
constexpr QByteArrayView Bom16 = "\xFF\xFE";

// Unlike QString::fromUtf8 this keeps a byte order mark at the start as a character.
QString AusKodierung(QByteArrayView bytes, QStringDecoder::Encoding kodierung) {
    return QStringDecoder(kodierung, QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

// UTF-16 LE is this machine's own order where the bytes can be taken as a QString's text as they
// are; this saves a copy of a large file at either end.
constexpr bool Utf16IstEigen = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

QByteArray Dekodiere(QByteArray datei, TKodierung& kodierung, qsizetype& anfang) {
    kodierung = ErkenneKodierung(datei);
    anfang = kodierung == TKodierung::Utf8MitBom ? Bom.size() : 0;
    if (kodierung != TKodierung::Utf16MitBom)
        return datei;
    const QByteArrayView utf16 = QByteArrayView(datei).sliced(Bom16.size());
    if constexpr (Utf16IstEigen)
        return QStringView(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size() / 2)
            .toUtf8();
    return AusKodierung(utf16, QStringDecoder::Utf16LE).toUtf8();
}

QByteArray Kodiere(QByteArray text, TKodierung kodierung) {
    switch (kodierung) {
    case TKodierung::Utf8MitBom:
        text.prepend(Bom);
        break;
    case TKodierung::Utf16MitBom: {
        if constexpr (!Utf16IstEigen)
            return Bom16.toByteArray() + QStringEncoder(QStringEncoder::Utf16LE)(
                                             AusKodierung(text, QStringDecoder::Utf8));
        // Never more UTF-16 code units than UTF-8 bytes.
        QByteArray utf16(Bom16.size() + 2 * text.size(), Qt::Uninitialized);
        std::memcpy(utf16.data(), Bom16.data(), static_cast<std::size_t>(Bom16.size()));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QChar* ende =
            utf8.appendToBuffer(reinterpret_cast<QChar*>(utf16.data() + Bom16.size()), text);
        utf16.truncate(reinterpret_cast<const char*>(ende) - utf16.constData());
        return utf16;
    }
    case TKodierung::Windows1252:
    case TKodierung::Utf8:
        break;
    }
    return text;
}

// The text of a name or value in the file's encoding, and the text's bytes for the file.
QString AlsText(QByteArrayView bytes, TKodierung kodierung) {
    return kodierung == TKodierung::Windows1252 ? AusWindows1252(bytes)
                                                : AusKodierung(bytes, QStringDecoder::Utf8);
}

QByteArray AlsBytes(QStringView text, TKodierung kodierung) {
    return kodierung == TKodierung::Windows1252 ? AlsWindows1252(text) : text.toUtf8();
}

enum class TArt : quint8 { Sonstiges, Abschnitt, Schluessel };

// The blanks IstZeilenLeerzeichen names, inline: this runs for every byte of a large file.
bool IstLeer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView Getrimmt(QByteArrayView text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && IstLeer(text[anfang]))
        ++anfang;
    while (ende > anfang && IstLeer(text[ende - 1]))
        --ende;
    return text.sliced(anfang, ende - anfang);
}

// A line without its line end: LF, CR LF or CR.
QByteArrayView OhneEnde(QByteArrayView zeile) {
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return zeile;
}

bool HatEnde(QByteArrayView zeile) {
    return zeile.endsWith('\n') || zeile.endsWith('\r');
}

// What one line means: its kind, the section or key name, the raw value.
struct TZerlegt {
    TArt Art = TArt::Sonstiges;
    QByteArrayView Name;
    QByteArrayView Wert;
};

TZerlegt Zerlege(QByteArrayView zeile) {
    TZerlegt z;
    const QByteArrayView inhalt = Getrimmt(zeile);
    if (inhalt.isEmpty() || inhalt.front() == ';')
        return z;
    if (inhalt.front() == '[') {
        const qsizetype zu = inhalt.indexOf(']');
        if (zu > 0) {
            z.Art = TArt::Abschnitt;
            z.Name = Getrimmt(inhalt.sliced(1, zu - 1));
        }
        return z;
    }
    const qsizetype gleich = inhalt.indexOf('=');
    if (gleich > 0) {
        const QByteArrayView name = Getrimmt(inhalt.first(gleich));
        if (!name.isEmpty()) {
            z.Art = TArt::Schluessel;
            z.Name = name;
            z.Wert = inhalt.sliced(gleich + 1);
        }
    }
    return z;
}

char KleinAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The first character of a header's or key's name, as GleicherName compares it; 0 where it
// cannot be told from one byte (not ASCII).
char ErstesZeichen(QByteArrayView zeile, TArt art) {
    qsizetype i = 0;
    while (i < zeile.size() && IstLeer(zeile[i]))
        ++i;
    if (art == TArt::Abschnitt)
        for (++i; i < zeile.size() && IstLeer(zeile[i]);)
            ++i;
    if (i >= zeile.size() || static_cast<unsigned char>(zeile[i]) >= 0x80)
        return 0;
    return KleinAscii(zeile[i]);
}

char ErstesZeichen(const QString& name) {
    if (name.isEmpty() || name.front().unicode() >= 0x80)
        return 0;
    return KleinAscii(static_cast<char>(name.front().unicode()));
}

bool NurAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool NurAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Names compare without regard to case. Most names are ASCII and are compared byte by byte;
// from the first character beyond ASCII on, the name is read in the file's encoding. A
// Windows-1252 byte is one character, so there names of another length never match.
bool GleicherName(QByteArrayView name, const QString& gesucht, TKodierung kodierung) {
    if (kodierung == TKodierung::Windows1252 && name.size() != gesucht.size())
        return false;
    const qsizetype n = std::min(name.size(), gesucht.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const char16_t g = gesucht[i].unicode();
        if (c >= 0x80 || g >= 0x80)
            return AlsText(name, kodierung).compare(gesucht, Qt::CaseInsensitive) == 0;
        if (KleinAscii(char(c)) != KleinAscii(char(g)))
            return false;
    }
    // The same ASCII so far: only characters beyond ASCII in the rest of the longer one could
    // still make the two equal.
    if (name.size() == gesucht.size())
        return true;
    if (NurAscii(name.sliced(n)) && NurAscii(QStringView(gesucht).sliced(n)))
        return false;
    return AlsText(name, kodierung).compare(gesucht, Qt::CaseInsensitive) == 0;
}

// The line ends of a text: LF (alone or after CR) and CR alone; counted without a branch per
// byte.
struct TZeilenenden {
    qsizetype Lf = 0;
    qsizetype NurCr = 0;
};

TZeilenenden ZaehleZeilenenden(const char* anfang, const char* ende) {
    TZeilenenden zahl;
    if (anfang >= ende)
        return zahl;
    const auto n = ende - anfang;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        zahl.Lf += anfang[i] == '\n';
        zahl.NurCr += (anfang[i] == '\r') & (anfang[i + 1] != '\n');
    }
    zahl.Lf += ende[-1] == '\n';
    zahl.NurCr += ende[-1] == '\r';
    return zahl;
}

// A piece of the text: one header or key line, or a run of lines without meaning, each with
// its line ends. Eight bytes, so that even a file of the shortest key lines ("a=\n") costs less
// than three times its size.
struct TStueck {
    quint32 Anfang = 0;      // in the text, or in the buffer of written lines
    quint32 Laenge : 29 = 0; // with the line end
    quint32 Art : 2 = 0;     // TArt
    quint32 Eigen : 1 = 0;   // a line the program wrote
    TArt Sorte() const { return static_cast<TArt>(Art); }
};
static_assert(sizeof(TStueck) == 8);

// Runs longer than this are cut into several pieces.
constexpr qsizetype MaxLauf = qsizetype(1) << 28;

} // namespace

EIniFehler::EIniFehler(const QString& datei, const QString& grund)
    : std::runtime_error(
          (QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden").arg(datei) +
           (grund.isEmpty() ? QString() : QStringLiteral(": ") + grund))
              .toStdString()),
      DateiName(datei), GrundText(grund) {}

struct TIniZeilen::Daten {
    QByteArray Text; // as read; never changed, so it stays shared with the read buffer
    qsizetype TextAnfang = 0;
    TKodierung Kodierung = TKodierung::Windows1252;
    QByteArray Eigene; // the lines the program wrote, with their line ends
    std::vector<TStueck> Stuecke;
    QByteArray NeuesEnde = "\r\n";
    bool Geaendert = false;
    // The sections looked up so far: case-folded name, index of the first header or -1.
    mutable std::vector<std::pair<QString, qsizetype>> Koepfe;

    QByteArrayView Bytes(const TStueck& stueck) const {
        return QByteArrayView(stueck.Eigen ? Eigene : Text).sliced(stueck.Anfang, stueck.Laenge);
    }
    TZerlegt Zerlegt(std::size_t i) const { return Zerlege(OhneEnde(Bytes(Stuecke[i]))); }
    // Whether piece i is a header or key line of this name; `erstes` is ErstesZeichen(name),
    // which settles most of the others after a byte or two.
    bool Heisst(std::size_t i, const QString& name, char erstes) const {
        const TStueck& stueck = Stuecke[i];
        if (erstes != 0) {
            const char hier = ErstesZeichen(Bytes(stueck), stueck.Sorte());
            if (hier != 0 && hier != erstes)
                return false;
        }
        return GleicherName(Zerlegt(i).Name, name, Kodierung);
    }
    bool IstAbschnitt(std::size_t i) const { return Stuecke[i].Sorte() == TArt::Abschnitt; }
    bool IstSchluessel(std::size_t i) const { return Stuecke[i].Sorte() == TArt::Schluessel; }
    QString Dekodiert(QByteArrayView bytes) const { return AlsText(bytes, Kodierung); }
    QByteArray Kodiert(QStringView text) const { return AlsBytes(text, Kodierung); }

    void Lade(QByteArray datei) {
        Text = Dekodiere(std::move(datei), Kodierung, TextAnfang);
        Eigene.clear();
        Stuecke.clear();
        Koepfe.clear();
        NeuesEnde = "\r\n";
        Geaendert = false;
        bool endeBekannt = false;
        const char* daten = Text.constData();
        const qsizetype groesse = Text.size();
        // At most one piece per line, and room for the lines a save adds: reserved once, so the
        // list never doubles (the part not used is never touched, and so takes no memory).
        const TZeilenenden zeilenenden = ZaehleZeilenenden(daten + TextAnfang, daten + groesse);
        Stuecke.reserve(static_cast<std::size_t>(zeilenenden.Lf + zeilenenden.NurCr + 256));
        // Line by line without a call per line, for files of millions of blank lines: the same
        // kinds as Zerlege(OhneEnde(zeile)).Art. A line's text ends at its first CR or LF; the
        // next LF is looked for once, not once per line, and a CR only where the text has one
        // that ends a line alone.
        const char* const ende = daten + groesse;
        const char* lf = nullptr; // the first LF at or after the line's text, or `ende`
        for (const char* zeile = daten + TextAnfang; zeile < ende;) {
            const char* c = zeile;
            while (c < ende && *c != '\r' && IstLeer(*c))
                ++c;
            if (lf < c) {
                if (c < ende && *c == '\n')
                    lf = c;
                else if (c + 1 < ende && *c == '\r' && c[1] == '\n')
                    lf = c + 1;
                else if (const void* n = std::memchr(c, '\n', static_cast<std::size_t>(ende - c)))
                    lf = static_cast<const char*>(n);
                else
                    lf = ende;
            }
            const char* textEnde = lf;
            if (c < lf && *c == '\r')
                textEnde = c;
            else if (zeilenenden.NurCr == 0)
                textEnde = lf > c && lf < ende && lf[-1] == '\r' ? lf - 1 : lf;
            else if (const void* cr = std::memchr(c, '\r', static_cast<std::size_t>(lf - c)))
                textEnde = static_cast<const char*>(cr);
            TArt art = TArt::Sonstiges;
            if (c < textEnde && *c == '[')
                art = std::memchr(c, ']', static_cast<std::size_t>(textEnde - c)) ? TArt::Abschnitt
                                                                                  : TArt::Sonstiges;
            else if (c < textEnde && *c != ';' && *c != '=' &&
                     std::memchr(c, '=', static_cast<std::size_t>(textEnde - c)))
                art = TArt::Schluessel;
            qsizetype endeLaenge = 0;
            if (textEnde < ende)
                endeLaenge =
                    *textEnde == '\r' && textEnde + 1 < ende && textEnde[1] == '\n' ? 2 : 1;
            if (endeLaenge > 0 && !endeBekannt) {
                NeuesEnde = endeLaenge == 2 ? "\r\n" : *textEnde == '\r' ? "\r" : "\n";
                endeBekannt = true;
            }
            const qsizetype laenge = textEnde + endeLaenge - zeile;
            if (art == TArt::Sonstiges && !Stuecke.empty() &&
                Stuecke.back().Sorte() == TArt::Sonstiges &&
                Stuecke.back().Laenge + laenge <= MaxLauf) {
                Stuecke.back().Laenge += static_cast<quint32>(laenge);
            } else {
                TStueck stueck;
                stueck.Anfang = static_cast<quint32>(zeile - daten);
                stueck.Laenge = static_cast<quint32>(laenge);
                stueck.Art = static_cast<quint32>(art);
                Stuecke.push_back(stueck);
            }
            zeile += laenge;
        }
    }

    QByteArray Inhalt() const {
        qsizetype groesse = 0;
        for (const TStueck& stueck : Stuecke)
            groesse += stueck.Laenge;
        QByteArray text;
        text.reserve(groesse);
        for (const TStueck& stueck : Stuecke)
            text.append(Bytes(stueck));
        return Kodiere(std::move(text), Kodierung);
    }

    // A piece for a line the program writes; `ende` is its line end.
    TStueck NeuesStueck(QByteArrayView zeile, QByteArrayView ende) {
        TStueck stueck;
        stueck.Anfang = static_cast<quint32>(Eigene.size());
        stueck.Laenge = static_cast<quint32>(zeile.size() + ende.size());
        stueck.Art = static_cast<quint32>(Zerlege(zeile).Art);
        stueck.Eigen = 1;
        Eigene.append(zeile).append(ende);
        Geaendert = true;
        return stueck;
    }

    // Index of the header of the first section with this name, or -1.
    qsizetype FindeAbschnitt(const QString& name) const {
        const QString schluessel = name.toCaseFolded();
        for (const auto& [bekannt, kopf] : Koepfe)
            if (bekannt == schluessel)
                return kopf;
        qsizetype kopf = -1;
        const char erstes = ErstesZeichen(name);
        for (std::size_t i = 0; i < Stuecke.size() && kopf < 0; ++i)
            if (IstAbschnitt(i) && Heisst(i, name, erstes))
                kopf = static_cast<qsizetype>(i);
        Koepfe.emplace_back(schluessel, kopf);
        return kopf;
    }

    // One past the last piece of the section whose header is at `kopf`.
    std::size_t AbschnittsEnde(std::size_t kopf) const {
        std::size_t i = kopf + 1;
        while (i < Stuecke.size() && !IstAbschnitt(i))
            ++i;
        return i;
    }

    qsizetype FindeSchluessel(std::size_t kopf, const QString& name) const {
        const std::size_t ende = AbschnittsEnde(kopf);
        const char erstes = ErstesZeichen(name);
        for (std::size_t i = kopf + 1; i < ende; ++i)
            if (IstSchluessel(i) && Heisst(i, name, erstes))
                return static_cast<qsizetype>(i);
        return -1;
    }

    // Inserts a line before piece `vor`; the line before it gets a line end if it has none.
    void FuegeEin(std::size_t vor, QByteArrayView zeile) {
        if (vor == Stuecke.size() && !Stuecke.empty() && !HatEnde(Bytes(Stuecke.back()))) {
            Stuecke.push_back(NeuesStueck({}, NeuesEnde));
            vor = Stuecke.size();
        }
        Stuecke.insert(Stuecke.begin() + static_cast<std::ptrdiff_t>(vor),
                       NeuesStueck(zeile, NeuesEnde));
        for (auto& [name, kopf] : Koepfe)
            if (kopf >= static_cast<qsizetype>(vor))
                ++kopf;
    }

    void Schreibe(const QString& abschnitt, const QString& schluessel, const QString& wert) {
        const QByteArray wertBytes = Kodiert(WertFuerZeile(wert));
        const qsizetype kopf = FindeAbschnitt(abschnitt);
        if (kopf < 0) {
            FuegeEin(Stuecke.size(), '[' + Kodiert(abschnitt) + ']');
            const auto neuerKopf = static_cast<qsizetype>(Stuecke.size() - 1);
            FuegeEin(Stuecke.size(), Kodiert(schluessel) + '=' + wertBytes);
            const QString gefaltet = abschnitt.toCaseFolded();
            for (auto& [name, bekannt] : Koepfe)
                if (name == gefaltet)
                    bekannt = neuerKopf;
            return;
        }
        // The first key of this name, and after the section's last key line (so before blank
        // lines and comments that close the section), or right after its header.
        const auto anfang = static_cast<std::size_t>(kopf);
        const std::size_t ende = AbschnittsEnde(anfang);
        std::size_t nach = anfang;
        const char erstes = ErstesZeichen(schluessel);
        for (std::size_t i = anfang + 1; i < ende; ++i) {
            if (!IstSchluessel(i))
                continue;
            if (!Heisst(i, schluessel, erstes)) {
                nach = i;
                continue;
            }
            const TZerlegt alt = Zerlegt(i);
            if (WertAusZeile(Dekodiert(alt.Wert)) == WertAusZeile(Dekodiert(wertBytes)))
                return; // reads back the same already
            // The key keeps its spelling and line end from the file.
            const QByteArrayView bytes = Bytes(Stuecke[i]);
            const QByteArrayView zeilenEnde = bytes.sliced(OhneEnde(bytes).size());
            Stuecke[i] = NeuesStueck(alt.Name.toByteArray() + '=' + wertBytes, zeilenEnde);
            return;
        }
        FuegeEin(nach + 1, Kodiert(schluessel) + '=' + wertBytes);
    }

    // Every section of this name goes, with its whole block: one pass over the pieces.
    void LoescheAbschnitt(const QString& abschnitt) {
        std::size_t behalten = 0;
        bool imAbschnitt = false;
        const char erstes = ErstesZeichen(abschnitt);
        for (std::size_t i = 0; i < Stuecke.size(); ++i) {
            if (IstAbschnitt(i))
                imAbschnitt = Heisst(i, abschnitt, erstes);
            if (!imAbschnitt)
                Stuecke[behalten++] = Stuecke[i];
        }
        if (behalten == Stuecke.size())
            return;
        Stuecke.resize(behalten);
        Koepfe.clear();
        Geaendert = true;
    }
};

TIniZeilen::TIniZeilen() : D(std::make_unique<Daten>()) {}

TIniZeilen::~TIniZeilen() = default;

void TIniZeilen::Lade(QByteArray datei) {
    D->Lade(std::move(datei));
}

QByteArray TIniZeilen::Inhalt() const {
    return D->Inhalt();
}

bool TIniZeilen::Geaendert() const {
    return D->Geaendert;
}

void TIniZeilen::Gespeichert() {
    D->Geaendert = false;
}

bool TIniZeilen::Lies(const QString& abschnitt, const QString& schluessel, QString& wert) const {
    const qsizetype kopf = D->FindeAbschnitt(abschnitt);
    if (kopf < 0)
        return false;
    const qsizetype zeile = D->FindeSchluessel(static_cast<std::size_t>(kopf), schluessel);
    if (zeile < 0)
        return false;
    wert = WertAusZeile(D->Dekodiert(D->Zerlegt(static_cast<std::size_t>(zeile)).Wert));
    return true;
}

void TIniZeilen::Schreibe(const QString& abschnitt, const QString& schluessel,
                          const QString& wert) {
    D->Schreibe(abschnitt, schluessel, wert);
}

void TIniZeilen::LoescheAbschnitt(const QString& abschnitt) {
    D->LoescheAbschnitt(abschnitt);
}

bool TIniZeilen::HatSchluessel(const QString& abschnitt) const {
    const qsizetype kopf = D->FindeAbschnitt(abschnitt);
    if (kopf < 0)
        return false;
    const auto ende = D->AbschnittsEnde(static_cast<std::size_t>(kopf));
    for (auto i = static_cast<std::size_t>(kopf) + 1; i < ende; ++i)
        if (D->IstSchluessel(i))
            return true;
    return false;
}

QStringList TIniZeilen::Abschnitte() const {
    QStringList abschnitte;
    QSet<QString> gesehen;
    for (std::size_t i = 0; i < D->Stuecke.size(); ++i) {
        if (!D->IstAbschnitt(i))
            continue;
        const QString name = D->Dekodiert(D->Zerlegt(i).Name);
        if (!gesehen.contains(name.toCaseFolded())) {
            gesehen.insert(name.toCaseFolded());
            abschnitte.append(name);
        }
    }
    return abschnitte;
}

QStringList TIniZeilen::Schluessel(const QString& abschnitt) const {
    QStringList schluessel;
    const qsizetype kopf = D->FindeAbschnitt(abschnitt);
    if (kopf < 0)
        return schluessel;
    const auto ende = D->AbschnittsEnde(static_cast<std::size_t>(kopf));
    QSet<QString> gesehen;
    for (auto i = static_cast<std::size_t>(kopf) + 1; i < ende; ++i) {
        if (!D->IstSchluessel(i))
            continue;
        const QString name = D->Dekodiert(D->Zerlegt(i).Name);
        if (!gesehen.contains(name.toCaseFolded())) {
            gesehen.insert(name.toCaseFolded());
            schluessel.append(name);
        }
    }
    return schluessel;
}

TIniDatei::TIniDatei(const std::filesystem::path& pfad, TModus modus) : Pfad(pfad) {
    if (pfad.empty())
        return;
    auto zugriff = std::make_unique<Plattform::TZugriff>(pfad);
    // A reader whose lock does not come reads all the same: at worst it sees a save half done.
    if (modus == TModus::Aendern && !zugriff->SperrFehler().isEmpty())
        Fehler(zugriff->SperrFehler());
    QByteArray bytes;
    // Something there that could not be read must not be overwritten with what little we know.
    LesenFehlgeschlagen = zugriff->Lies(bytes) == Plattform::TLesen::Abgelehnt;
    Zeilen.Lade(std::move(bytes));
    if (modus == TModus::Aendern)
        Zugriff = std::move(zugriff);
}

TIniDatei::~TIniDatei() = default;

void TIniDatei::Fehler(const QString& grund) const {
    std::error_code kaputt;
    throw EIniFehler(Plattform::AlsText(std::filesystem::absolute(Pfad, kaputt)), grund);
}

QString TIniDatei::ReadString(const QString& section, const QString& key,
                              const QString& def) const {
    QString wert;
    if (!Zeilen.Lies(section, key, wert))
        return def;
    wert.truncate(MaxTextLaenge);
    return wert;
}

qint32 TIniDatei::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    return TextAlsGanzzahl(ReadString(section, key, QString()), def);
}

bool TIniDatei::ReadBool(const QString& section, const QString& key, bool def) const {
    return TextAlsWahrheitswert(ReadString(section, key, QString()), def);
}

double TIniDatei::ReadDateTime(const QString& section, const QString& key, double def,
                               const TRegionaleEinstellungen& regional) const {
    double datum = 0;
    if (regional.LiesDatumZeit(ReadString(section, key, QString()), datum))
        return datum;
    return def;
}

bool TIniDatei::SectionExists(const QString& section) const {
    return Zeilen.HatSchluessel(section);
}

void TIniDatei::WriteString(const QString& section, const QString& key, const QString& value) {
    Zeilen.Schreibe(section, key, value);
}

void TIniDatei::WriteInteger(const QString& section, const QString& key, qint32 value) {
    Zeilen.Schreibe(section, key, GanzzahlAlsText(value));
}

void TIniDatei::WriteBool(const QString& section, const QString& key, bool value) {
    Zeilen.Schreibe(section, key, WahrheitswertAlsText(value));
}

void TIniDatei::WriteDateTime(const QString& section, const QString& key, double value,
                              const TRegionaleEinstellungen& regional) {
    Zeilen.Schreibe(section, key, regional.DatumZeitText(value));
}

void TIniDatei::EraseSection(const QString& section) {
    Zeilen.LoescheAbschnitt(section);
}

void TIniDatei::UpdateFile() {
    if (!Zeilen.Geaendert())
        return;
    if (Pfad.empty())
        Fehler(QStringLiteral("kein Dateiname"));
    if (LesenFehlgeschlagen)
        Fehler(QStringLiteral("sie konnte nicht gelesen werden"));
    // Without a lock held since the read, the write takes it for itself.
    std::unique_ptr<Plattform::TZugriff> eigener;
    Plattform::TZugriff* zugriff = Zugriff.get();
    if (!zugriff) {
        eigener = std::make_unique<Plattform::TZugriff>(Pfad);
        zugriff = eigener.get();
    }
    const QByteArray inhalt = Zeilen.Inhalt();
    const QString fehler = zugriff->Schreibe(inhalt);
    if (!fehler.isEmpty())
        Fehler(fehler);
    Zeilen.Gespeichert();
}
