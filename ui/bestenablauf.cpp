// ui/bestenablauf.cpp – the highscore check after a win, the name entry, saving and erasing.
#include "ui/bestenablauf.h"

#include "storage/bestenspeicher.h"
#include "storage/inidatei.h"
#include "ui/ansage.h"
#include "ui/eintragBestenliste.h"

#include <QLineEdit>
#include <QMessageBox>

namespace {

// `grund` is the system's reason, behind the box's "Show Details" button.
void ZeigeFehler(QWidget* eltern, const char* text, const QString& grund) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), QString::fromUtf8(text),
                    QMessageBox::Ok, eltern);
    if (!grund.isEmpty())
        box.setDetailedText(grund);
    box.exec();
}

} // namespace

TBestenAblauf::TBestenAblauf(TBestenliste& liste, TRegionaleEinstellungen& regional,
                             QWidget* fenster)
    : QObject(fenster), Liste(liste), Regional(regional), Fenster(fenster) {}

void TBestenAblauf::Lies() {
    LeereListe(Liste);
    emit ListeVorhanden(false);
    if (LiesBestenliste(Ort.Datei, Liste, Regional))
        emit ListeVorhanden(true);
}

void TBestenAblauf::Pruefe(int n, int zuege) {
    for (TBestDreier& dreier : Liste.Dreier)
        SortiereDreier(dreier);
    if (!KommtInListe(Liste.Fuer(n), zuege) || !EintragForm)
        return;
    // The name entry opens right after the winning click, not inside it: the click (or a screen
    // reader's "press") returns at once. Until then no command may change the won board.
    EintragAusstehend = true;
    QMetaObject::invokeMethod(
        Fenster, [this, n, zuege] { TrageEin(n, zuege); }, Qt::QueuedConnection);
}

void TBestenAblauf::TrageEin(int n, int zuege) {
    EintragAusstehend = false;
    OffenerEintrag = {n, zuege};
    // However it closes (button, Enter, Escape, close box), the name typed counts.
    EintragForm->exec();
    if (!std::exchange(OffenerEintrag, std::nullopt))
        return; // saved already as the program ended
    const QString name = EintragForm->EdName->text();
    if (name.isEmpty()) {
        emit FokusZurueck();
        return;
    }
    Speichere(n, zuege, name, true);
}

void TBestenAblauf::SichereOffenenEintrag() {
    if (const auto offen = std::exchange(OffenerEintrag, std::nullopt))
        Speichere(offen->first, offen->second, EintragForm->EdName->text(), false);
}

void TBestenAblauf::Speichere(int n, int zuege, const QString& name, bool melden) {
    if (name.isEmpty())
        return;
    // Saved into the list as the file holds it now, which may hold others' new results.
    const TBestEintrag neu{name.toStdString(), JetztAlsTagZahl(), zuege};
    Ungespeichert.push_back({n, neu});
    try {
        Liste = SchreibeBestenliste(ZumSpeichern(Ort), Ungespeichert, Regional);
        Ungespeichert.clear();
        if (melden) {
            // Said before the window takes the focus back, which a screen reader names after it.
            // Found by its time and moves: a name too long for the file is stored shortened.
            const TBestDreier& dreier = Liste.Fuer(n);
            for (std::size_t platz = 0; platz < dreier.size(); ++platz)
                if (dreier[platz].Datum == neu.Datum && dreier[platz].Zuege == neu.Zuege)
                    emit Eingetragen(EintragAnsage(name, static_cast<int>(platz) + 1, n));
            emit FokusZurueck();
        }
    } catch (const EIniFehler& fehler) {
        FuegeEin(Liste.Fuer(n), neu);
        if (melden) {
            emit FokusZurueck();
            MeldeSpeicherfehler(fehler.Grund());
            emit FokusZurueck();
        }
    }
    emit ListeVorhanden(true);
}

void TBestenAblauf::MeldeSpeicherfehler(const QString& grund) {
    ZeigeFehler(Fenster,
                "Die Datei Zellorin.ini kann nicht gespeichert werden!\r\n"
                "Sie ist entweder selbst schreibgeschützt oder befindet\r\n"
                "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM!\r\n"
                "Der neue Eintrag geht darum beim Beenden des Programmes verloren.",
                grund);
}

bool TBestenAblauf::Loesche() {
    try {
        LoescheBestenliste(ZumSpeichern(Ort));
        LeereListe(Liste);
        Ungespeichert.clear();
        emit ListeVorhanden(false);
        return true;
    } catch (const EIniFehler& fehler) {
        ZeigeFehler(Fenster,
                    "Die Datei Zellorin.ini kann nicht gespeichert\r\n"
                    "und die Bestenliste darum nicht gelöscht werden!\r\n"
                    "Entweder ist die Datei schreibgeschützt oder befindet\r\n"
                    "sich in einem schreibgeschützen Ordner bzw. auf CD-ROM.",
                    fehler.Grund());
        return false;
    }
}
