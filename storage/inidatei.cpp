// storage/inidatei.cpp – the INI file as a vector of lines: look-ups, changes, saving.
//
// Each line is parsed once and keeps its own line end. Windows private-profile rules:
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
//   the line end of the file's first line (CR LF for a new file).
// - Erasing a section removes every section of that name with its whole block: the header
//   and all lines up to the next header (keys, comments, blank lines, unknown lines).
// - Lines end in CR LF, LF or CR alone. A section name, a key or a value ends at a NUL byte, as
//   in the Windows functions' C strings ("board=4\0junk" is 4); "=" and "]" count on the whole
//   line, and the line keeps its bytes.
#include "storage/inidatei.h"

#include "storage/plattform.h"
#include "storage/werte.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <new>
#include <vector>

namespace {

enum class TArt : quint8 { Sonstiges, Abschnitt, Schluessel };
enum class TEnde : quint8 { Keins, CrLf, Lf, Cr };

QLatin1StringView EndeText(TEnde ende) {
    switch (ende) {
    case TEnde::CrLf:
        return QLatin1StringView("\r\n");
    case TEnde::Lf:
        return QLatin1StringView("\n");
    case TEnde::Cr:
        return QLatin1StringView("\r");
    case TEnde::Keins:
        break;
    }
    return {};
}

// One line: its text without the line end, the line end, and what it means. Name and value are
// places in the text, so that a file of a million short lines stays small in memory.
struct TZeile {
    QString Text;
    qint32 NameAnfang = 0; // of the section or key, trimmed
    qint32 NameLaenge = 0;
    qint32 WertAnfang = 0; // after "=", untrimmed, to the end of the text
    TEnde Ende = TEnde::Keins;
    TArt Art = TArt::Sonstiges;

    QStringView Name() const { return QStringView(Text).sliced(NameAnfang, NameLaenge); }
    QStringView RohWert() const { return QStringView(Text).sliced(WertAnfang); }
};

TZeile Zerlege(QString text, TEnde ende) {
    TZeile z;
    z.Text = std::move(text);
    z.Ende = ende;
    const QStringView inhalt = Getrimmt(z.Text);
    if (inhalt.isEmpty())
        return z;
    const auto stelle = [&z](QStringView teil) { return qint32(teil.data() - z.Text.constData()); };
    if (inhalt.startsWith(u'[')) {
        const qsizetype zu = inhalt.indexOf(u']');
        if (zu > 0) {
            z.Art = TArt::Abschnitt;
            const QStringView name = Getrimmt(BisNull(inhalt.sliced(1, zu - 1)));
            z.NameAnfang = name.isEmpty() ? 0 : stelle(name);
            z.NameLaenge = qint32(name.size());
        }
    } else if (!inhalt.startsWith(u';')) {
        const qsizetype gleich = inhalt.indexOf(u'=');
        const QStringView name =
            gleich > 0 ? Getrimmt(BisNull(inhalt.first(gleich))) : QStringView();
        if (!name.isEmpty()) {
            z.Art = TArt::Schluessel;
            z.NameAnfang = stelle(name);
            z.NameLaenge = qint32(name.size());
            z.WertAnfang = stelle(inhalt) + qint32(gleich) + 1;
        }
    }
    return z;
}

bool Gleich(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

EIniFehler::EIniFehler(const QString& datei, const QString& grund)
    : std::runtime_error(
          (QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden").arg(datei) +
           (grund.isEmpty() ? QString() : QStringLiteral(": ") + grund))
              .toStdString()),
      DateiName(datei), GrundText(grund) {}

EIniFehler ZuWenigSpeicher(const std::filesystem::path& datei) {
    std::error_code kaputt;
    return EIniFehler(Plattform::AlsText(std::filesystem::absolute(datei, kaputt)),
                      QStringLiteral("der Arbeitsspeicher reicht dafür nicht aus"));
}

struct TIniDatei::Daten {
    std::vector<TZeile> Zeilen;
    TKodierung Kodierung;
    TEnde NeuesEnde = TEnde::CrLf;
    bool Geaendert = false;

    // Index of the header of the first section with this name, or -1; one past its last line.
    qsizetype Kopf(const QString& name) const {
        for (std::size_t i = 0; i < Zeilen.size(); ++i)
            if (Zeilen[i].Art == TArt::Abschnitt && Gleich(Zeilen[i].Name(), name))
                return static_cast<qsizetype>(i);
        return -1;
    }
    std::size_t Ende(qsizetype kopf) const {
        auto i = static_cast<std::size_t>(kopf) + 1;
        while (i < Zeilen.size() && Zeilen[i].Art != TArt::Abschnitt)
            ++i;
        return i;
    }
    // The first key line of this name in the section at `kopf`, or -1.
    qsizetype Schluessel(qsizetype kopf, const QString& name) const {
        for (auto i = static_cast<std::size_t>(kopf) + 1, ende = Ende(kopf); i < ende; ++i)
            if (Zeilen[i].Art == TArt::Schluessel && Gleich(Zeilen[i].Name(), name))
                return static_cast<qsizetype>(i);
        return -1;
    }
    // The value as the file would hold it: characters the encoding lacks become "?".
    QString Gespeichert(const QString& wert) const {
        // A file of unclear encoding is never written: its lines stay as they are read.
        return !Kodierung.Sicher ? wert : DekodiereDatei(KodiereDatei(wert, Kodierung), Kodierung);
    }
    void FuegeEin(std::size_t vor, const QString& text) {
        if (vor == Zeilen.size() && !Zeilen.empty() && Zeilen.back().Ende == TEnde::Keins)
            Zeilen.back().Ende = NeuesEnde;
        Zeilen.insert(Zeilen.begin() + static_cast<std::ptrdiff_t>(vor),
                      Zerlege(Gespeichert(text), NeuesEnde));
        Geaendert = true;
    }
};

void TIniDatei::Lade(QByteArray datei) {
    *D = Daten();
    D->Kodierung = ErkenneKodierung(datei);
    QString text = DekodiereDatei(datei, D->Kodierung);
    datei = QByteArray();
    // As many lines as line ends, and one after the last, with room for the lines a save adds
    // (at most three sections and the program's keys): reserved at once, never doubled.
    qsizetype zeilen = 1 + 64;
    for (qsizetype i = 0; i < text.size(); ++i)
        zeilen += text[i] == u'\n' ||
                  (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'));
    D->Zeilen.reserve(static_cast<std::size_t>(zeilen));
    bool endeBekannt = false;
    for (qsizetype anfang = 0; anfang < text.size();) {
        qsizetype ende = anfang;
        while (ende < text.size() && text[ende] != u'\r' && text[ende] != u'\n')
            ++ende;
        const QStringView rest = QStringView(text).sliced(ende);
        const TEnde zeilenEnde = rest.startsWith(u"\r\n") ? TEnde::CrLf
                                 : rest.startsWith(u'\r') ? TEnde::Cr
                                 : rest.startsWith(u'\n') ? TEnde::Lf
                                                          : TEnde::Keins;
        const qsizetype endeLaenge = EndeText(zeilenEnde).size();
        if (!endeBekannt && endeLaenge > 0) {
            D->NeuesEnde = zeilenEnde;
            endeBekannt = true;
        }
        D->Zeilen.push_back(Zerlege(text.sliced(anfang, ende - anfang), zeilenEnde));
        anfang = ende + endeLaenge;
    }
}

QByteArray TIniDatei::Inhalt() const {
    qsizetype laenge = 0;
    for (const TZeile& zeile : D->Zeilen)
        laenge += zeile.Text.size() + EndeText(zeile.Ende).size();
    QString text;
    text.reserve(laenge);
    for (const TZeile& zeile : D->Zeilen)
        text.append(zeile.Text).append(EndeText(zeile.Ende));
    return KodiereDatei(text, D->Kodierung);
}

bool TIniDatei::Geaendert() const {
    return D->Geaendert;
}

void TIniDatei::WriteString(const QString& abschnitt, const QString& schluessel,
                            const QString& wert) {
    const QString neu = WertFuerZeile(wert);
    const qsizetype kopf = D->Kopf(abschnitt);
    if (kopf < 0) {
        D->FuegeEin(D->Zeilen.size(), u'[' + abschnitt + u']');
        D->FuegeEin(D->Zeilen.size(), schluessel + u'=' + neu);
        return;
    }
    const qsizetype zeile = D->Schluessel(kopf, schluessel);
    if (zeile >= 0) {
        TZeile& alt = D->Zeilen[static_cast<std::size_t>(zeile)];
        if (WertAusZeile(alt.RohWert()) == WertAusZeile(D->Gespeichert(neu)))
            return; // reads back the same already
        // The key keeps its spelling and line end from the file.
        alt = Zerlege(D->Gespeichert(alt.Name().toString() + u'=' + neu), alt.Ende);
        D->Geaendert = true;
        return;
    }
    // After the section's last key line, or right after its header.
    std::size_t nach = static_cast<std::size_t>(kopf);
    for (std::size_t i = nach + 1, ende = D->Ende(kopf); i < ende; ++i)
        if (D->Zeilen[i].Art == TArt::Schluessel)
            nach = i;
    D->FuegeEin(nach + 1, schluessel + u'=' + neu);
}

void TIniDatei::DeleteKey(const QString& abschnitt, const QString& schluessel) {
    // Every line of the key in the section read, so that no later duplicate comes forward; in
    // one pass, however many copies there are.
    const qsizetype kopf = D->Kopf(abschnitt);
    if (kopf < 0)
        return;
    const auto von = D->Zeilen.begin() + kopf + 1;
    const auto bis = D->Zeilen.begin() + static_cast<std::ptrdiff_t>(D->Ende(kopf));
    const auto rest = std::remove_if(von, bis, [&schluessel](const TZeile& zeile) {
        return zeile.Art == TArt::Schluessel && Gleich(zeile.Name(), schluessel);
    });
    if (rest != bis) {
        D->Zeilen.erase(rest, bis);
        D->Geaendert = true;
    }
}

void TIniDatei::EraseSection(const QString& abschnitt) {
    bool darin = false;
    const auto vorher = D->Zeilen.size();
    std::erase_if(D->Zeilen, [&](const TZeile& zeile) {
        if (zeile.Art == TArt::Abschnitt)
            darin = Gleich(zeile.Name(), abschnitt);
        return darin;
    });
    D->Geaendert = D->Geaendert || D->Zeilen.size() != vorher;
}

namespace {

// The names in file order, the first spelling of each.
QStringList Namen(const std::vector<TZeile>& zeilen, std::size_t von, std::size_t bis, TArt art) {
    QStringList namen;
    QSet<QString> gesehen;
    for (std::size_t i = von; i < bis; ++i)
        if (zeilen[i].Art == art && !gesehen.contains(zeilen[i].Name().toString().toCaseFolded())) {
            gesehen.insert(zeilen[i].Name().toString().toCaseFolded());
            namen.append(zeilen[i].Name().toString());
        }
    return namen;
}

} // namespace

QStringList TIniDatei::Abschnitte() const {
    return Namen(D->Zeilen, 0, D->Zeilen.size(), TArt::Abschnitt);
}

QStringList TIniDatei::Schluessel(const QString& abschnitt) const {
    const qsizetype kopf = D->Kopf(abschnitt);
    if (kopf < 0)
        return {};
    return Namen(D->Zeilen, static_cast<std::size_t>(kopf) + 1, D->Ende(kopf), TArt::Schluessel);
}

TIniDatei::TIniDatei(const std::filesystem::path& pfad, TModus modus)
    : D(std::make_unique<Daten>()), Pfad(pfad) {
    auto zugriff = std::make_unique<Plattform::TZugriff>(pfad, modus == TModus::Aendern);
    // A reader whose lock does not come reads all the same: at worst it sees a save half done.
    if (modus == TModus::Aendern && !zugriff->SperrFehler().isEmpty())
        Fehler(zugriff->SperrFehler());
    QByteArray bytes;
    // Something there that could not be read must not be overwritten with what little we know.
    if (zugriff->Lies(bytes, LeseFehler) != Plattform::TLesen::Abgelehnt)
        LeseFehler.clear();
    Lade(std::move(bytes));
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
    return ReadValue(section, key).value_or(def).left(MaxTextLaenge);
}

std::optional<QString> TIniDatei::ReadValue(const QString& section, const QString& key) const {
    const qsizetype kopf = D->Kopf(section);
    const qsizetype zeile = kopf < 0 ? -1 : D->Schluessel(kopf, key);
    if (zeile < 0)
        return std::nullopt;
    return WertAusZeile(D->Zeilen[static_cast<std::size_t>(zeile)].RohWert());
}

qint32 TIniDatei::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    return TextAlsGanzzahl(ReadString(section, key, QString()), def);
}

bool TIniDatei::ReadBool(const QString& section, const QString& key, bool def) const {
    return TextAlsWahrheitswert(ReadString(section, key, QString()), def);
}

bool TIniDatei::SectionExists(const QString& section) const {
    return !Schluessel(section).isEmpty();
}

void TIniDatei::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, GanzzahlAlsText(value));
}

void TIniDatei::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, WahrheitswertAlsText(value));
}

void TIniDatei::UpdateFile() {
    if (!D->Geaendert)
        return;
    if (!Zugriff)
        Fehler(QStringLiteral("sie ist nur zum Lesen geöffnet"));
    if (!LeseFehler.isEmpty())
        Fehler(LeseFehler);
    if (!D->Kodierung.Sicher)
        Fehler(QStringLiteral("ihre Kodierung ist nicht sicher zu erkennen, sie bleibt darum, "
                              "wie sie ist"));
    const QByteArray inhalt = Inhalt();
    // Such as an 8-bit file whose first line now has the shape of UTF-16: the next run could
    // not tell the encoding and would never save again.
    if (!ErkenneKodierung(inhalt).Sicher)
        Fehler(QStringLiteral("ihre Kodierung wäre danach nicht mehr sicher zu erkennen"));
    if (inhalt.size() > Plattform::MaxDateiGroesse)
        Fehler(QStringLiteral("sie würde mit %1 Bytes größer als %2 Bytes (1 MiB), die das "
                              "Programm höchstens liest")
                   .arg(QLocale().toString(inhalt.size()),
                        QLocale().toString(Plattform::MaxDateiGroesse)));
    const QString fehler = Zugriff->Schreibe(inhalt, KodiereDatei(u" ", {D->Kodierung.Art}));
    if (!fehler.isEmpty())
        Fehler(fehler);
    D->Geaendert = false;
}
