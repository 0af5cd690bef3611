// ui/eintragBestenliste.cpp – the name-entry dialog: congratulation, the name box and "OK".
#include "ui/eintragBestenliste.h"

#include "storage/werte.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TNamenPruefer::IstSpeicherbar(const QString& text) {
    for (const QChar zeichen : text)
        if (zeichen.category() == QChar::Other_Control || !IstWindows1252(zeichen))
            return false;
    return true;
}

QValidator::State TNamenPruefer::validate(QString& eingabe, int& position) const {
    Q_UNUSED(position);
    return IstSpeicherbar(eingabe) ? Acceptable : Invalid;
}

TBestlistenEintragForm::TBestlistenEintragForm(QWidget* parent)
    : TDialog(parent, QStringLiteral("Eintrag in Bestenliste"), 225, 136) {
    setObjectName(QStringLiteral("BestlistenEintragForm"));

    LGlueckwunsch =
        NeuesLabel(this, QStringLiteral("Label1"), QStringLiteral("Herzlichen Glückwunsch!"), 6, 6);
    LBegruendung = NeuerTextblock(this, QStringLiteral("Label2"),
                                  QStringLiteral("Du gehörst zu den Besten, die dieses Spiel auf "
                                                 "diesem Computer bisher gespielt haben."),
                                  QRect(6, 24, 205, 26));
    LNamenFrage = NeuesLabel(this, QStringLiteral("Label3"),
                             QStringLiteral("Bitte gib deinen Namen ein:"), 6, 60);
    // A screen reader reads a new dialog's labels of three words or more only: the
    // congratulation comes with the sentence below it.
    LBegruendung->setAccessibleName(LGlueckwunsch->text() + u' ' + LBegruendung->text());

    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setGeometry(0, 78, 223, 21);
    EdName->setValidator(new TNamenPruefer(EdName));
    // A screen reader names the box by its label.
    LNamenFrage->setBuddy(EdName);

    BSchliessen = NeuerSchliessknopf(QStringLiteral("&OK"), QRect(72, 108, 75, 25));
    BSchliessen->setDefault(true);
}

void TBestlistenEintragForm::FormShow() {
    // The name typed last stays, selected: Enter takes it again, typing replaces it.
    EdName->setFocus();
    EdName->selectAll();
}
