// ui/zugang.h – what a screen reader is told of the program's own widget classes.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// Widgets of class W get the screen-reader interface Z (made from the widget) instead of Qt's
// own. Qt asks its factories when a widget's interface is first made and keeps the answer, so
// this runs before the first such widget exists (from a constructor's initialiser list, hence
// the widget `durch` handed through); it registers once per program.
template <typename W, typename Z> QWidget* MitZugang(QWidget* durch = nullptr) {
    static const bool eingerichtet =
        (QAccessible::installFactory([](const QString& klasse, QObject* objekt) {
             return klasse == QLatin1String(W::staticMetaObject.className())
                        ? static_cast<QAccessibleInterface*>(new Z(static_cast<W*>(objekt)))
                        : nullptr;
         }),
         true);
    Q_UNUSED(eingerichtet);
    return durch;
}

// Qt's interface for a widget, with another role.
template <QAccessible::Role Rolle> class TZugangMitRolle : public QAccessibleWidget {
public:
    explicit TZugangMitRolle(QWidget* widget) : QAccessibleWidget(widget, Rolle) {}
};
