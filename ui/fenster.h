// ui/fenster.h – what every window of the program shares: the dialog frame, the font, centring.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>

class QFont;
class QPushButton;
class QRect;
class QWidget;

// How much larger than the standard the desktop's font is, and with it the dialogs: 1 for
// application fonts up to 11 points, the standard size of the desktops (Qt 9, KDE, Xfce and GTK
// 10, GNOME 11); beyond that the font's size over 11 (16 points: 1.45).
double SchriftFaktor();
// A length of the dialogs' layout in pixels at the standard font, scaled by SchriftFaktor().
int Skaliert(int pixel);
// The same for a rectangle, by its edges: controls that reach an edge of their dialog at the
// standard font reach it at every size.
QRect Skaliert(const QRect& platz);

// The program's dialog font: 8 point, the first installed family of DialogSchriftFamilien(),
// else a plain sans; larger by SchriftFaktor() with a larger desktop font.
QFont DialogSchrift();
// "MS Sans Serif" and the sans fonts that stand in for it, most alike first.
QStringList DialogSchriftFamilien();
// The same font, bold and 13 pixels high (scaled the same way), for headings 16 pixels high.
QFont UeberschriftSchrift();

// Shows `text` in a one-line label of fixed width: where it is wider, cut with "…" at its end,
// the whole text as the label's tooltip. A screen reader hears the whole text.
void SetzeGekuerztenText(QLabel* label, const QString& text);

// Moves a top-level window so that its frame sits in the centre of its screen's work area.
void ZentriereAufDesktop(QWidget* fenster);

// Shrinks the font of a word-wrapped label of fixed size until its whole text fits the box.
void PasseSchriftAn(QLabel* label);

// Runs `arbeit` when `fenster` is next shown, before it is drawn (as a rule its first showing);
// at once if it is showing. Measuring text loads fonts: most dialogs are never opened in a run,
// and none at start-up.
void BeimErstenZeigen(QWidget* fenster, std::function<void()> arbeit);

// The frame of every dialog: modal, fixed client size, no resize grip, no "?" button, the
// program's font; centred on the desktop at each showing. Its size and the places of its
// controls are given in pixels at the standard font; with a larger desktop font the dialog and
// every control on it grow by SchriftFaktor() at the first showing, before the labels are
// fitted to their texts; a control still lower than its line of text then grows to it, about
// its middle.
class TDialog : public QDialog {
    Q_OBJECT

public:
    TDialog(QWidget* parent, const QString& titel, int breite, int hoehe);

    // Creates the controls now, unless they exist: showing the dialog creates them first. Most
    // dialogs are never opened in a run, so the start creates none of their controls.
    void BaueInhalt();
    void setVisible(bool sichtbar) override;

protected:
    // Creates the dialog's controls; runs once, before the first showing or at BaueInhalt().
    virtual void ErstelleInhalt() = 0;
    void showEvent(QShowEvent* event) override;
    // At each showing, after centring: what a dialog does anew every time it opens.
    virtual void FormShow() {}
    // The button `BSchliessen`, which closes the dialog.
    QPushButton* NeuerSchliessknopf(const QString& text, const QRect& platz);

private:
    bool Gebaut = false;
    bool Gezeigt = false;
};

// Names and places `label` at x, y and sizes it to its text when its window is first shown
// (its height `hoehe`, when given, at once).
void RichteLabelEin(QLabel* label, const QString& name, int x, int y, int hoehe = 0);
// Names `label` and makes it a word-wrapped text in the fixed box `platz`, starting at the top
// left; at the first showing its font shrinks until the whole text fits.
void RichteTextblockEin(QLabel* label, const QString& name, const QRect& platz);

// A label (or a kind of label) at x, y as RichteLabelEin sets it up.
template <class TLabel = QLabel>
TLabel* NeuesLabel(QWidget* eltern, const QString& name, const QString& text, int x, int y,
                   int hoehe = 0) {
    auto* label = new TLabel(text, eltern);
    RichteLabelEin(label, name, x, y, hoehe);
    return label;
}

// A word-wrapped label (or a kind of label) in the box `platz`, as RichteTextblockEin sets it up.
template <class TLabel = QLabel>
TLabel* NeuerTextblock(QWidget* eltern, const QString& name, const QString& text,
                       const QRect& platz) {
    auto* label = new TLabel(text, eltern);
    RichteTextblockEin(label, name, platz);
    return label;
}

// A heading: a label (or a kind of label) in the bold heading font, 16 pixels high, sized like
// NeuesLabel.
template <class TLabel = QLabel>
TLabel* NeueUeberschrift(QWidget* eltern, const QString& name, const QString& text, int x, int y) {
    TLabel* label = NeuesLabel<TLabel>(eltern, name, text, x, y, 16);
    label->setFont(UeberschriftSchrift());
    return label;
}

// Shows the modal dialog after the running command has returned (a screen reader's "press" on a
// menu item gets its answer at once), unless a modal dialog is open; then runs `danach`.
void ZeigeDanach(QWidget* fenster, QDialog* dialog, std::function<void()> danach);
