// ui/textzugang.h – a text box as a screen reader reads it: its text in parts that a line reads
// as one (a whole line, the sentences), words and characters as Qt finds them.
#pragma once

#include <QAccessibleWidget>
#include <QList>

// Qt's interface for a widget with the text interface over the text that `Text()` gives. A line,
// a paragraph or a sentence is the part at the position, from the ends that `TeilEnden` gives
// (by default one part: all of it); the text without boundary is all of it. Position -2 is the
// cursor. Where the cursor, the selection and the characters are is the subclass's.
class TTextZugang : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TTextZugang(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType art) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text art) const override;

    QString text(int anfang, int ende) const override;
    int characterCount() const override;
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    QString attributes(int position, int* anfang, int* ende) const override;
    QString textAtOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                         int* ende) const override;
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                             int* ende) const override;
    QString textAfterOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                            int* ende) const override;

protected:
    // The text as a screen reader gets it.
    virtual QString Text() const = 0;
    // Where each part ends, ascending, the last at the text's length.
    virtual QList<int> TeilEnden(const QString& text) const {
        return {static_cast<int>(text.size())};
    }

private:
    // For a line, a paragraph, a sentence or no boundary: the ends of the parts; else empty.
    QList<int> Teile(QAccessible::TextBoundaryType grenze, const QString& text) const;
    // The text before or after the part at the position (`schritt` -1 or 1).
    QString NachbarText(int position, QAccessible::TextBoundaryType grenze, int* anfang, int* ende,
                        int schritt) const;
    // The part before or after one (`schritt` -1 or 1), empty parts passed over.
    static int Nachbar(const QString& text, const QList<int>& enden, int nummer, int schritt);
    static QString Teil(const QString& text, const QList<int>& enden, int nummer, int* anfang,
                        int* ende);
};
