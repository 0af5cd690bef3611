// storage/einstellungen.cpp – reading and writing the board size and the show-moves option.
#include "storage/einstellungen.h"

#include "core/programminfo.h"
#include "storage/inidatei.h"

namespace {

const QString Abschnitt = QStringLiteral("Zellorin");

} // namespace

QString IniDateiIn(const QString& verzeichnis) {
    const QString name = QStringLiteral("Zellorin.ini");
    if (verzeichnis.isEmpty() || verzeichnis.endsWith(u'/'))
        return verzeichnis + name;
    return verzeichnis + u'/' + name;
}

void LiesEinstellungen(const QString& iniDatei, TEinstellungen& einstellungen) {
    const TIniDatei ini(iniDatei);
    const int bisher = einstellungen.Feldgroesse;
    const int groesse = ini.ReadInteger(Abschnitt, QStringLiteral("board"), bisher);
    einstellungen.Feldgroesse = groesse >= 3 && groesse <= 5 ? groesse : bisher;
    einstellungen.ZuegeAnzeigen =
        ini.ReadBool(Abschnitt, QStringLiteral("showMoves"), einstellungen.ZuegeAnzeigen);
}

void SchreibeProgrammangaben(TIniDatei& ini) {
    ini.WriteString(Abschnitt, QStringLiteral("author"), QString::fromUtf8(Programm::Autor));
    ini.WriteString(Abschnitt, QStringLiteral("homepage"), QString::fromUtf8(Programm::Homepage));
}

void SchreibeEinstellungen(const QString& iniDatei, const TEinstellungen& einstellungen) {
    TIniDatei ini(iniDatei);
    SchreibeProgrammangaben(ini);
    ini.WriteInteger(Abschnitt, QStringLiteral("board"), einstellungen.Feldgroesse);
    ini.WriteBool(Abschnitt, QStringLiteral("showMoves"), einstellungen.ZuegeAnzeigen);
    ini.UpdateFile();
}
