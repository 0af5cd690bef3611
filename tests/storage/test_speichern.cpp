// tests/storage/test_speichern.cpp – what every save of the settings file promises: failures
// that leave the file as it was, one save at a time, links, and our own temporary names.
#include "storage/bestenspeicher.h"
#include "storage/einstellungen.h"
#include "storage/inidatei.h"
#include "storage/regional.h"
#include "tests/testhilfe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QLocale Deutsch(QLocale::German, QLocale::Germany);
const QByteArray Alt = "[Zellorin]\r\nboard=4\r\n; bleibt\r\n[Best3x3]\r\nname1=Eva\r\n"
                       "date1=01.02.25\r\nmoves1=5\r\n";
constexpr uid_t Fremder = 65534;

enum class TArt { Einstellungen, Ergebnis, Loeschen };

void Speichere(TArt art, const std::filesystem::path& pfad) {
    const TRegionaleEinstellungen regional(Deutsch);
    switch (art) {
    case TArt::Einstellungen:
        SchreibeEinstellungen(pfad, TEinstellungen{5, false});
        break;
    case TArt::Ergebnis:
        SchreibeBestenliste(pfad, 3, TBestEintrag{"Anna", 45000.5, 3}, regional);
        break;
    case TArt::Loeschen:
        LoescheBestenliste(pfad);
        break;
    }
}

QStringList Eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                  QDir::System);
}

// A small file system that is full, where root may mount one; else no file may grow beyond
// one byte (TSchreibsperre), which fails a write the same way.
struct TVollerDatentraeger {
    explicit TVollerDatentraeger(const QString& ordner) : Ordner(ordner) {
        const QByteArray pfad = QFile::encodeName(ordner);
        Eingehaengt = ::geteuid() == 0 &&
                      ::mount("tmpfs", pfad.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        if (!Eingehaengt)
            qInfo("kein tmpfs: eine Grenze der Dateigröße lässt das Schreiben scheitern");
    }
    ~TVollerDatentraeger() {
        if (Eingehaengt)
            ::umount2(QFile::encodeName(Ordner).constData(), MNT_DETACH);
    }
    // Fills what is left, once the settings file is there.
    void Fuelle() {
        if (!Eingehaengt) {
            Sperre.emplace();
            return;
        }
        QFile fueller(Ordner + QStringLiteral("/fueller"));
        if (fueller.open(QIODevice::WriteOnly))
            while (fueller.write(QByteArray(1024, 'x')) > 0 && fueller.flush())
                ;
    }
    QString Ordner;
    bool Eingehaengt = false;
    std::optional<TSchreibsperre> Sperre;
};

// Holds the lock a save takes (a write lock on the file, created where missing) as another
// process would; or, with F_RDLCK, a reader's lock, as a user who may only read the file can.
class TDateiSperre {
public:
    explicit TDateiSperre(const QString& datei, short art = F_WRLCK)
        : Fd(::open(QFile::encodeName(datei).constData(),
                    (art == F_RDLCK ? O_RDONLY : O_WRONLY | O_CREAT) | O_CLOEXEC, 0644)) {
        struct flock sperre {};
        sperre.l_type = art;
        Gesperrt = Fd >= 0 && ::fcntl(Fd, F_OFD_SETLK, &sperre) == 0;
    }
    ~TDateiSperre() {
        if (Fd >= 0)
            ::close(Fd);
    }
    TDateiSperre(const TDateiSperre&) = delete;
    TDateiSperre& operator=(const TDateiSperre&) = delete;
    void Gib() {
        struct flock frei {};
        frei.l_type = F_UNLCK;
        ::fcntl(Fd, F_OFD_SETLK, &frei);
    }
    bool Gesperrt = false;

private:
    int Fd = -1;
};

// While alive, every allocation of more than `grenze` bytes fails, as when memory runs out (the
// program's allocations, Qt's and the standard library's all come through malloc).
std::size_t SpeicherGrenze = 0;

class TSpeicherGrenze {
public:
    explicit TSpeicherGrenze(std::size_t grenze) { SpeicherGrenze = grenze; }
    ~TSpeicherGrenze() { SpeicherGrenze = 0; }
    TSpeicherGrenze(const TSpeicherGrenze&) = delete;
    TSpeicherGrenze& operator=(const TSpeicherGrenze&) = delete;
};

} // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(std::size_t groesse);
extern "C" void* __libc_realloc(void* alt, std::size_t groesse);

extern "C" void* malloc(std::size_t groesse) {
    if (SpeicherGrenze != 0 && groesse > SpeicherGrenze) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(groesse);
}

extern "C" void* realloc(void* alt, std::size_t groesse) {
    if (SpeicherGrenze != 0 && groesse > SpeicherGrenze) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(alt, groesse);
}
#endif

class TTestSpeichern : public QObject {
    Q_OBJECT

private slots:
    void SchreibfehlerWerfenMitGrundUndLassenDieDateiStehen_data();
    void SchreibfehlerWerfenMitGrundUndLassenDieDateiStehen();
    void EinSpaeteresErgebnisLaesstDasFruehereStehen();
    void FremdeErgebnisseBleibenWortgetreu();
    void EineSpeicherungWartetAufDieAndere();
    void VerweiseGeltenNurVomBenutzerOderRoot_data();
    void VerweiseGeltenNurVomBenutzerOderRoot();
    void NurEigeneAlteHilfsdateienWerdenEntfernt();
    void NeueDateiFolgtDemOrdner_data();
    void NeueDateiFolgtDemOrdner();
    void OhneSpeicherScheitertDieSpeicherungOhneAbbruch();
};

void TTestSpeichern::SchreibfehlerWerfenMitGrundUndLassenDieDateiStehen_data() {
    QTest::addColumn<TArt>("art");
    QTest::addColumn<QString>("fehler");
    const std::pair<TArt, const char*> arten[] = {{TArt::Einstellungen, "Einstellungen"},
                                                  {TArt::Ergebnis, "Ergebnis"},
                                                  {TArt::Loeschen, "Loeschen"}};
    for (const auto& [art, name] : arten)
        for (const char* fehler :
             {"Ordner ist eine Datei", "schreibgeschuetzt", "Datentraeger voll", "gesperrt",
              "lesegesperrt", "fremder Verweis"}) {
            // Erasing from a file that reads as none has nothing to do, and so cannot fail.
            const bool nichtsZuTun =
                art == TArt::Loeschen && (qstrcmp(fehler, "fremder Verweis") == 0 ||
                                          qstrcmp(fehler, "Ordner ist eine Datei") == 0);
            if (!nichtsZuTun)
                QTest::addRow("%s, %s", name, fehler) << art << QString::fromLatin1(fehler);
        }
}

// The save throws an error that names the file and the system's reason, the file keeps its
// bytes, and nothing is left beside it.
void TTestSpeichern::SchreibfehlerWerfenMitGrundUndLassenDieDateiStehen() {
    QFETCH(TArt, art);
    QFETCH(QString, fehler);
    const TSperrWarte warte(200);
    QTemporaryDir basis;
    QVERIFY(basis.isValid());
    const QString ordner = basis.filePath(QStringLiteral("ordner"));
    QVERIFY(QDir().mkdir(ordner));
    std::optional<TVollerDatentraeger> voll;
    if (fehler == u"Datentraeger voll")
        voll.emplace(ordner);
    const QString datei = ordner + QStringLiteral("/Zellorin.ini");
    QVERIFY(SchreibeDatei(datei, Alt));
    QString pfad = datei;
    QString geprueft = datei;
    std::optional<TDateiSperre> gesperrt;
    if (fehler == u"Ordner ist eine Datei") {
        pfad = datei + QStringLiteral("/Zellorin.ini");
    } else if (fehler == u"schreibgeschuetzt") {
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup));
    } else if (fehler == u"Datentraeger voll") {
        voll->Fuelle();
    } else if (fehler == u"gesperrt" || fehler == u"lesegesperrt") {
        // A reader's lock holds the save up as another save does: no save goes on unlocked.
        gesperrt.emplace(datei, fehler == u"gesperrt" ? F_WRLCK : F_RDLCK);
        QVERIFY(gesperrt->Gesperrt);
    } else if (fehler == u"fremder Verweis") {
        if (::geteuid() != 0)
            QSKIP("Nur root kann einen Verweis eines anderen Benutzers anlegen");
        geprueft = ordner + QStringLiteral("/opfer.ini");
        QVERIFY(QFile::rename(datei, geprueft));
        QVERIFY(QFile::link(QStringLiteral("opfer.ini"), datei));
        QCOMPARE(::lchown(QFile::encodeName(datei).constData(), Fremder, Fremder), 0);
    }
    const QStringList vorher = Eintraege(ordner);

    QString grund;
    QString gemeldet;
    QElapsedTimer uhr;
    uhr.start();
    try {
        Speichere(art, Pfad(pfad));
    } catch (const EIniFehler& f) {
        gemeldet = f.Datei();
        grund = f.Grund();
    }
    const qint64 dauer = uhr.elapsed();
    if (voll)
        voll->Sperre.reset();
    QVERIFY2(!grund.isEmpty(), "kein Fehler gemeldet");
    QCOMPARE(gemeldet, QFileInfo(pfad).absoluteFilePath());
    if (gesperrt)
        QVERIFY2(dauer >= Plattform::SperrWarteMs() - 50 && dauer < 5000, qPrintable(grund));
    if (fehler == u"lesegesperrt")
        QVERIFY2(grund.contains(QStringLiteral("zum Lesen gesperrt")), qPrintable(grund));
    QCOMPARE(LiesDatei(geprueft), Alt);
    QCOMPARE(Eintraege(ordner), vorher);
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
}

// Two windows that each loaded the list at start: the later save keeps the earlier result.
void TTestSpeichern::EinSpaeteresErgebnisLaesstDasFruehereStehen() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = Pfad(ordner.filePath(QStringLiteral("Zellorin.ini")));
    QVERIFY(SchreibeDatei(pfad, Alt));
    const TRegionaleEinstellungen regional(Deutsch);
    const TBestEintrag eva{"Eva", AlsTagZahl(QDateTime(QDate(2025, 2, 1), QTime(0, 0))), 5};
    const TBestEintrag anna{"Anna", 46000, 4};
    const TBestEintrag bert{"Bert", 46001, 6};

    QCOMPARE(SchreibeBestenliste(pfad, 3, anna, regional).Fuer(3), (TBestDreier{anna, eva, {}}));
    const TBestenliste liste = SchreibeBestenliste(pfad, 3, bert, regional);
    QCOMPARE(liste.Fuer(3), (TBestDreier{anna, eva, bert}));
    TBestenliste gelesen;
    LeereListe(gelesen);
    QVERIFY(LiesBestenliste(pfad, gelesen, regional));
    QCOMPARE(gelesen.Dreier, liste.Dreier);
    QVERIFY(LiesDatei(pfad).startsWith("[Zellorin]\r\nboard=4\r\n"));
}

// Results another player stored in other forms, in a file Windows Notepad saved as "Unicode":
// a new result goes in among them, and theirs are written back with their texts, in UTF-16.
void TTestSpeichern::FremdeErgebnisseBleibenWortgetreu() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = Pfad(ordner.filePath(QStringLiteral("Zellorin.ini")));
    const auto utf16 = [](const QString& text) {
        return "\xFF\xFE" +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    QVERIFY(
        SchreibeDatei(pfad, utf16(QStringLiteral("[Best3x3]\r\nname1=Zoë\r\n"
                                                 "date1=2025-02-01T09:00:00.250Z\r\n"
                                                 "moves1=04\r\nname2=Jürgen Ω\r\n"
                                                 "date2=01.01.1970 00:00:00\r\nmoves2=7\r\n"))));
    const TRegionaleEinstellungen regional(Deutsch);
    const TBestEintrag anna{"Anna", AlsTagZahl(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), 5};
    const TBestenliste liste = SchreibeBestenliste(pfad, 3, anna, regional);
    QCOMPARE(liste.Fuer(3)[1], anna);

    const QByteArray bytes = LiesDatei(pfad);
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QVERIFY2(text.contains(QStringLiteral("[Best3x3]\r\nname1=Zoë\r\n"
                                          "date1=2025-02-01T09:00:00.250Z\r\nmoves1=04\r\n"
                                          "name2=Anna\r\ndate2=02.01.26\r\nmoves2=5\r\n"
                                          "name3=Jürgen Ω\r\ndate3=01.01.1970 00:00:00\r\n"
                                          "moves3=7\r\n")),
             qPrintable(text));
}

// A lock released within the second is waited for, and the save then goes through.
void TTestSpeichern::EineSpeicherungWartetAufDieAndere() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    TDateiSperre sperre(Plattform::AlsText(pfad));
    QVERIFY(sperre.Gesperrt);
    // The release is timed from before the save starts, on the clock the check reads: however
    // late either thread runs on a loaded machine, the save cannot end before 300 ms, and the
    // lock is free 700 ms before the save would give up.
    QElapsedTimer uhr;
    uhr.start();
    const auto frei = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    std::thread freigabe([&sperre, frei] {
        std::this_thread::sleep_until(frei);
        sperre.Gib();
    });
    bool geworfen = false;
    try {
        SchreibeEinstellungen(pfad, TEinstellungen{4, true});
    } catch (const EIniFehler&) {
        geworfen = true;
    }
    freigabe.join();
    QVERIFY(!geworfen);
    QVERIFY(uhr.elapsed() >= 250);
    TEinstellungen gelesen;
    LiesEinstellungen(pfad, gelesen);
    QCOMPARE(gelesen.Feldgroesse, 4);
}

void TTestSpeichern::VerweiseGeltenNurVomBenutzerOderRoot_data() {
    QTest::addColumn<QList<uid_t>>("besitzer"); // of the links, from Zellorin.ini on
    QTest::addColumn<bool>("gefolgt");
    const uid_t ich = ::geteuid();
    QTest::newRow("eigener Verweis") << QList<uid_t>{ich} << true;
    QTest::newRow("Verweis von root") << QList<uid_t>{0} << true;
    QTest::newRow("fremder Verweis") << QList<uid_t>{Fremder} << false;
    QTest::newRow("eigener Verweis auf fremden") << QList<uid_t>{ich, Fremder} << false;
}

// Another user's link reads as no file and is not written through: in a shared folder it
// cannot aim one player's save at that player's own files.
void TTestSpeichern::VerweiseGeltenNurVomBenutzerOderRoot() {
    QFETCH(QList<uid_t>, besitzer);
    QFETCH(bool, gefolgt);
    if (::geteuid() != 0 && (besitzer.contains(Fremder) || besitzer.contains(0)))
        QSKIP("Nur root kann Verweise anderer Benutzer anlegen");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QByteArray ziel = "[Zellorin]\r\nboard=5\r\n";
    QVERIFY(SchreibeDatei(ordner.filePath(QStringLiteral("ziel.ini")), ziel));
    for (qsizetype i = 0; i < besitzer.size(); ++i) {
        const QString name = i == 0 ? QStringLiteral("Zellorin.ini") : QStringLiteral("v%1").arg(i);
        const QString weiter =
            i + 1 < besitzer.size() ? QStringLiteral("v%1").arg(i + 1) : QStringLiteral("ziel.ini");
        const QByteArray verweis = QFile::encodeName(ordner.filePath(name));
        QCOMPARE(::symlink(QFile::encodeName(weiter).constData(), verweis.constData()), 0);
        // The group stays: a user may not give a file the group whose number is the user's id.
        QCOMPARE(::lchown(verweis.constData(), besitzer[i], static_cast<gid_t>(-1)), 0);
    }
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    TEinstellungen gelesen;
    LiesEinstellungen(pfad, gelesen);
    QCOMPARE(gelesen.Feldgroesse, gefolgt ? 5 : 3);

    bool geworfen = false;
    try {
        SchreibeEinstellungen(pfad, TEinstellungen{4, true});
    } catch (const EIniFehler&) {
        geworfen = true;
    }
    QCOMPARE(geworfen, !gefolgt);
    QCOMPARE(
        LiesDatei(ordner.filePath(QStringLiteral("ziel.ini"))).startsWith("[Zellorin]\r\nboard=4"),
        gefolgt);
    QVERIFY(QFileInfo(ordner.filePath(QStringLiteral("Zellorin.ini"))).isSymLink());
}

// The temporary a kill during a save left goes at the next save, beside the file a link points
// to (every save holds the lock while its temporary exists, so it is the only one); files a
// person named, even like temporaries, stay.
void TTestSpeichern::NurEigeneAlteHilfsdateienWerdenEntfernt() {
    struct TDatei {
        const char* Name;
        bool Bleibt;
    };
    const TDatei dateien[] = {
        {".spiel.ini.zellorin-neu", false},
        {".spiel.ini.zellorin-cFNq1y", true}, // the form of an earlier version: not ours now
        {".Zellorin.ini.zellorin-neu", true}, // beside the link, not the file
        {"spiel.ini.backup", true},
        {"spiel.ini.cFNqjy", true}, // named like an old temporary of Qt
        {"Zellorin.ini.backup", true},
    };
    QTemporaryDir basis;
    QVERIFY(basis.isValid());
    const QString ziel = basis.filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkdir(ziel));
    QVERIFY(SchreibeDatei(ziel + QStringLiteral("/spiel.ini"), "[Zellorin]\r\nboard=5\r\n"));
    QVERIFY(QFile::link(QStringLiteral("ziel/spiel.ini"),
                        basis.filePath(QStringLiteral("Zellorin.ini"))));
    for (const TDatei& datei : dateien) {
        const QString ordner = QByteArray(datei.Name).contains("spiel") ? ziel : basis.path();
        QVERIFY(SchreibeDatei(ordner + u'/' + QLatin1String(datei.Name), "[Zellorin]\r\n"));
    }

    SchreibeEinstellungen(IniDateiIn(Pfad(basis.path())), TEinstellungen{4, true});
    for (const TDatei& datei : dateien) {
        const QString ordner = QByteArray(datei.Name).contains("spiel") ? ziel : basis.path();
        QVERIFY2(QFileInfo::exists(ordner + u'/' + QLatin1String(datei.Name)) == datei.Bleibt,
                 datei.Name);
    }
    QVERIFY(LiesDatei(ziel + QStringLiteral("/spiel.ini")).startsWith("[Zellorin]\r\nboard=4\r\n"));
    // The save's own temporary is gone as well.
    qsizetype bleiben = 1;
    for (const TDatei& datei : dateien)
        bleiben += QByteArray(datei.Name).contains("spiel") && datei.Bleibt;
    QCOMPARE(Eintraege(ziel).size(), bleiben);
}

void TTestSpeichern::NeueDateiFolgtDemOrdner_data() {
    QTest::addColumn<int>("ordnerRechte");
    QTest::addColumn<uid_t>("ordnerBesitzer"); // ::geteuid() for the user's own
    QTest::addColumn<int>("dateiRechte");
    QTest::addColumn<uid_t>("dateiBesitzer");
    const uid_t ich = ::geteuid();
    QTest::newRow("eigener Ordner") << 0755 << ich << 0644 << ich;
    QTest::newRow("Gruppe schreibt, ohne Set-Group-ID") << 0775 << ich << 0644 << ich;
    // Set-group-ID and group write: the folder is meant to be shared by its group.
    QTest::newRow("Gruppenordner") << 02775 << ich << 0664 << ich;
    QTest::newRow("Set-Group-ID, Gruppe liest nur") << 02755 << ich << 0644 << ich;
    // Root playing a player's copy leaves the player a file the player can write.
    QTest::newRow("root im Ordner eines Spielers") << 0755 << Fremder << 0644 << Fremder;
}

// A file made by the first save (umask 022): writable for the group where the folder is shared
// by its group, and owned by the folder's owner where root makes it in another user's folder.
void TTestSpeichern::NeueDateiFolgtDemOrdner() {
    QFETCH(int, ordnerRechte);
    QFETCH(uid_t, ordnerBesitzer);
    QFETCH(int, dateiRechte);
    QFETCH(uid_t, dateiBesitzer);
    if (ordnerBesitzer != ::geteuid() && ::geteuid() != 0)
        QSKIP("Nur root kann einen Ordner eines anderen Benutzers anlegen");
    QTemporaryDir basis;
    QVERIFY(basis.isValid());
    const QByteArray ordner = QFile::encodeName(basis.filePath(QStringLiteral("geteilt")));
    QCOMPARE(::mkdir(ordner.constData(), 0700), 0);
    QCOMPARE(::chown(ordner.constData(), ordnerBesitzer, static_cast<gid_t>(-1)), 0);
    QCOMPARE(::chmod(ordner.constData(), static_cast<mode_t>(ordnerRechte)), 0);
    const auto pfad = IniDateiIn(Pfad(QFile::decodeName(ordner)));
    const mode_t maske = ::umask(022);
    try {
        Speichere(TArt::Ergebnis, pfad);
        Speichere(TArt::Einstellungen, pfad);
    } catch (const EIniFehler& fehler) {
        ::umask(maske);
        QFAIL(fehler.what());
    }
    ::umask(maske);
    struct stat info {};
    QCOMPARE(::stat(pfad.c_str(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), dateiRechte);
    QCOMPARE(info.st_uid, dateiBesitzer);
    QCOMPARE(Eintraege(QFile::decodeName(ordner)), QStringList{QStringLiteral("Zellorin.ini")});
}

// Memory running out while a 1 MiB file of a million empty lines is read or saved: the save
// fails as a save fails (EIniFehler), the file stays, and reading gives the defaults.
void TTestSpeichern::OhneSpeicherScheitertDieSpeicherungOhneAbbruch() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("die Sanitizer-Prüfung bringt ihre eigene Speicherverwaltung mit");
#endif
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const auto pfad = IniDateiIn(Pfad(ordner.path()));
    const QByteArray inhalt = "[Zellorin]\rboard=4\r" + QByteArray((1 << 20) - 4096, '\r');
    QVERIFY(SchreibeDatei(pfad, inhalt));
    for (const std::size_t grenze : {std::size_t(64) << 10, std::size_t(1) << 20,
                                     std::size_t(4) << 20, std::size_t(16) << 20}) {
        QString grund;
        TEinstellungen gelesen;
        {
            const TSpeicherGrenze eng(grenze);
            try {
                Speichere(TArt::Ergebnis, pfad);
            } catch (const EIniFehler& fehler) {
                grund = fehler.Grund();
            } catch (const std::bad_alloc&) {
                grund = QStringLiteral("bad_alloc");
            }
            LiesEinstellungen(pfad, gelesen);
        }
        QVERIFY2(grund == QStringLiteral("der Arbeitsspeicher reicht dafür nicht aus"),
                 qPrintable(QStringLiteral("%1 Bytes: %2").arg(grenze).arg(grund)));
        QCOMPARE(gelesen.Feldgroesse, 3);
        QCOMPARE(LiesDatei(pfad), inhalt);
    }
    Speichere(TArt::Ergebnis, pfad); // with the memory back it works
    QVERIFY(LiesDatei(pfad).contains("name1=Anna"));
}

QTEST_GUILESS_MAIN(TTestSpeichern)
#include "test_speichern.moc"
