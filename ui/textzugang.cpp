// ui/textzugang.cpp – a text box as a screen reader reads it.
#include "ui/textzugang.h"

namespace {

// The number of the part that holds the position (the last one at the end).
int TeilNummer(const QList<int>& enden, int position) {
    // Returns the first part whose end lies beyond the position, or the last part. With ends {5,
    // 12, 20}, position 5 gives part 1 (5 to 12), and position 25 gives part 2.
    int nummer = 0;
    while (nummer + 1 < enden.size() && enden[nummer] <= position)
        ++nummer;
    return nummer;
}

} // namespace

// Without the text interface a screen reader gets none of the text methods below, only the
// widget's name and value.
void* TTextZugang::interface_cast(QAccessible::InterfaceType art) {
    if (art == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(art);
}

QAccessible::State TTextZugang::state() const {
    QAccessible::State zustand = QAccessibleWidget::state();
    zustand.selectableText = true;
    return zustand;
}

// The value is the text the subclass gives, so it matches every offset the text methods use.
QString TTextZugang::text(QAccessible::Text art) const {
    if (art == QAccessible::Value)
        return Text();
    return QAccessibleWidget::text(art);
}

QString TTextZugang::text(int anfang, int ende) const {
    return Text().mid(anfang, ende - anfang);
}

int TTextZugang::characterCount() const {
    return static_cast<int>(Text().size());
}

// The whole text is one run without attributes.
QString TTextZugang::attributes(int position, int* anfang, int* ende) const {
    Q_UNUSED(position);
    *anfang = 0;
    *ende = characterCount();
    return QString();
}

// Ends of the parts for a boundary. For NoBoundary the whole text is one part. Line, paragraph and
// sentence use the subclass's ends. An empty list, as for words and characters, leaves the job to
// Qt's defaults.
QList<int> TTextZugang::Teile(QAccessible::TextBoundaryType grenze, const QString& text) const {
    switch (grenze) {
    case QAccessible::NoBoundary:
        return {static_cast<int>(text.size())};
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::SentenceBoundary:
        return TeilEnden(text);
    default:
        return {};
    }
}

// Steps from the part nummer in the direction schritt and passes over parts that hold only blanks.
// If none is left, it returns -1 or the number of parts. With ends {10, 11, 20} and a line break
// as part 1, part 0 stepping forward gives part 2.
int TTextZugang::Nachbar(const QString& text, const QList<int>& enden, int nummer, int schritt) {
    for (nummer += schritt; nummer >= 0 && nummer < enden.size(); nummer += schritt) {
        const int anfang = nummer == 0 ? 0 : enden[nummer - 1];
        if (!text.mid(anfang, enden[nummer] - anfang).trimmed().isEmpty())
            break;
    }
    return nummer;
}

// A part number out of range gives an empty text, with start and end both at 0 before the first
// part and both at the text's length after the last.
QString TTextZugang::Teil(const QString& text, const QList<int>& enden, int nummer, int* anfang,
                          int* ende) {
    if (nummer < 0 || nummer >= enden.size()) {
        *anfang = *ende = nummer < 0 ? 0 : static_cast<int>(text.size());
        return QString();
    }
    *anfang = nummer == 0 ? 0 : enden[nummer - 1];
    *ende = enden[nummer];
    return text.mid(*anfang, *ende - *anfang);
}

QString TTextZugang::textAtOffset(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                                  int* ende) const {
    // A position of -2 is taken as the cursor's.
    if (position == -2)
        position = cursorPosition();
    const QString text = Text();
    const QList<int> enden = Teile(grenze, text);
    if (!enden.isEmpty())
        return Teil(text, enden, TeilNummer(enden, position), anfang, ende);
    if (position >= text.size()) {
        // Qt's own search for a word at the end of the text does not return.
        *anfang = *ende = static_cast<int>(text.size());
        return QString();
    }
    return QAccessibleTextInterface::textAtOffset(position, grenze, anfang, ende);
}

QString TTextZugang::NachbarText(int position, QAccessible::TextBoundaryType grenze, int* anfang,
                                 int* ende, int schritt) const {
    if (position == -2)
        position = cursorPosition();
    const QString text = Text();
    const QList<int> enden = Teile(grenze, text);
    if (enden.isEmpty())
        return schritt < 0
                   ? QAccessibleTextInterface::textBeforeOffset(position, grenze, anfang, ende)
                   : QAccessibleTextInterface::textAfterOffset(position, grenze, anfang, ende);
    // For the subclass's own boundaries the neighbour is found among the non-blank parts, so empty
    // lines are never read as a line of their own.
    return Teil(text, enden, Nachbar(text, enden, TeilNummer(enden, position), schritt), anfang,
                ende);
}

QString TTextZugang::textBeforeOffset(int position, QAccessible::TextBoundaryType grenze,
                                      int* anfang, int* ende) const {
    return NachbarText(position, grenze, anfang, ende, -1);
}

QString TTextZugang::textAfterOffset(int position, QAccessible::TextBoundaryType grenze,
                                     int* anfang, int* ende) const {
    return NachbarText(position, grenze, anfang, ende, 1);
}
