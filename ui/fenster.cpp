// ui/fenster.cpp – shared window set-up: the fixed frame, the font, centring on the desktop.
#include "ui/fenster.h"

#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace {

// The work that waits for the first showing of its window (its parent); gone once done.
class TErstesZeigen : public QObject {
    Q_OBJECT

public:
    explicit TErstesZeigen(QWidget* fenster) : QObject(fenster) {
        fenster->installEventFilter(this);
    }

    std::vector<std::function<void()>> Arbeiten;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        // The window's own Show event comes after its children are visible, before it is drawn.
        if (event->type() == QEvent::Show && objekt == parent()) {
            objekt->removeEventFilter(this);
            for (const auto& arbeit : Arbeiten)
                arbeit();
            deleteLater();
        }
        return false;
    }
};

} // namespace

QFont DialogSchrift() {
    // "MS Sans Serif" where it exists, else the first of the narrow sans fonts that does: the
    // dialogs are laid out in pixels for the narrow original. Chosen once from Qt's list of
    // families: a font asked for by a name the machine lacks goes through fontconfig's slow
    // fallback search each time a size or weight of it is first used.
    static const QString familie = [] {
        const QStringList vorhanden = QFontDatabase::families();
        for (const char* name :
             {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Arimo",
              "Arial", "DejaVu Sans Condensed", "DejaVu Sans"})
            if (vorhanden.contains(QLatin1String(name), Qt::CaseInsensitive))
                return QString::fromLatin1(name);
        return QStringLiteral("Sans Serif");
    }();
    QFont schrift(familie);
    schrift.setPointSize(8);
    return schrift;
}

QFont UeberschriftSchrift() {
    QFont schrift = DialogSchrift();
    schrift.setBold(true);
    schrift.setPixelSize(13);
    return schrift;
}

void RichteDialogEin(QDialog* dialog, const QString& titel, int breite, int hoehe) {
    dialog->setWindowTitle(titel);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFont(DialogSchrift());
    dialog->setFixedSize(breite, hoehe);
    dialog->setModal(true);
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
    wartend->Arbeiten.push_back(std::move(arbeit));
}

QLabel* NeuesLabel(QWidget* eltern, const QString& name, const QString& text, int x, int y,
                   int hoehe) {
    auto* label = new QLabel(text, eltern);
    label->setObjectName(name);
    label->move(x, y);
    if (hoehe > 0)
        label->resize(label->width(), hoehe);
    // Sized with the font the label has by then, a heading's bold one included.
    BeimErstenZeigen(eltern->window(), [label, hoehe] {
        label->adjustSize();
        if (hoehe > 0)
            label->resize(label->width(), hoehe);
    });
    return label;
}

QLabel* NeueUeberschrift(QWidget* eltern, const QString& name, const QString& text, int x, int y) {
    QLabel* label = NeuesLabel(eltern, name, text, x, y, 16);
    label->setFont(UeberschriftSchrift());
    return label;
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
