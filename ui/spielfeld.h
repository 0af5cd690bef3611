// ui/spielfeld.h – the board: the 25 cell buttons, the keyboard cursor and the spoken summary.
#pragma once

#include "core/spiel.h"

#include <QFrame>
#include <array>
#include <optional>
#include <utility>

class TAnsage;
class TZellKnopf;

// The panel "PHintergrund" that shows a game: one button per cell, the cells beyond the board
// size hidden. It shows the game's cells as the game tells it (TFeldAnzeige) and never changes
// the game: a played cell leaves as the signal Gespielt.
//
// To accessibility the panel is a plain container named "Spielfeld": a screen reader announces
// the cell alone when the focus comes back from a menu or a dialog. Its description is the
// summary; what a command did is said through Melde.
//
// Keyboard: the arrows move the cursor and stop at the board's edge, Tab and Shift+Tab walk the
// visible cells row by row and wrap, Space, Return and Enter play the cursor's cell. The cursor
// is where the keyboard focus is while the board has it; its ring shows after a key and hides
// after a mouse press.
class TSpielfeld : public QFrame, public TFeldAnzeige {
    Q_OBJECT

public:
    TSpielfeld(const TSpiel& spiel, QWidget* eltern);

    // The cell whose button has the focus while the board has it, and whether its ring shows.
    struct TCursor {
        int X = 1, Y = 1;
        bool Sichtbar = false;
    };
    TCursor Cursor() const { return Zeiger; }
    // Puts the cursor and the keyboard focus on cell (x, y) of the board, with or without the
    // ring; coordinates beyond the board are brought to its edge.
    void SetzeCursor(int x, int y, bool zeigen);
    // Activates the window and gives the cursor's cell its focus (e.g. after a dialog has
    // closed); nothing while the window is hidden.
    void NimmFokus();

    // TFeldAnzeige: a value on a cell, every cell of the board from the game; both renew the
    // summary.
    void ZeigeFeld(Feldwert wert, int x, int y) override;
    void ZeichneSpielfeld() override;
    // Follows the game's board size: the panel's size, the cells shown, the cursor kept on the
    // board and the focus on it.
    void PasseGroesseAn();
    // Text said after the summary ("<summary>. <text>") until the next key or mouse press on
    // the board; an empty text removes it.
    void SetzeZusatzBeschreibung(const QString& text);
    // Shows a hint: the cursor with its ring and the keyboard focus on cell (x, y); the text is
    // said after the cell and stands after the summary until the next key or mouse press on
    // the board. For the eyes the cell carries the hint's mark and the text as its tooltip
    // (shown at once, and again when pointed at) until the board changes.
    void ZeigeTipp(int x, int y, const QString& text);
    // Shows a short text over the board for a while, for the eyes (as a tooltip): what a screen
    // reader hears through Melde.
    void ZeigeNotiz(const QString& text);
    // The cell the hint's mark is on, if any.
    std::optional<std::pair<int, int>> TippZelle() const { return Markiert; }
    // The summary tells that the position on the board can no longer be won, for as long as
    // the board shows it.
    void MerkeUngewinnbar();

    // Has a screen reader say the text now, e.g. the result of a command, wherever the focus is.
    // Back from a menu it comes before the cell: a command's answer precedes the focus.
    void Melde(const QString& text);

    // The same, followed by the cell the keyboard focus is on where no focus change names it
    // next: a command's key on the board says the cell as the same command from the menu does,
    // whose cell a screen reader hears when the focus comes back ("Neues Spiel, 3 x 3, 4
    // Kreuze. Zeile 1, Spalte 1: leer").
    void MeldeMitZelle(const QString& text);

    // The summary on demand ("3 x 3, 4 Kreuze, 2 Züge") and the cursor's row ("Zeile 2: Kreuz,
    // leer, Kreuz").
    QString Stand() const;
    QString CursorZeile() const;
    // A cell's focus that comes in the running event reaches a screen reader only after the
    // event and what it queued before this call: so a menu command's answer ("Neues Spiel,
    // ...") is heard before the cell it returns to.
    void HalteFokusZurueck();
    // While held (true), the cells' name changes wait, and go out on false: a move's answer
    // reaches a screen reader before them.
    void NamenNachDerAnsage(bool halten);

    TZellKnopf* Knopf(int x, int y) const { return SpB[TSpiel::Index(x, y)]; }
    TAnsage* Ansage() const { return Sprecher; }

    // Side of the panel for an n × n board.
    static int Groesse(int n) { return 5 + 80 * n; }

signals:
    // A cell was clicked, pressed by a screen reader or played with Space or Return.
    void Gespielt(int x, int y);

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool vor) override;

private:
    // Renews the accessible description after the running command: one change per command, so
    // a screen reader hears only where the command ends, however much it showed on the way.
    void BeschreibungVormerken();
    // Moves the cursor and its ring; the focus is left as it is.
    void Setze(int x, int y, bool zeigen);
    // Gives the cursor's cell the focus of the window unless it has it already.
    void Fokussiere(Qt::FocusReason grund);
    bool Taste(TZellKnopf* knopf, const QKeyEvent& taste);
    // A key or a mouse press on the board ends the extra text.
    void Beruehrt();
    // The board changes: the hint's mark and tooltip go.
    void EntferneTippMarke();

    const TSpiel& Spiel;
    std::array<TZellKnopf*, 25> SpB{}; // index TSpiel::Index(x, y)
    TAnsage* Sprecher = nullptr;
    TCursor Zeiger;
    QString Zusatz;
    std::optional<TSpiel::Feld> Ungewinnbar;
    std::optional<std::pair<int, int>> Markiert;
    QString TippText; // shown as the marked cell's tooltip
    bool BeschreibungVorgemerkt = false;
    bool StartAusstehend = true;    // the window's first activation says the new game
    bool FokusKommtZurueck = false; // from a menu, in the running event: it names the cell
};
