// storage/einstellungen.cpp – reading and writing the board size and the show-moves option.
#include "storage/einstellungen.h"

#include "core/programminfo.h"
#include "storage/inidatei.h"

#include <new>
#include <optional>

namespace {

const QString Abschnitt = QStringLiteral("Zellorin");

} // namespace

std::filesystem::path IniDateiIn(const std::filesystem::path& verzeichnis) {
    return verzeichnis / "Zellorin.ini";
}

// Only the loading is guarded: if memory runs out there, every field keeps its current value, as
// with a file that cannot be read.
void LiesEinstellungen(const std::filesystem::path& iniDatei, TEinstellungen& einstellungen) {
    std::optional<TIniDatei> gelesen;
    try {
        gelesen.emplace(iniDatei);
    } catch (const std::bad_alloc&) {
        return; // as from a file that cannot be read: the defaults
    }
    const TIniDatei& ini = *gelesen;
    const int bisher = einstellungen.Feldgroesse;
    const int groesse = ini.ReadInteger(Abschnitt, QStringLiteral("board"), bisher);
    // Sizes outside 3 to 5 keep the current one: with the current size 4, board=7 gives 4 and
    // board=5 gives 5.
    einstellungen.Feldgroesse = groesse >= 3 && groesse <= 5 ? groesse : bisher;
    einstellungen.ZuegeAnzeigen =
        ini.ReadBool(Abschnitt, QStringLiteral("showMoves"), einstellungen.ZuegeAnzeigen);
    einstellungen.NurLoesbare =
        ini.ReadBool(Abschnitt, QStringLiteral("solvableOnly"), einstellungen.NurLoesbare);
}

void SchreibeProgrammangaben(TIniDatei& ini) {
    ini.WriteString(Abschnitt, QStringLiteral("author"), QString::fromUtf8(Programm::Autor));
    ini.WriteString(Abschnitt, QStringLiteral("homepage"), QString::fromUtf8(Programm::Homepage));
}

namespace {

void SchreibeEinstellungenIn(const std::filesystem::path& iniDatei,
                             const TEinstellungen& einstellungen) {
    // Change mode takes the file's lock and reads it afresh, so keys that others saved in the
    // meantime stay.
    TIniDatei ini(iniDatei, TIniDatei::TModus::Aendern);
    SchreibeProgrammangaben(ini);
    ini.WriteInteger(Abschnitt, QStringLiteral("board"), einstellungen.Feldgroesse);
    ini.WriteBool(Abschnitt, QStringLiteral("showMoves"), einstellungen.ZuegeAnzeigen);
    const QString nurLoesbare = QStringLiteral("solvableOnly");
    // With the option off and the key absent or empty, nothing is added; with "solvableOnly"
    // already set, turning the option off writes the new value over it.
    if (einstellungen.NurLoesbare || !ini.ReadString(Abschnitt, nurLoesbare, {}).isEmpty())
        ini.WriteBool(Abschnitt, nurLoesbare, einstellungen.NurLoesbare);
    // Writes nothing when no value differs from what the file holds; a lock, read, encoding or
    // size problem throws EIniFehler here.
    ini.UpdateFile();
}

} // namespace

void SchreibeEinstellungen(const std::filesystem::path& iniDatei,
                           const TEinstellungen& einstellungen) {
    try {
        SchreibeEinstellungenIn(iniDatei, einstellungen);
    } catch (const std::bad_alloc&) {
        throw ZuWenigSpeicher(iniDatei);
    }
}
