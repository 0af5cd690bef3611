// ui/Ueber.cpp – the About dialog; the links open in the default browser.
#include "ui/Ueber.h"

#include "core/programminfo.h"
#include "ui/foto.h"
#include "ui/klicklabel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// Converted once; the link handlers open the same strings the link labels show, which the test
// relies on by reading each label's text as its address.
const QString Autor = QString::fromUtf8(Programm::Autor);
const QString Homepage = QString::fromUtf8(Programm::Homepage);
const QString IdeeVon = QString::fromUtf8(Programm::IdeeVon);
const QString IdeeHomepage = QString::fromUtf8(Programm::IdeeHomepage);

} // namespace

// The title reads "Über " and the program name; the fixed 368 × 202 size is handed to TDialog.
TUeberForm::TUeberForm(QWidget* parent)
    : TDialog(parent, QStringLiteral("Über %1").arg(QString::fromUtf8(Programm::Name)), 368, 202) {}

// Object names "Label1" to "Label7" are the ones the tests look the controls up by; each geometry
// here matches the places they expect.
void TUeberForm::ErstelleInhalt() {
    Foto = new QLabel(this);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->setGeometry(6, 6, 135, 160);
    Foto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Foto->setAccessibleName(
        QStringLiteral("Foto: Gesicht einer getigerten Katze mit grünen Augen"));
    // Decoded on the first showing; damaged data leaves the picture empty, the dialog works
    // without it.
    BeimErstenZeigen(this, [this] {
        // Scaled by Foto width ÷ 135, size multiplied before dividing: at width 162 the 135 × 160
        // picture becomes 162 × 192 (160 × 162 = 25920, ÷ 135 = 192).
        QImage bild = LadeJpeg(QStringLiteral(":/about-photo.jpg"));
        // With a larger desktop font the dialog has grown, the picture with it.
        if (!bild.isNull() && Foto->width() > 135)
            bild = bild.scaled(bild.size() * Foto->width() / 135, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
        // Also runs with a null image, which leaves the label empty.
        Foto->setPixmap(QPixmap::fromImage(bild));
    });

    LTitel = NeueUeberschrift(this, QStringLiteral("Label1"),
                              QStringLiteral("%1 V %2").arg(QString::fromUtf8(Programm::Name),
                                                            QString::fromUtf8(Programm::Version)),
                              150, 6);

    LWidmung = NeuerTextblock<TKlickLabel>(
        this, QStringLiteral("Label2"),
        QStringLiteral("Geschrieben von %1 für seine Schwester Jule zu ihrem zwölften Geburtstag.")
            .arg(Autor),
        QRect(150, 36, 206, 52));
    // The dedication's double-click is passed on as the form's own signal; what it does is up to
    // whoever connects to it.
    connect(LWidmung, &TKlickLabel::DoppelKlick, this, &TUeberForm::LoesungsstellungGewuenscht);

    LHinweis = NeuerTextblock<TKlickLabel>(
        this, QStringLiteral("Label7"),
        QStringLiteral("Freeware: darf unverändert und kostenlos weitergegeben werden."),
        QRect(150, 96, 214, 26));
    connect(LHinweis, &TKlickLabel::DoppelKlick, this, &TUeberForm::UmkehrspielUmschalten);

    LWeitereProgramme = NeuesLabel(this, QStringLiteral("Label5"),
                                   QStringLiteral("Weitere Programme des Autors unter:"), 150, 134);

    // The label's text is the address itself, and its click opens the same address.
    LHomepage = NeuesLabel<TVerweisLabel>(this, QStringLiteral("Label6"), Homepage, 150, 148);
    connect(LHomepage, &TVerweisLabel::Klick, this, &TUeberForm::LHomepageClick);

    LIdee = NeuesLabel(this, QStringLiteral("Label3"),
                       QStringLiteral("Die Spielidee stammt von %1:").arg(IdeeVon), 5, 170);

    LIdeeHomepage = NeuesLabel<TVerweisLabel>(this, QStringLiteral("Label4"), IdeeHomepage, 6, 188);
    connect(LIdeeHomepage, &TVerweisLabel::Klick, this, &TUeberForm::LIdeeHomepageClick);

    // Default button and initial focus: Return outside a link closes the dialog, and the test
    // expects OK to hold the focus right after showing.
    BSchliessen = NeuerSchliessknopf(QStringLiteral("&OK"), QRect(264, 171, 99, 25));
    BSchliessen->setDefault(true);
    BSchliessen->setFocus();
}

// openUrl goes to any handler registered with QDesktopServices::setUrlHandler for the scheme,
// which is how the test catches these addresses.
void TUeberForm::LHomepageClick() {
    QDesktopServices::openUrl(QUrl(Homepage));
}

void TUeberForm::LIdeeHomepageClick() {
    QDesktopServices::openUrl(QUrl(IdeeHomepage));
}
