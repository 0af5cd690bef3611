// ui/fenster.h – what every window of the program shares: the fixed frame, the font, centring.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QFont;
class QLabel;
class QWidget;

// The program's dialog font: 8 point, "MS Sans Serif" where it exists, a plain sans elsewhere.
QFont DialogSchrift();
// The same font, bold and 16 pixels high, for headings.
QFont UeberschriftSchrift();

// Caption, fixed client size, no resize grip, no "?" button; the font of the program.
void RichteDialogEin(QDialog* dialog, const QString& titel, int breite, int hoehe);

// Moves a top-level window so that its frame sits in the centre of its screen's work area.
void ZentriereAufDesktop(QWidget* fenster);

// Shrinks the font of a word-wrapped label of fixed size until its whole text fits the box.
void PasseSchriftAn(QLabel* label);

// Runs `arbeit` when `fenster` is first shown, before it is drawn; at once if it is showing.
// Measuring text loads fonts: most dialogs are never opened in a run, and none at start-up.
void BeimErstenZeigen(QWidget* fenster, std::function<void()> arbeit);

// A label at x, y, sized to its text when its window is first shown (its height `hoehe`, when
// given, at once).
QLabel* NeuesLabel(QWidget* eltern, const QString& name, const QString& text, int x, int y,
                   int hoehe = 0);
// A heading: a label in the bold heading font, 16 pixels high, sized like NeuesLabel.
QLabel* NeueUeberschrift(QWidget* eltern, const QString& name, const QString& text, int x, int y);
