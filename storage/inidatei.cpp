// storage/inidatei.cpp – the INI file as a list of lines: look-ups, in-place changes, atomic save.
//
// The file is kept as its original bytes cut into lines; a line the program does not change
// is written back byte for byte, with its own line end. Windows private-profile rules:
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
//   lines and turned back into UTF-16 when it is written.
#include "storage/inidatei.h"

#include "storage/plattform.h"
#include "storage/regional.h"
#include "storage/werte.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace {

constexpr QByteArrayView Bom = "\xEF\xBB\xBF";
constexpr QByteArrayView Bom16 = "\xFF\xFE";

enum class TArt : quint8 { Sonstiges, Abschnitt, Schluessel };
enum class TEnde : quint8 { Keins, LF, CRLF, CR };

QByteArrayView EndeBytes(TEnde ende) {
    switch (ende) {
    case TEnde::LF:
        return "\n";
    case TEnde::CRLF:
        return "\r\n";
    case TEnde::CR:
        return "\r";
    case TEnde::Keins:
        break;
    }
    return {};
}

// Unlike QString::fromUtf8 this keeps a byte order mark at the start as a character.
QString AusKodierung(QByteArrayView bytes, QStringDecoder::Encoding kodierung) {
    return QStringDecoder(kodierung, QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

bool IstLeer(char c) {
    return IstZeilenLeerzeichen(static_cast<unsigned char>(c));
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

} // namespace

EIniFehler::EIniFehler(const QString& datei, const QString& grund)
    : std::runtime_error(
          (QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden").arg(datei) +
           (grund.isEmpty() ? QString() : QStringLiteral(": ") + grund))
              .toStdString()),
      DateiName(datei) {}

struct TIniDatei::Daten {
    struct TZeile {
        qsizetype Anfang = 0; // in Roh, or in Neue[Eigen]
        qsizetype Laenge = 0;
        qint32 Eigen = -1; // index into Neue for a line the program wrote
        TArt Art = TArt::Sonstiges;
        TEnde Ende = TEnde::Keins;
    };

    std::filesystem::path Pfad;
    QByteArray Roh;
    TKodierung Kodierung = TKodierung::Windows1252;
    std::vector<QByteArray> Neue;
    std::vector<TZeile> Zeilen;
    TEnde NeuesEnde = TEnde::CRLF;
    bool Geaendert = false;
    bool LesenFehlgeschlagen = false;

    QByteArrayView Text(const TZeile& zeile) const {
        const QByteArray& quelle =
            zeile.Eigen < 0 ? Roh : Neue[static_cast<std::size_t>(zeile.Eigen)];
        return QByteArrayView(quelle).sliced(zeile.Anfang, zeile.Laenge);
    }
    TZerlegt Zerlegt(std::size_t i) const { return Zerlege(Text(Zeilen[i])); }

    // The text of the lines, and text for them, in the file's encoding.
    QString Dekodiert(QByteArrayView bytes) const {
        return Kodierung == TKodierung::Windows1252 ? AusWindows1252(bytes)
                                                    : AusKodierung(bytes, QStringDecoder::Utf8);
    }
    QByteArray Kodiert(QStringView text) const {
        return Kodierung == TKodierung::Windows1252 ? AlsWindows1252(text) : text.toUtf8();
    }
    bool GleicherName(QByteArrayView name, const QString& gesucht) const {
        return Dekodiert(name).compare(gesucht, Qt::CaseInsensitive) == 0;
    }

    void Lade(QByteArray bytes) {
        Roh = std::move(bytes);
        Neue.clear();
        Zeilen.clear();
        NeuesEnde = TEnde::CRLF;
        bool endeBekannt = false;
        Kodierung = ErkenneKodierung(Roh);
        if (Kodierung == TKodierung::Utf16MitBom)
            Roh = AusKodierung(QByteArrayView(Roh).sliced(Bom16.size()), QStringDecoder::Utf16LE)
                      .toUtf8();
        qsizetype anfang = Kodierung == TKodierung::Utf8MitBom ? Bom.size() : 0;
        while (anfang < Roh.size()) {
            TZeile zeile;
            zeile.Anfang = anfang;
            qsizetype ende = anfang;
            while (ende < Roh.size() && Roh[ende] != '\n' && Roh[ende] != '\r')
                ++ende;
            zeile.Laenge = ende - anfang;
            qsizetype naechste = Roh.size();
            if (ende < Roh.size()) {
                const bool crlf =
                    Roh[ende] == '\r' && ende + 1 < Roh.size() && Roh[ende + 1] == '\n';
                zeile.Ende = crlf ? TEnde::CRLF : Roh[ende] == '\r' ? TEnde::CR : TEnde::LF;
                naechste = ende + (crlf ? 2 : 1);
                if (!endeBekannt) {
                    NeuesEnde = zeile.Ende;
                    endeBekannt = true;
                }
            }
            zeile.Art = Zerlege(Text(zeile)).Art;
            Zeilen.push_back(zeile);
            anfang = naechste;
        }
    }

    QByteArray Inhalt() const {
        QByteArray ergebnis;
        qsizetype groesse = Bom.size();
        for (const TZeile& zeile : Zeilen)
            groesse += zeile.Laenge + 2;
        ergebnis.reserve(groesse);
        if (Kodierung == TKodierung::Utf8MitBom)
            ergebnis.append(Bom);
        for (const TZeile& zeile : Zeilen) {
            ergebnis.append(Text(zeile));
            ergebnis.append(EndeBytes(zeile.Ende));
        }
        if (Kodierung == TKodierung::Utf16MitBom)
            return Bom16.toByteArray() + QStringEncoder(QStringEncoder::Utf16LE)(
                                             AusKodierung(ergebnis, QStringDecoder::Utf8));
        return ergebnis;
    }

    TZeile NeueZeile(const QByteArray& text, TEnde ende) {
        Neue.push_back(text);
        TZeile zeile;
        zeile.Eigen = static_cast<qint32>(Neue.size() - 1);
        zeile.Laenge = text.size();
        zeile.Art = Zerlege(text).Art;
        zeile.Ende = ende;
        return zeile;
    }

    // Index of the header of the first section with this name, or -1.
    qsizetype FindeAbschnitt(const QString& name, std::size_t ab = 0) const {
        for (std::size_t i = ab; i < Zeilen.size(); ++i)
            if (Zeilen[i].Art == TArt::Abschnitt && GleicherName(Zerlegt(i).Name, name))
                return static_cast<qsizetype>(i);
        return -1;
    }

    // One past the last line of the section whose header is at `kopf`.
    std::size_t AbschnittsEnde(std::size_t kopf) const {
        std::size_t i = kopf + 1;
        while (i < Zeilen.size() && Zeilen[i].Art != TArt::Abschnitt)
            ++i;
        return i;
    }

    qsizetype FindeSchluessel(std::size_t kopf, const QString& name) const {
        const std::size_t ende = AbschnittsEnde(kopf);
        for (std::size_t i = kopf + 1; i < ende; ++i)
            if (Zeilen[i].Art == TArt::Schluessel && GleicherName(Zerlegt(i).Name, name))
                return static_cast<qsizetype>(i);
        return -1;
    }

    // The unlimited value of a key, or false when there is no such key.
    bool Lies(const QString& abschnitt, const QString& schluessel, QString& wert) const {
        const qsizetype kopf = FindeAbschnitt(abschnitt);
        if (kopf < 0)
            return false;
        const qsizetype zeile = FindeSchluessel(static_cast<std::size_t>(kopf), schluessel);
        if (zeile < 0)
            return false;
        wert = WertAusZeile(Dekodiert(Zerlegt(static_cast<std::size_t>(zeile)).Wert));
        return true;
    }

    // The last line gets a line end before anything is appended after it.
    void SchliesseLetzteZeile() {
        if (!Zeilen.empty() && Zeilen.back().Ende == TEnde::Keins)
            Zeilen.back().Ende = NeuesEnde;
    }

    void Schreibe(const QString& abschnitt, const QString& schluessel, const QString& wert) {
        const QByteArray wertBytes = Kodiert(WertFuerZeile(wert));
        const qsizetype kopf = FindeAbschnitt(abschnitt);
        if (kopf < 0) {
            SchliesseLetzteZeile();
            Zeilen.push_back(NeueZeile('[' + Kodiert(abschnitt) + ']', NeuesEnde));
            Zeilen.push_back(NeueZeile(Kodiert(schluessel) + '=' + wertBytes, NeuesEnde));
            Geaendert = true;
            return;
        }
        const qsizetype vorhanden = FindeSchluessel(static_cast<std::size_t>(kopf), schluessel);
        if (vorhanden >= 0) {
            const auto i = static_cast<std::size_t>(vorhanden);
            const TZerlegt alt = Zerlegt(i);
            if (WertAusZeile(Dekodiert(alt.Wert)) == WertAusZeile(Dekodiert(wertBytes)))
                return; // reads back the same already
            // The key keeps its spelling from the file.
            const QByteArray text = alt.Name.toByteArray() + '=' + wertBytes;
            const TEnde ende = Zeilen[i].Ende;
            Zeilen[i] = NeueZeile(text, ende);
            Geaendert = true;
            return;
        }
        // After the section's last key line, or right after its header.
        const auto ende = AbschnittsEnde(static_cast<std::size_t>(kopf));
        std::size_t nach = static_cast<std::size_t>(kopf);
        for (std::size_t i = nach + 1; i < ende; ++i)
            if (Zeilen[i].Art == TArt::Schluessel)
                nach = i;
        if (nach + 1 == Zeilen.size())
            SchliesseLetzteZeile();
        const TZeile zeile = NeueZeile(Kodiert(schluessel) + '=' + wertBytes, NeuesEnde);
        Zeilen.insert(Zeilen.begin() + static_cast<std::ptrdiff_t>(nach + 1), zeile);
        Geaendert = true;
    }

    void LoescheAbschnitt(const QString& abschnitt) {
        for (qsizetype kopf = FindeAbschnitt(abschnitt); kopf >= 0;
             kopf = FindeAbschnitt(abschnitt, static_cast<std::size_t>(kopf))) {
            const auto anfang = static_cast<std::size_t>(kopf);
            const auto ende = AbschnittsEnde(anfang);
            Zeilen.erase(Zeilen.begin() + static_cast<std::ptrdiff_t>(anfang),
                         Zeilen.begin() + static_cast<std::ptrdiff_t>(ende));
            Geaendert = true;
        }
    }
};

TIniDatei::TIniDatei(const std::filesystem::path& pfad) : D(std::make_unique<Daten>()) {
    D->Pfad = pfad;
    QByteArray bytes;
    // Something there that could not be read must not be overwritten with what little we know.
    if (!pfad.empty())
        D->LesenFehlgeschlagen = Plattform::LiesDatei(pfad, bytes) == Plattform::TLesen::Abgelehnt;
    D->Lade(std::move(bytes));
}

TIniDatei::~TIniDatei() = default;

void TIniDatei::LadeInhalt(const QByteArray& bytes) {
    D->Lade(bytes);
    D->Geaendert = false;
}

QByteArray TIniDatei::Inhalt() const {
    return D->Inhalt();
}

bool TIniDatei::Geaendert() const {
    return D->Geaendert;
}

QString TIniDatei::ReadString(const QString& section, const QString& key,
                              const QString& def) const {
    QString wert;
    if (!D->Lies(section, key, wert))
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

QStringList TIniDatei::ReadSection(const QString& section) const {
    QStringList schluessel;
    const qsizetype kopf = D->FindeAbschnitt(section);
    if (kopf < 0)
        return schluessel;
    const auto ende = D->AbschnittsEnde(static_cast<std::size_t>(kopf));
    QSet<QString> gesehen;
    for (auto i = static_cast<std::size_t>(kopf) + 1; i < ende; ++i) {
        if (D->Zeilen[i].Art != TArt::Schluessel)
            continue;
        const QString name = D->Dekodiert(D->Zerlegt(i).Name);
        if (!gesehen.contains(name.toCaseFolded())) {
            gesehen.insert(name.toCaseFolded());
            schluessel.append(name);
        }
    }
    return schluessel;
}

QStringList TIniDatei::ReadSections() const {
    QStringList abschnitte;
    QSet<QString> gesehen;
    for (std::size_t i = 0; i < D->Zeilen.size(); ++i) {
        if (D->Zeilen[i].Art != TArt::Abschnitt)
            continue;
        const QString name = D->Dekodiert(D->Zerlegt(i).Name);
        if (!gesehen.contains(name.toCaseFolded())) {
            gesehen.insert(name.toCaseFolded());
            abschnitte.append(name);
        }
    }
    return abschnitte;
}

bool TIniDatei::SectionExists(const QString& section) const {
    const qsizetype kopf = D->FindeAbschnitt(section);
    if (kopf < 0)
        return false;
    const auto ende = D->AbschnittsEnde(static_cast<std::size_t>(kopf));
    for (auto i = static_cast<std::size_t>(kopf) + 1; i < ende; ++i)
        if (D->Zeilen[i].Art == TArt::Schluessel)
            return true;
    return false;
}

void TIniDatei::WriteString(const QString& section, const QString& key, const QString& value) {
    D->Schreibe(section, key, value);
}

void TIniDatei::WriteInteger(const QString& section, const QString& key, qint32 value) {
    D->Schreibe(section, key, GanzzahlAlsText(value));
}

void TIniDatei::WriteBool(const QString& section, const QString& key, bool value) {
    D->Schreibe(section, key, WahrheitswertAlsText(value));
}

void TIniDatei::WriteDateTime(const QString& section, const QString& key, double value,
                              const TRegionaleEinstellungen& regional) {
    D->Schreibe(section, key, regional.DatumZeitText(value));
}

void TIniDatei::EraseSection(const QString& section) {
    D->LoescheAbschnitt(section);
}

void TIniDatei::UpdateFile() {
    if (!D->Geaendert)
        return;
    std::error_code kaputt;
    const QString pfad = Plattform::AlsText(std::filesystem::absolute(D->Pfad, kaputt));
    if (D->Pfad.empty())
        throw EIniFehler(pfad, QStringLiteral("kein Dateiname"));
    if (D->LesenFehlgeschlagen)
        throw EIniFehler(pfad, QStringLiteral("sie konnte nicht gelesen werden"));
    const QByteArray inhalt = D->Inhalt();
    const QString fehler = Plattform::SpeichereDatei(D->Pfad, inhalt);
    if (!fehler.isEmpty())
        throw EIniFehler(pfad, fehler);
    D->Lade(inhalt);
    D->Geaendert = false;
}
