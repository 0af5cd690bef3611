// tests/storage/test_ablageort.cpp – where Zellorin.ini lives, decided as the player, not as root.
#include "storage/ablageort.h"
#include "tests/testhilfe.h"

#include "storage/inidatei.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The player the decision is asked for. As root the test asks as "nobody" (effective ids only,
// given back at the end): root may write into every folder, a player may not.
class TAlsSpieler {
public:
    TAlsSpieler() {
        if (::geteuid() == 0)
            Aktiv = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~TAlsSpieler() {
        if (Aktiv) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    TAlsSpieler(const TAlsSpieler&) = delete;
    TAlsSpieler& operator=(const TAlsSpieler&) = delete;
    bool Aktiv = false;
};

mode_t Rechte(const QString& pfad) {
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class TTestAblageort : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void BeimProgrammWoEsGehtSonstImEigenenOrdner_data();
    void BeimProgrammWoEsGehtSonstImEigenenOrdner();
    void EigenerOrdnerEntstehtPrivatUndNurWoErFehlt();
    void EigenerOrdnerDerNichtEntstehenKannIstEinFehler();

private:
    std::unique_ptr<QTemporaryDir> Ordner;
};

void TTestAblageort::init() {
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
    // "nobody" must reach the folders inside to be refused by their own rights alone.
    QVERIFY(QFile::setPermissions(Ordner->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
}

void TTestAblageort::cleanup() {
    // A folder without write permission keeps its contents from being removed.
    ::chmod(QFile::encodeName(Ordner->filePath(QStringLiteral("games"))).constData(), 0755);
    Ordner.reset();
}

void TTestAblageort::BeimProgrammWoEsGehtSonstImEigenenOrdner_data() {
    QTest::addColumn<bool>("ordnerSchreibbar");
    // "datei" (writable for all), "nurlesbar" (for nobody), "link" (dangling) or nothing
    QTest::addColumn<QByteArray>("dortLiegt");
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("erwartet"); // "daneben" or the path under the test folder
    QTest::addColumn<bool>("alsRoot");     // else asked as a player

    QTest::newRow("Ordner nimmt eine neue Datei")
        << true << QByteArray() << QByteArray("/k") << "/heim"
        << "daneben" << false;
    QTest::newRow("schreibbare Datei ist da, Ordner gesperrt")
        << false << QByteArray("datei") << QByteArray() << "/heim"
        << "daneben" << false;
    // Another user's file the player may only read (root's, left by a game as root).
    QTest::newRow("nur lesbare Datei ist da, Ordner gesperrt")
        << false << QByteArray("nurlesbar") << QByteArray() << "/heim"
        << "/heim/.config/zellorin/Zellorin.ini" << false;
    QTest::newRow("nur lesbare Datei ist da, Ordner schreibbar")
        << true << QByteArray("nurlesbar") << QByteArray() << "/heim"
        << "/heim/.config/zellorin/Zellorin.ini" << false;
    QTest::newRow("verwaister Link ist da")
        << false << QByteArray("link") << QByteArray() << "/heim"
        << "/heim/.config/zellorin/Zellorin.ini" << false;
    // Root could write into a system folder, and leave there a file the players cannot write.
    QTest::newRow("root, Systemordner") << false << QByteArray() << QByteArray() << "/root"
                                        << "/root/.config/zellorin/Zellorin.ini" << true;
    QTest::newRow("root, Systemordner mit Datei")
        << false << QByteArray("datei") << QByteArray() << "/root"
        << "/root/.config/zellorin/Zellorin.ini" << true;
    QTest::newRow("root, Ordner für alle schreibbar")
        << true << QByteArray() << QByteArray() << "/root"
        << "daneben" << true;
    QTest::newRow("gesperrt, ohne XDG_CONFIG_HOME")
        << false << QByteArray() << QByteArray() << "/heim"
        << "/heim/.config/zellorin/Zellorin.ini" << false;
    QTest::newRow("gesperrt, XDG_CONFIG_HOME absolut")
        << false << QByteArray() << QByteArray("/k/conf") << "/heim"
        << "/k/conf/zellorin/Zellorin.ini" << false;
    QTest::newRow("gesperrt, XDG_CONFIG_HOME leer")
        << false << QByteArray() << QByteArray("") << "/heim"
        << "/heim/.config/zellorin/Zellorin.ini" << false;
    QTest::newRow("gesperrt, XDG_CONFIG_HOME relativ")
        << false << QByteArray() << QByteArray("conf") << "/heim"
        << "/heim/.config/zellorin/Zellorin.ini" << false;
    QTest::newRow("gesperrt, kein Heimatordner") << false << QByteArray() << QByteArray() << ""
                                                 << "daneben" << false;
    QTest::newRow("gesperrt, relativer Heimatordner")
        << false << QByteArray() << QByteArray("conf") << "heim"
        << "daneben" << false;
}

void TTestAblageort::BeimProgrammWoEsGehtSonstImEigenenOrdner() {
    QFETCH(bool, ordnerSchreibbar);
    QFETCH(QByteArray, dortLiegt);
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QString, heim);
    QFETCH(QString, erwartet);
    QFETCH(bool, alsRoot);
    if (alsRoot && ::geteuid() != 0)
        QSKIP("braucht root");

    const QString programm = Ordner->filePath(QStringLiteral("games"));
    QVERIFY(QDir().mkdir(programm));
    const QString daneben = programm + QStringLiteral("/Zellorin.ini");
    if (dortLiegt == "datei" || dortLiegt == "nurlesbar") {
        QVERIFY(SchreibeDatei(daneben, "[Zellorin]\r\n"));
        QVERIFY(::chmod(QFile::encodeName(daneben).constData(),
                        dortLiegt == "datei" ? 0666 : 0444) == 0);
    } else if (dortLiegt == "link")
        QVERIFY(QFile::link(QStringLiteral("/nirgends/Zellorin.ini"), daneben));
    // Writable for every player, or for none (as /usr/games is for all but root).
    QVERIFY(::chmod(QFile::encodeName(programm).constData(), ordnerSchreibbar ? 0777 : 0555) == 0);

    TIniOrt ort;
    {
        std::optional<TAlsSpieler> spieler;
        if (!alsRoot)
            spieler.emplace();
        ort = IniOrt(Pfad(programm), xdgConfigHome.isNull() ? nullptr : xdgConfigHome.constData(),
                     Pfad(heim));
    }
    if (erwartet == "daneben") {
        QCOMPARE(Plattform::AlsText(ort.Datei), daneben);
        QVERIFY(!ort.EigenerOrdner);
    } else {
        QCOMPARE(Plattform::AlsText(ort.Datei), erwartet);
        QVERIFY(ort.EigenerOrdner);
    }
    // Deciding lays nothing: the file and its folder come with the first save.
    QCOMPARE(QFile::exists(daneben), !dortLiegt.isEmpty() && dortLiegt != "link");
}

void TTestAblageort::EigenerOrdnerEntstehtPrivatUndNurWoErFehlt() {
    const QString heim = Ordner->filePath(QStringLiteral("heim"));
    QVERIFY(QDir().mkdir(heim));
    QVERIFY(::chmod(QFile::encodeName(heim).constData(), 0751) == 0);
    const QString datei = heim + QStringLiteral("/.config/zellorin/Zellorin.ini");

    const mode_t maske = ::umask(0); // the widest umask: the folders must still be private
    LegeIniOrdnerAn(Pfad(datei));
    ::umask(maske);
    QCOMPARE(Rechte(heim + QStringLiteral("/.config")), mode_t(0700));
    QCOMPARE(Rechte(heim + QStringLiteral("/.config/zellorin")), mode_t(0700));
    QCOMPARE(Rechte(heim), mode_t(0751)); // already there: left as it was
    QVERIFY(!QFile::exists(datei));       // the save lays the file

    // Again, with the folder there and a file in it: nothing changes.
    QVERIFY(SchreibeDatei(datei, "x"));
    LegeIniOrdnerAn(Pfad(datei));
    QCOMPARE(LiesDatei(datei), QByteArray("x"));
}

void TTestAblageort::EigenerOrdnerDerNichtEntstehenKannIstEinFehler() {
    // A file where the folder should be: refused for root as well.
    const QString heim = Ordner->filePath(QStringLiteral("heim"));
    QVERIFY(SchreibeDatei(heim, "kein Ordner"));
    const QString datei = heim + QStringLiteral("/.config/zellorin/Zellorin.ini");
    try {
        LegeIniOrdnerAn(Pfad(datei));
        QFAIL("kein Fehler, obwohl der Ordner nicht angelegt werden kann");
    } catch (const EIniFehler& fehler) {
        QCOMPARE(fehler.Datei(), datei);
        QVERIFY2(fehler.Grund().contains(heim + QStringLiteral("/.config")),
                 qPrintable(fehler.Grund()));
    }
}

QTEST_GUILESS_MAIN(TTestAblageort)
#include "test_ablageort.moc"
