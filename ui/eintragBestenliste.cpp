// ui/eintragBestenliste.cpp – the name-entry dialog: congratulation, the name box and "OK".
#include "ui/eintragBestenliste.h"

#include "storage/werte.h"
#include "ui/fenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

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

TBestlistenEintragForm::TBestlistenEintragForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BestlistenEintragForm"));
    RichteDialogEin(this, QStringLiteral("Eintrag in Bestenliste"), 225, 136);

    Label1 =
        NeuesLabel(this, QStringLiteral("Label1"), QStringLiteral("Herzlichen Glückwunsch!"), 6, 6);
    Label2 = new QLabel(QStringLiteral("Du gehörst zu den Besten, die dieses Spiel auf diesem "
                                       "Computer bisher gespielt haben."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(6, 24, 205, 26);
    BeimErstenZeigen(this, [this] { PasseSchriftAn(Label2); });
    // A screen reader reads a new dialog's labels of three words or more only: the
    // congratulation comes with the sentence below it.
    Label2->setAccessibleName(Label1->text() + u' ' + Label2->text());
    Label3 = NeuesLabel(this, QStringLiteral("Label3"),
                        QStringLiteral("Bitte gib deinen Namen ein:"), 6, 60);

    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setGeometry(0, 78, 223, 21);
    EdName->setValidator(new TNamenPruefer(EdName));
    // A screen reader names the box by its label.
    Label3->setBuddy(EdName);

    BSchliessen = new QPushButton(QStringLiteral("&OK"), this);
    BSchliessen->setObjectName(QStringLiteral("BSchliessen"));
    BSchliessen->setGeometry(72, 108, 75, 25);
    BSchliessen->setDefault(true);
    connect(BSchliessen, &QPushButton::clicked, this, &TBestlistenEintragForm::BSchliessenClick);
}

void TBestlistenEintragForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ZentriereAufDesktop(this);
    // The name typed last stays, selected: Enter takes it again, typing replaces it.
    EdName->setFocus();
    EdName->selectAll();
}

void TBestlistenEintragForm::BSchliessenClick() {
    accept();
}
