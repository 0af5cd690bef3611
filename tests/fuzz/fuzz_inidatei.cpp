// tests/fuzz/fuzz_inidatei.cpp – libFuzzer target: arbitrary bytes as a settings file, and as
// values.
//
// Besides crashes and sanitizer reports it checks what must always hold: unchanged contents
// are written back byte for byte, a written value reads back in its stored form (also after
// a round trip through the bytes), other sections stay as they were, an erased section is
// gone, and a date-time read from text reads the same after being written again.
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "storage/werte.h"
#include "tests/inipruefung.h"
#include "tests/testhilfe.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

#define PRUEFE(bedingung)                                                                          \
    do {                                                                                           \
        if (!(bedingung)) {                                                                        \
            std::fprintf(stderr, "Verletzt: %s (Zeile %d)\n", #bedingung, __LINE__);               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

constexpr qsizetype MaxAbschnitte = 8;
constexpr qsizetype MaxSchluessel = 16;

const std::vector<TRegionaleEinstellungen>& Regionale() {
    static const std::vector<TRegionaleEinstellungen> regionale = [] {
        std::vector<TRegionaleEinstellungen> r;
        for (const char* name : {"de_DE", "en_US", "en_GB", "C"})
            r.emplace_back(QLocale(QString::fromLatin1(name)));
        r.emplace_back(QLocale(QStringLiteral("de_DE")));
        r.back().SetzeLangeZeit(r.back().KurzeZeit());
        return r;
    }();
    return regionale;
}

// Every value of the first sections, as (section, key) -> value.
std::map<std::pair<QString, QString>, QString> AlleWerte(const TIniDatei& ini) {
    std::map<std::pair<QString, QString>, QString> werte;
    for (const QString& abschnitt : TIniPruefung::ReadSections(ini).mid(0, MaxAbschnitte))
        for (const QString& schluessel :
             TIniPruefung::ReadSection(ini, abschnitt).mid(0, MaxSchluessel))
            werte[{abschnitt.toCaseFolded(), schluessel.toCaseFolded()}] =
                ini.ReadString(abschnitt, schluessel, QStringLiteral("<fehlt>"));
    return werte;
}

void PruefeDatumZeit(const QString& text) {
    for (const TRegionaleEinstellungen& regional : Regionale()) {
        double datum = 0;
        if (!regional.LiesDatumZeit(text, datum))
            continue;
        const QString wieder = regional.DatumZeitText(datum);
        double nochmal = 0;
        PRUEFE(regional.LiesDatumZeit(wieder, nochmal));
        // Written, the time keeps what the long time format shows: seconds or only minutes.
        const QDateTime gelesen = AusTagZahl(datum);
        const QTime t = gelesen.time();
        const bool sekunden = regional.LangeZeit().contains(u's');
        PRUEFE(nochmal ==
               AlsTagZahl(gelesen.date(), QTime(t.hour(), t.minute(), sekunden ? t.second() : 0)));
    }
}

void PruefeWerte(const QString& wert) {
    const qint32 zahl = TextAlsGanzzahl(wert, 12345);
    if (zahl != 12345)
        PRUEFE(TextAlsGanzzahl(GanzzahlAlsText(zahl), 0) == zahl);
    PRUEFE(TextAlsWahrheitswert(wert, true) == (TextAlsGanzzahl(wert, 1) != 0));
    // A value of code-page characters reads back exactly up to a NUL, line breaks turned into
    // blanks.
    QString ohneUmbruch = BisNull(wert).toString();
    ohneUmbruch.replace(QLatin1String("\r\n"), QLatin1String(" "));
    ohneUmbruch.replace(u'\r', u' ').replace(u'\n', u' ');
    PRUEFE(WertAusZeile(WertFuerZeile(wert)) == ohneUmbruch);
    PRUEFE(GespeicherteForm(wert) == ohneUmbruch);
    PruefeDatumZeit(wert);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));

    TIniDatei ini({});
    LadeInhalt(ini, bytes);
    // A file of unclear encoding is read as well as can be and never written.
    const bool unklar = !ErkenneKodierung(bytes).Sicher;
    PRUEFE(unklar || Inhalt(ini) == bytes);
    PRUEFE(!Geaendert(ini));

    // Reading every key in every way.
    const QStringList abschnitte = TIniPruefung::ReadSections(ini);
    for (const QString& abschnitt : abschnitte.mid(0, MaxAbschnitte)) {
        const QStringList schluessel = TIniPruefung::ReadSection(ini, abschnitt);
        PRUEFE(ini.SectionExists(abschnitt) == !schluessel.isEmpty());
        for (const QString& name : schluessel.mid(0, MaxSchluessel)) {
            const QString wert = ini.ReadString(abschnitt, name, {});
            PRUEFE(wert.size() <= MaxTextLaenge);
            PRUEFE(ini.ReadInteger(abschnitt, name, 7) == TextAlsGanzzahl(wert, 7));
            ini.ReadBool(abschnitt, name, true);
            double datum = 0;
            for (const TRegionaleEinstellungen& regional : Regionale())
                regional.LiesDatumZeit(wert, datum);
        }
    }

    // The decoders on the first bytes taken as a value.
    const QString wert = AusWindows1252(QByteArrayView(bytes).first(qMin(bytes.size(), 48)));
    PruefeWerte(wert);

    // Writing one key: into the first section (or a new one), over its first key (or a new one).
    const QString abschnitt =
        abschnitte.isEmpty() ? QStringLiteral("Zellorin") : abschnitte.first();
    const QStringList vorhandene = TIniPruefung::ReadSection(ini, abschnitt);
    const QString schluessel =
        vorhandene.isEmpty() || (bytes.size() % 2) ? QStringLiteral("neu") : vorhandene.first();
    const auto vorher = AlleWerte(ini);
    ini.WriteString(abschnitt, schluessel, wert);
    const QString erwartet = GespeicherteForm(wert).left(MaxTextLaenge);
    PRUEFE(unklar || ini.ReadString(abschnitt, schluessel, QStringLiteral("<fehlt>")) == erwartet);

    if (unklar)
        return 0;
    TIniDatei wieder({});
    LadeInhalt(wieder, Inhalt(ini));
    // A text that would read in no certain encoding is never saved (UpdateFile refuses it).
    if (!ErkenneKodierung(Inhalt(ini)).Sicher)
        return 0;
    PRUEFE(Inhalt(wieder) == Inhalt(ini));
    // What is read back is compared where the file keeps its encoding: an 8-bit file can
    // become one that reads as UTF-8 (its text beyond ASCII now happens to be UTF-8) or as
    // UTF-16 (it begins with "ÿþ" and is now valid UTF-16).
    const auto bleibt = [&bytes](const QByteArray& neu) {
        return ErkenneKodierung(neu) == ErkenneKodierung(bytes);
    };
    if (bleibt(Inhalt(ini))) {
        PRUEFE(wieder.ReadString(abschnitt, schluessel, QStringLiteral("<fehlt>")) == erwartet);
        const auto nachher = AlleWerte(wieder);
        for (const auto& [ort, alterWert] : vorher) {
            if (ort.first == abschnitt.toCaseFolded())
                continue;
            const auto gefunden = nachher.find(ort);
            PRUEFE(gefunden != nachher.end() && gefunden->second == alterWert);
        }
    }

    // Erasing the last listed section.
    if (!abschnitte.isEmpty() && bleibt(Inhalt(ini))) {
        const QString weg = abschnitte.back();
        wieder.EraseSection(weg);
        PRUEFE(!wieder.SectionExists(weg));
        PRUEFE(!TIniPruefung::ReadSections(wieder).contains(weg, Qt::CaseInsensitive));
        TIniDatei danach({});
        LadeInhalt(danach, Inhalt(wieder));
        PRUEFE(!bleibt(Inhalt(wieder)) ||
               !TIniPruefung::ReadSections(danach).contains(weg, Qt::CaseInsensitive));
    }
    return 0;
}
