// ui/fenster.cpp – shared window set-up: the dialog frame, the font, centring on the desktop.
#include "ui/fenster.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The work that waits for the next showing of its window (its parent). It stays with the window
// once the work is done, so that work added later waits for the next showing in turn.
class TErstesZeigen : public QObject {
    Q_OBJECT

public:
    explicit TErstesZeigen(QWidget* fenster) : QObject(fenster) {}

    void NimmAuf(std::function<void()> arbeit) {
        if (Arbeiten.empty())
            parent()->installEventFilter(this);
        Arbeiten.push_back(std::move(arbeit));
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        // The window's own Show event comes after its children are visible, before it is drawn.
        if (event->type() == QEvent::Show && objekt == parent()) {
            objekt->removeEventFilter(this);
            const std::vector<std::function<void()>> arbeiten = std::move(Arbeiten);
            Arbeiten.clear();
            for (const auto& arbeit : arbeiten)
                arbeit();
        }
        return false;
    }

private:
    std::vector<std::function<void()>> Arbeiten;
};

// The desktops' standard font size in points: up to it the dialogs keep their pixel sizes.
constexpr double StandardPunkte = 11.0;

// The height `w` needs for its line of text: a one-line label its text's, a box or a button one
// line of its font inside its frame. Word-wrapped labels fit their font to their box instead.
int TextHoehe(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        const QRect innen = label->contentsRect();
        return label->fontMetrics()
                   .boundingRect(innen, int(label->alignment()), label->text())
                   .height() +
               label->height() - innen.height();
    }
    if (qobject_cast<const QLineEdit*>(w))
        return w->fontMetrics().height() + w->height() - w->contentsRect().height();
    if (qobject_cast<const QPushButton*>(w))
        return w->sizeHint().height();
    return 0;
}

// Grows `w` about its middle to the height its text needs, within its window.
void HochGenugFuerDenText(QWidget* w) {
    const int noetig = TextHoehe(w);
    QRect platz = w->geometry();
    if (noetig <= platz.height())
        return;
    const int oben = platz.top() - (noetig - platz.height()) / 2;
    const int grenze = w->parentWidget()->height();
    platz.moveTop(std::clamp(oben, 0, std::max(0, grenze - noetig)));
    platz.setHeight(noetig);
    w->setGeometry(platz);
}

} // namespace

double SchriftFaktor() {
    const QFont schrift = QGuiApplication::font();
    double punkte = schrift.pointSizeF();
    if (punkte <= 0) // given in pixels
        punkte = schrift.pixelSize() * 72.0 / 96.0;
    return std::max(1.0, punkte / StandardPunkte);
}

int Skaliert(int pixel) {
    return static_cast<int>(std::lround(pixel * SchriftFaktor()));
}

QRect Skaliert(const QRect& platz) {
    const int links = Skaliert(platz.x());
    const int oben = Skaliert(platz.y());
    return QRect(links, oben, Skaliert(platz.x() + platz.width()) - links,
                 Skaliert(platz.y() + platz.height()) - oben);
}

QStringList DialogSchriftFamilien() {
    return {QStringLiteral("MS Sans Serif"),
            QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Tahoma"),
            QStringLiteral("Liberation Sans"),
            QStringLiteral("Arimo"),
            QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans Condensed"),
            QStringLiteral("DejaVu Sans")};
}

QFont DialogSchrift() {
    // "MS Sans Serif" where it exists, else the first of the narrow sans fonts that does: the
    // dialogs are laid out in pixels for the narrow original. Chosen once from Qt's list of
    // families: a font asked for by a name the machine lacks goes through fontconfig's slow
    // fallback search each time a size or weight of it is first used.
    static const QString familie = [] {
        const QStringList vorhanden = QFontDatabase::families();
        for (const QString& name : DialogSchriftFamilien())
            if (vorhanden.contains(name, Qt::CaseInsensitive))
                return name;
        return QStringLiteral("Sans Serif");
    }();
    QFont schrift(familie);
    const double faktor = SchriftFaktor();
    if (faktor == 1.0)
        schrift.setPointSize(8);
    else
        schrift.setPointSizeF(8.0 * faktor);
    return schrift;
}

QFont UeberschriftSchrift() {
    QFont schrift = DialogSchrift();
    schrift.setBold(true);
    schrift.setPixelSize(Skaliert(13));
    return schrift;
}

void SetzeGekuerztenText(QLabel* label, const QString& text) {
    const QString gezeigt =
        label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
    label->setText(gezeigt);
    label->setToolTip(gezeigt == text ? QString() : text);
    label->setAccessibleName(text);
}

void ZentriereAufDesktop(QWidget* fenster) {
    QScreen* bildschirm = fenster->screen();
    if (!bildschirm)
        return;
    const QRect flaeche = bildschirm->availableGeometry();
    const QRect rahmen = fenster->frameGeometry();
    const QSize innen = fenster->size();
    // Before the first showing the frame is not known yet: centre the client area instead.
    const QSize aussen = rahmen.size().expandedTo(innen);
    const QPoint oben(flaeche.x() + (flaeche.width() - aussen.width()) / 2,
                      flaeche.y() + (flaeche.height() - aussen.height()) / 2);
    fenster->move(oben);
}

void BeimErstenZeigen(QWidget* fenster, std::function<void()> arbeit) {
    if (fenster->isVisible()) {
        arbeit();
        return;
    }
    auto* wartend = fenster->findChild<TErstesZeigen*>(QString(), Qt::FindDirectChildrenOnly);
    if (!wartend)
        wartend = new TErstesZeigen(fenster);
    wartend->NimmAuf(std::move(arbeit));
}

TDialog::TDialog(QWidget* parent, const QString& titel, int breite, int hoehe) : QDialog(parent) {
    setWindowTitle(titel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DialogSchrift());
    setFixedSize(Skaliert(breite), Skaliert(hoehe));
    setModal(true);
    if (SchriftFaktor() != 1.0)
        // First of the work at the first showing: the labels are then fitted at their new places.
        BeimErstenZeigen(this, [this] {
            for (QWidget* kind : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (!kind->isWindow())
                    kind->setGeometry(Skaliert(kind->geometry()));
        });
}

void TDialog::BaueInhalt() {
    if (!std::exchange(Gebaut, true))
        ErstelleInhalt();
}

void TDialog::setVisible(bool sichtbar) {
    if (sichtbar)
        BaueInhalt();
    QDialog::setVisible(sichtbar);
}

void TDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar, not shown anew
    if (!std::exchange(Gezeigt, true) && SchriftFaktor() != 1.0)
        // After the work of the first showing: the controls have their places and fonts.
        for (QWidget* kind : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!kind->isWindow())
                HochGenugFuerDenText(kind);
    ZentriereAufDesktop(this);
    FormShow();
}

QPushButton* TDialog::NeuerSchliessknopf(const QString& text, const QRect& platz) {
    auto* knopf = new QPushButton(text, this);
    knopf->setObjectName(QStringLiteral("BSchliessen"));
    knopf->setGeometry(platz);
    connect(knopf, &QPushButton::clicked, this, &QDialog::accept);
    return knopf;
}

void RichteLabelEin(QLabel* label, const QString& name, int x, int y, int hoehe) {
    label->setObjectName(name);
    label->move(x, y);
    if (hoehe > 0)
        label->resize(label->width(), hoehe);
    // Sized with the font the label has by then, a heading's bold one included; a given height
    // as the dialog has scaled it by then.
    BeimErstenZeigen(label->window(), [label, hoehe] {
        const int hoch = label->height();
        label->adjustSize();
        if (hoehe > 0)
            label->resize(label->width(), hoch);
    });
}

void RichteTextblockEin(QLabel* label, const QString& name, const QRect& platz) {
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(platz);
    BeimErstenZeigen(label->window(), [label] { PasseSchriftAn(label); });
}

void PasseSchriftAn(QLabel* label) {
    QFont schrift = label->font();
    const int breite = label->width();
    const int hoehe = label->height();
    // Fonts wider than the one the box was made for would cut off the last line.
    while (label->heightForWidth(breite) > hoehe && schrift.pointSizeF() > 6.0) {
        schrift.setPointSizeF(schrift.pointSizeF() - 0.5);
        label->setFont(schrift);
    }
}

#include "fenster.moc"

void ZeigeDanach(QWidget* fenster, QDialog* dialog, std::function<void()> danach) {
    QMetaObject::invokeMethod(
        fenster,
        [dialog, danach] {
            if (!dialog || QApplication::activeModalWidget())
                return; // one dialog at a time, also when the command came twice
            dialog->exec();
            danach();
        },
        Qt::QueuedConnection);
}
