// ui/Ueber.cpp – the About dialog; the links open in the default browser.
#include "ui/Ueber.h"

#include "core/programminfo.h"
#include "ui/fenster.h"
#include "ui/foto.h"
#include "ui/haupt.h"
#include "ui/klicklabel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

const QString Autor = QString::fromUtf8(Programm::Autor);
const QString Homepage = QString::fromUtf8(Programm::Homepage);
const QString IdeeVon = QString::fromUtf8(Programm::IdeeVon);
const QString IdeeHomepage = QString::fromUtf8(Programm::IdeeHomepage);

// A word-wrapped label with a fixed box, its text starting at the top left.
TKlickLabel* NeuerTextblock(QWidget* eltern, const QString& name, const QString& text,
                            const QRect& platz) {
    auto* label = new TKlickLabel(text, eltern);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(platz);
    BeimErstenZeigen(eltern, [label] { PasseSchriftAn(label); });
    return label;
}

// A one-line link label sized to its text.
TVerweisLabel* NeuerVerweis(QWidget* eltern, const QString& name, const QString& text, int x,
                            int y) {
    auto* label = new TVerweisLabel(text, eltern);
    label->setObjectName(name);
    label->move(x, y);
    BeimErstenZeigen(eltern, [label] { label->adjustSize(); });
    return label;
}

} // namespace

TUeberForm::TUeberForm(THauptForm& haupt, QWidget* parent) : QDialog(parent), Haupt(haupt) {
    RichteDialogEin(this, QStringLiteral("Über %1").arg(QString::fromUtf8(Programm::Name)), 368,
                    202);

    Foto = new QLabel(this);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->setGeometry(6, 6, 135, 160);
    Foto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Foto->setAccessibleName(
        QStringLiteral("Foto: Gesicht einer getigerten Katze mit grünen Augen"));
    // The photograph itself is decoded on the first showing.

    Label1 = NeueUeberschrift(this, QStringLiteral("Label1"),
                              QStringLiteral("%1 V %2").arg(QString::fromUtf8(Programm::Name),
                                                            QString::fromUtf8(Programm::Version)),
                              150, 6);

    Label2 = NeuerTextblock(
        this, QStringLiteral("Label2"),
        QStringLiteral("Geschrieben von %1 für seine Schwester Jule zu ihrem zwölften Geburtstag.")
            .arg(Autor),
        QRect(150, 36, 206, 52));
    connect(Label2, &TKlickLabel::DoppelKlick, this, &TUeberForm::Label2DblClick);

    Label7 = NeuerTextblock(
        this, QStringLiteral("Label7"),
        QStringLiteral("Freeware: darf unverändert und kostenlos weitergegeben werden."),
        QRect(150, 96, 214, 26));
    connect(Label7, &TKlickLabel::DoppelKlick, this, &TUeberForm::Label7DblClick);

    Label5 = NeuesLabel(this, QStringLiteral("Label5"),
                        QStringLiteral("Weitere Programme des Autors unter:"), 150, 134);

    Label6 = NeuerVerweis(this, QStringLiteral("Label6"), Homepage, 150, 148);
    connect(Label6, &TVerweisLabel::Klick, this, &TUeberForm::Label6Click);

    Label3 = NeuesLabel(this, QStringLiteral("Label3"),
                        QStringLiteral("Die Spielidee stammt von %1:").arg(IdeeVon), 5, 170);

    Label4 = NeuerVerweis(this, QStringLiteral("Label4"), IdeeHomepage, 6, 188);
    connect(Label4, &TVerweisLabel::Klick, this, &TUeberForm::Label4Click);

    BSchliessen = new QPushButton(QStringLiteral("&OK"), this);
    BSchliessen->setObjectName(QStringLiteral("BSchliessen"));
    BSchliessen->setGeometry(264, 171, 99, 25);
    BSchliessen->setDefault(true);
    connect(BSchliessen, &QPushButton::clicked, this, &TUeberForm::BSchliessenClick);
    BSchliessen->setFocus();
}

void TUeberForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Damaged data leaves the picture empty; the dialog works without it.
    if (Foto->pixmap().isNull())
        Foto->setPixmap(QPixmap::fromImage(LadeJpeg(QStringLiteral(":/about-photo.jpg"))));
    ZentriereAufDesktop(this);
}

void TUeberForm::Label4Click() {
    QDesktopServices::openUrl(QUrl(IdeeHomepage));
}

void TUeberForm::Label6Click() {
    QDesktopServices::openUrl(QUrl(Homepage));
}

void TUeberForm::Label2DblClick() {
    if (Haupt.Spiel.Umkehrmodus)
        Haupt.Loesungsstellung();
}

void TUeberForm::Label7DblClick() {
    Haupt.SchalteUmkehrmodus();
}

void TUeberForm::BSchliessenClick() {
    accept();
}
