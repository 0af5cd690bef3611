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

// Qt's interface for a widget of class W, with another role and the name W gives as
// `ZugangsName()`, read at each request: no event announces a change of it (Qt 6.4 sends name
// changes in a form Orca 43 does not speak). `Unsichtbar`: the widget is not presented on its own.
template <typename W, QAccessible::Role Rolle, bool Unsichtbar = false>
class TZugangMitName : public QAccessibleWidget {
public:
    explicit TZugangMitName(W* widget) : QAccessibleWidget(widget, Rolle) {}
    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name)
            return static_cast<const W*>(widget())->ZugangsName();
        return QAccessibleWidget::text(art);
    }
    QAccessible::State state() const override {
        QAccessible::State zustand = QAccessibleWidget::state();
        if (Unsichtbar)
            zustand.invisible = true;
        return zustand;
    }
};

// While it lives, the events for a screen reader go to `handler` (nullptr: to the platform, as
// with no handler); the handler before is back when it ends, on every path.
class TUpdateHandlerWaehrend {
public:
    explicit TUpdateHandlerWaehrend(QAccessible::UpdateHandler handler)
        : Vorher(QAccessible::installUpdateHandler(handler)) {}
    ~TUpdateHandlerWaehrend() { QAccessible::installUpdateHandler(Vorher); }
    TUpdateHandlerWaehrend(const TUpdateHandlerWaehrend&) = delete;
    TUpdateHandlerWaehrend& operator=(const TUpdateHandlerWaehrend&) = delete;

private:
    QAccessible::UpdateHandler Vorher;
};

// While it lives, nothing reaches a screen reader: for what it has heard already or hears later.
class TOhneVorleser : public TUpdateHandlerWaehrend {
public:
    TOhneVorleser() : TUpdateHandlerWaehrend([](QAccessibleEvent*) {}) {}
};
