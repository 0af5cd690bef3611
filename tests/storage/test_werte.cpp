// tests/storage/test_werte.cpp – integer, boolean and text values of the settings file as tables.
#include "storage/werte.h"
#include "tests/testhilfe.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

// Table-driven checks of the value conversions in storage/werte.h. Each slot ending in _data fills
// rows, and Qt Test then runs the slot of the same name without the suffix once per row, fetching
// the columns by name.
class TTestWerte : public QObject {
    Q_OBJECT

private slots:
    void GanzzahlenWieStrToIntDef_data();
    void GanzzahlenWieStrToIntDef();
    void GeschriebeneGanzzahlenKommenZurueck();
    void WahrheitswerteSindGanzzahlenUngleichNull_data();
    void WahrheitswerteSindGanzzahlenUngleichNull();
    void WerteWerdenNurWennNoetigInAnfuehrungszeichenGesetzt_data();
    void WerteWerdenNurWennNoetigInAnfuehrungszeichenGesetzt();
    void GelesenerWertVerliertBlanksUndEinPaarAnfuehrungszeichen_data();
    void GelesenerWertVerliertBlanksUndEinPaarAnfuehrungszeichen();
    void Windows1252InBeideRichtungen();
    void AusserhalbDesCodepagesDieBesteEntsprechung_data();
    void AusserhalbDesCodepagesDieBesteEntsprechung();
    void Windows1252WieDerKonverterDesSystems();
    void Utf8OhneMarkeOderZufaelligGueltigesWindows1252_data();
    void Utf8OhneMarkeOderZufaelligGueltigesWindows1252();
    void EchterTextJederSchriftBleibtUtf8();
};

// Rows for TextAlsGanzzahl with default 99. Decimal text may carry a sign, leading zeros or
// leading blanks. Hex after 0x, 0X or $ is read as a 32-bit pattern. Out-of-range, empty, trailing
// or non-ASCII text gives the default.
void TTestWerte::GanzzahlenWieStrToIntDef_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("erwartet");
    // Must equal the 99 that GanzzahlenWieStrToIntDef passes, since every rejecting row expects
    // exactly this value.
    const int vorgabe = 99;

    QTest::newRow("dezimal") << "4" << 4;
    QTest::newRow("negativ") << "-12" << -12;
    QTest::newRow("Pluszeichen") << "+7" << 7;
    QTest::newRow("fuehrende Nullen") << "0004" << 4;
    QTest::newRow("fuehrende Blanks") << "  5" << 5;
    QTest::newRow("groesster Wert") << "2147483647" << 2147483647;
    // -2147483647 - 1 spells INT_MIN without the literal 2147483648, which does not fit in int
    // before it is negated.
    QTest::newRow("kleinster Wert") << "-2147483648" << (-2147483647 - 1);
    QTest::newRow("zu gross") << "2147483648" << vorgabe;
    QTest::newRow("zu klein") << "-2147483649" << vorgabe;
    QTest::newRow("viel zu gross") << "99999999999999999999999" << vorgabe;
    QTest::newRow("0x") << "0x4" << 4;
    QTest::newRow("0X gross") << "0X1f" << 31;
    QTest::newRow("Dollar") << "$4" << 4;
    QTest::newRow("Dollar gemischt") << "$aB" << 171;
    // Hex is taken as an unsigned 32-bit pattern: eight F digits are 0xFFFFFFFF, which as qint32
    // is -1, and 0x80000000 becomes INT_MIN the same way.
    QTest::newRow("8 Hexziffern ergeben das Bitmuster") << "$FFFFFFFF" << -1;
    QTest::newRow("0x80000000") << "0x80000000" << (-2147483647 - 1);
    QTest::newRow("fuehrende Hexnullen") << "$000000010" << 16;
    // Nine significant hex digits exceed 32 bits and give the default, whereas the leading zeros
    // of the row before do not count toward the limit.
    QTest::newRow("mehr als 32 Bit") << "$100000000" << vorgabe;
    QTest::newRow("negatives Hex") << "-$10" << -16;
    QTest::newRow("nur 0x") << "0x" << vorgabe;
    QTest::newRow("nur Dollar") << "$" << vorgabe;
    QTest::newRow("Hex mit fremdem Zeichen") << "$1G" << vorgabe;
    QTest::newRow("leer") << "" << vorgabe;
    QTest::newRow("Buchstaben") << "abc" << vorgabe;
    QTest::newRow("nur Vorzeichen") << "-" << vorgabe;
    QTest::newRow("Zahl mit Rest") << "12abc" << vorgabe;
    // Leading blanks are skipped but trailing ones are not: any character after the digits rejects
    // the whole text.
    QTest::newRow("Blank danach") << "5 " << vorgabe;
    QTest::newRow("Komma") << "1,5" << vorgabe;
    QTest::newRow("Exponent") << "1e3" << vorgabe;
    // Only ASCII digits count, so digits of other scripts and full-width forms still give the
    // default.
    QTest::newRow("arabisch-indische Ziffer") << QStringLiteral("\u0664") << vorgabe;
    QTest::newRow("vollbreite Ziffer") << QStringLiteral("\uFF14") << vorgabe;
}

// Passing the same 99 as the rows' default makes a rejected text distinguishable from a parsed
// number.
void TTestWerte::GanzzahlenWieStrToIntDef() {
    QFETCH(QString, text);
    QFETCH(int, erwartet);
    QCOMPARE(TextAlsGanzzahl(text, 99), erwartet);
}

// GanzzahlAlsText must write text that TextAlsGanzzahl reads back exactly, both int extremes
// included. The default 42 is not among the values, so a failed parse cannot pass unnoticed.
void TTestWerte::GeschriebeneGanzzahlenKommenZurueck() {
    for (const qint32 wert : {0, 1, -1, 3, 2147483647, -2147483647 - 1}) {
        QCOMPARE(TextAlsGanzzahl(GanzzahlAlsText(wert), 42), wert);
    }
    // Negative numbers are written as plain decimal with a minus sign, not as a hex pattern.
    QCOMPARE(GanzzahlAlsText(-17), QStringLiteral("-17"));
}

// Any text that parses as a nonzero integer, hex included, is true, and zero is false. The default
// applies only when the text is no integer at all, so the word true is not recognised.
void TTestWerte::WahrheitswerteSindGanzzahlenUngleichNull_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vorgabe");
    QTest::addColumn<bool>("erwartet");

    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("2") << "2" << false << true;
    QTest::newRow("-1") << "-1" << false << true;
    QTest::newRow("$10") << "$10" << false << true;
    // The default is set opposite to the expected result, so these rows can pass only by parsing,
    // not by falling back.
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("0x0") << "0x0" << true << false;
    QTest::newRow("leer, Vorgabe an") << "" << true << true;
    QTest::newRow("leer, Vorgabe aus") << "" << false << false;
    QTest::newRow("Wort, Vorgabe an") << "true" << true << true;
    QTest::newRow("Wort, Vorgabe aus") << "true" << false << false;
}

void TTestWerte::WahrheitswerteSindGanzzahlenUngleichNull() {
    QFETCH(QString, text);
    QFETCH(bool, vorgabe);
    QFETCH(bool, erwartet);
    QCOMPARE(TextAlsWahrheitswert(text, vorgabe), erwartet);
    // Writing always gives 1 for true and 0 for false, whatever integer the text held.
    QCOMPARE(WahrheitswertAlsText(erwartet), erwartet ? QStringLiteral("1") : QStringLiteral("0"));
}

// WertFuerZeile adds double quotes only where reading back would otherwise change the value:
// blanks or tabs at either end, or a matching pair of quotes around it. Line breaks become single
// blanks.
void TTestWerte::WerteWerdenNurWennNoetigInAnfuehrungszeichenGesetzt_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("zeile");

    QTest::newRow("einfach") << "Anna Lena"
                             << "Anna Lena";
    QTest::newRow("leer") << ""
                          << "";
    QTest::newRow("Blanks aussen") << " Anna "
                                   << "\" Anna \"";
    QTest::newRow("nur Blanks") << "  "
                                << "\"  \"";
    QTest::newRow("Tabulator am Ende") << "x\t"
                                       << "\"x\t\"";
    // A value already in double quotes gets another pair, because reading strips exactly one pair.
    QTest::newRow("in doppelten Anfuehrungszeichen") << "\"x\""
                                                     << "\"\"x\"\"";
    QTest::newRow("in einfachen Anfuehrungszeichen") << "'x'"
                                                     << "\"'x'\"";
    // Mismatched or lone quote characters survive reading unchanged, so they are written bare.
    QTest::newRow("gemischte Anfuehrungszeichen") << "\"x'"
                                                  << "\"x'";
    QTest::newRow("ein Anfuehrungszeichen") << "\""
                                            << "\"";
    // \r\n counts as one break and becomes one blank, as do a lone \r and a lone \n.
    QTest::newRow("Zeilenumbrueche") << "a\r\nb\nc\rd"
                                     << "a b c d";
    // A leading break turns into a blank at the edge, and that blank in turn forces quotes.
    QTest::newRow("Umbruch am Rand") << "\nx"
                                     << "\" x\"";
}

// After checking the written line, the slot reads it back and expects the value with its breaks
// replaced. \r\n is replaced before single \r and \n, so each pair yields one blank, not two.
void TTestWerte::WerteWerdenNurWennNoetigInAnfuehrungszeichenGesetzt() {
    QFETCH(QString, wert);
    QFETCH(QString, zeile);
    QCOMPARE(WertFuerZeile(wert), zeile);
    QString ohneUmbruch = wert;
    ohneUmbruch.replace(QLatin1String("\r\n"), QLatin1String(" "));
    ohneUmbruch.replace(u'\r', u' ').replace(u'\n', u' ');
    QCOMPARE(WertAusZeile(zeile), ohneUmbruch);
}

// Rows for WertAusZeile alone: it trims blanks and tabs at both ends, then removes one pair of
// matching double or single quotes and keeps everything inside as it is.
void TTestWerte::GelesenerWertVerliertBlanksUndEinPaarAnfuehrungszeichen_data() {
    QTest::addColumn<QString>("roh");
    QTest::addColumn<QString>("wert");

    QTest::newRow("Blanks und Tabulatoren") << " \t 4 \t"
                                            << "4";
    QTest::newRow("doppelte Anfuehrungszeichen") << "  \"a b\"  "
                                                 << "a b";
    QTest::newRow("einfache Anfuehrungszeichen") << "'a b'"
                                                 << "a b";
    // Only the outermost pair is removed, so nested quotes keep their inner pair.
    QTest::newRow("nur ein Paar") << "\"\"a\"\""
                                  << "\"a\"";
    QTest::newRow("ungleiche Zeichen") << "\"a'"
                                       << "\"a'";
    QTest::newRow("einzelnes Zeichen") << "\""
                                       << "\"";
    // A pair of quotes with nothing between them reads as the empty value.
    QTest::newRow("leere Anfuehrungszeichen") << "\"\""
                                              << "";
    QTest::newRow("Blanks innen bleiben") << "a   b"
                                          << "a   b";
}

void TTestWerte::GelesenerWertVerliertBlanksUndEinPaarAnfuehrungszeichen() {
    QFETCH(QString, roh);
    QFETCH(QString, wert);
    QCOMPARE(WertAusZeile(roh), wert);
}

// "€" is 0x80 and "ü" is 0xFC in Windows-1252, checked in both directions.
void TTestWerte::Windows1252InBeideRichtungen() {
    QCOMPARE(AlsWindows1252(QStringLiteral("€ü")), QByteArray("\x80\xfc"));
    QCOMPARE(AusWindows1252("\x80\xfc"), QStringLiteral("€ü"));
    // Every byte reads as a character that is written back as the same byte.
    QByteArray alle(256, '\0');
    // Index i holds byte i, so a mismatch at a position names the byte directly.
    for (int i = 0; i < 256; ++i)
        alle[i] = static_cast<char>(i);
    const QString text = AusWindows1252(alle);
    // Each byte decodes to exactly one UTF-16 unit, so the sizes match, and re-encoding must give
    // back every byte.
    QCOMPARE(text.size(), 256);
    QCOMPARE(AlsWindows1252(text), alle);
    // Spot checks in the 0x80–0x9F block, where Windows-1252 has printable letters that Latin-1
    // would treat as control codes.
    QCOMPARE(text.at(0x8A), QChar(u'Š'));
    QCOMPARE(text.at(0x9F), QChar(u'Ÿ'));
}

// Characters outside the code page become the nearest Windows-1252 letter with its marks dropped.
// Where no letter fits, each character becomes one "?", and a surrogate pair counts as one
// character.
void TTestWerte::AusserhalbDesCodepagesDieBesteEntsprechung_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // "ó" exists in the code page and stays as 0xF3, while "Ł" and "ź" lose their marks.
    QTest::newRow("Buchstaben mit Strich und Akzent") << QStringLiteral("Łódź Łukasz")
                                                      << QByteArray("L\xf3"
                                                                    "dz Lukasz");
    QTest::newRow("rumänisch, vietnamesisch")
        << QStringLiteral("Ștefan Nguyễn") << QByteArray("Stefan Nguyen");
    QTest::newRow("Vollbreite Buchstaben") << QStringLiteral("ＡＢｃ") << QByteArray("ABc");
    QTest::newRow("Surrogatpaar: ein Zeichen, ein ?")
        << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("andere Schriften") << QStringLiteral("Ωμέγα Иван") << QByteArray("????? ????");
    // Only letters get a best fit. Full-width quotes, brackets, equals signs and arrows, which
    // could mean something in a line of the file, become "?".
    QTest::newRow("keine Buchstaben werden zu Zeichen der Zeile")
        << QStringLiteral("\uFF02x\uFF02 \uFF3B\uFF1D\u2192") << QByteArray("?x? ???");
    // A letter whose nearest plain form would take two letters becomes a single "?" instead, so
    // the text never grows.
    QTest::newRow("ein Buchstabe wird nie zu zweien") << QStringLiteral("ǅ") << QByteArray("?");
}

void TTestWerte::AusserhalbDesCodepagesDieBesteEntsprechung() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(AlsWindows1252(text), bytes);
    // Blanks at both ends force quotes, so this checks that the best-fit text also survives
    // writing a line, encoding, decoding and reading it back.
    QCOMPARE(GespeicherteForm(u' ' + text + u' '), AusWindows1252(" " + bytes + " "));
}

void TTestWerte::Windows1252WieDerKonverterDesSystems() {
    // ICU's converter, taken by name, is the reference for the program's own table.
    QStringDecoder dekodierer("windows-1252");
    QStringEncoder kodierer("windows-1252");
    // Without ICU, QStringDecoder knows no windows-1252 by name, and the test is skipped rather
    // than failed.
    if (!dekodierer.isValid() || !kodierer.isValid())
        QSKIP("Qt ohne ICU: kein windows-1252 zum Vergleich");

    QByteArray alle(256, '\0');
    for (int i = 0; i < 256; ++i)
        alle[i] = static_cast<char>(i);
    const QString referenz = dekodierer.decode(alle);
    QCOMPARE(referenz.size(), 256);
    const QString gelesen = AusWindows1252(alle);
    // Every byte must decode to the same code point as ICU's. The message gives the byte and both
    // code points in hex.
    for (int i = 0; i < 256; ++i)
        QVERIFY2(gelesen[i] == referenz[i],
                 qPrintable(QStringLiteral("Byte 0x%1: U+%2 statt U+%3")
                                .arg(i, 2, 16, QChar(u'0'))
                                .arg(gelesen[i].unicode(), 4, 16, QChar(u'0'))
                                .arg(referenz[i].unicode(), 4, 16, QChar(u'0'))));

    // Every code point: ICU writes one byte for a character of the code page and the
    // substitute 0x1A (or nothing) for any other, where the program writes "?" or, for a
    // letter, the letter that fits best.
    int imCodepage = 0;
    // Walks every Unicode scalar value. Surrogate code points are skipped, since they are no
    // characters on their own.
    for (char32_t punkt = 0; punkt <= 0x10FFFF; ++punkt) {
        if (punkt >= 0xD800 && punkt <= 0xDFFF)
            continue;
        // Not QString::fromUcs4: it would drop U+FEFF as a byte order mark.
        const QString zeichen = QStringView(QChar::fromUcs4(punkt)).toString();
        const QByteArray ihre = kodierer.encode(zeichen);
        // ICU's output counts as inside the code page only when it is a single byte other than the
        // substitute 0x1A, with U+001A itself as the one exception.
        const bool kodierbar = ihre.size() == 1 && (ihre[0] != '\x1a' || punkt == 0x1A);
        const QByteArray erwartet = kodierbar ? ihre : QByteArray("?");
        if (kodierbar)
            ++imCodepage;
        const QByteArray unsere = AlsWindows1252(zeichen);
        // A deviation from ICU is allowed only for a letter outside the code page that was written
        // as one byte decoding to a letter, which is the best fit checked above.
        const bool besteEntsprechung = !kodierbar && QChar::isLetter(punkt) && unsere.size() == 1 &&
                                       AusWindows1252(unsere)[0].isLetter();
        // IstWindows1252 must agree with ICU for every code point, even where the written bytes
        // may differ.
        if ((unsere != erwartet && !besteEntsprechung) || IstWindows1252(zeichen[0]) != kodierbar)
            QFAIL(qPrintable(QStringLiteral("U+%1: %2 statt %3")
                                 .arg(static_cast<uint>(punkt), 4, 16, QChar(u'0'))
                                 .arg(QString::fromLatin1(unsere.toHex()),
                                      QString::fromLatin1(erwartet.toHex()))));
    }
    // ICU must accept exactly 256 code points, as many as there are byte values.
    QCOMPARE(imCodepage, 256);
}

// The same name is either genuine UTF-8 in many scripts, which must read as UTF-8, or Windows-1252
// bytes that happen to be valid UTF-8 as well, which must read as Windows-1252.
void TTestWerte::Utf8OhneMarkeOderZufaelligGueltigesWindows1252_data() {
    // A name in a file without a mark: Notepad's UTF-8, or what the program wrote in
    // Windows-1252 and happens to be valid UTF-8 as well.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("utf8");
    for (const char* text :
         {"Jürgen ß €",  "Dąbrowski",  "DĄBROWSKI",     "Łukasz", "Ștefan",        "Şahin İlkay",
          "Nguyễn Thị",  "Dvořák",     "Þórður",        "STRAẞE", "Zoë Ω",         "Γιώργος",
          "Иван Петров", "東京タワー", "Tシャツ",       "김민준", "“Zitat” – 5 €", "Hawaiʻi",
          "Məmmədov",    "😀",          "\U0001FAE8 neu"})
        QTest::newRow(text) << QByteArray(text) << true;
    // Each name is encoded to Windows-1252 first; the test slot asserts that the resulting bytes
    // still pass isValidUtf8, so validity alone cannot decide these rows.
    for (const char* text :
         {"Heiß–Kalt", "Strauß™", "GRÜ–N", "MÖ…X", "JOSÉ–MARIA", "Groß»", "Â€", "×–Max"})
        QTest::newRow(text) << AlsWindows1252(QString::fromUtf8(text)) << false;
}

void TTestWerte::Utf8OhneMarkeOderZufaelligGueltigesWindows1252() {
    QFETCH(QByteArray, name);
    QFETCH(bool, utf8);
    // Guards the rows themselves: a name that is not valid UTF-8 would make the check trivial.
    QVERIFY(name.isValidUtf8());
    // The name sits in a small file with CRLF lines and two sections, so detection sees it among
    // plain ASCII lines.
    const QByteArray datei = "[Zellorin]\r\nboard=4\r\n[Best3x3]\r\nname1=" + name + "\r\n";
    const TKodierung kodierung = ErkenneKodierung(datei);
    QCOMPARE(kodierung.Art, utf8 ? TKodierung::Utf8 : TKodierung::Windows1252);
    // Both outcomes must be reported as certain, not as a guess.
    QVERIFY(kodierung.Sicher);
}

// Collects distinct non-ASCII texts from Qt's locale data and requires ErkenneKodierung to read
// each one as UTF-8.
void TTestWerte::EchterTextJederSchriftBleibtUtf8() {
    // Qt's texts of every language in its own script: names of languages, countries, months and
    // days, a long date. Each, saved by an editor as UTF-8, reads as UTF-8.
    QSet<QString> texte;
    // matchingLocales with all wildcards lists every locale Qt knows, and the QSet drops texts
    // that several locales share.
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        texte << locale.nativeLanguageName() << locale.nativeTerritoryName() << locale.monthName(3)
              << locale.dayName(1) << locale.toString(QDate(2026, 12, 15), QLocale::LongFormat);
    int geprueft = 0;
    for (const QString& text : std::as_const(texte)) {
        const QByteArray bytes = text.toUtf8();
        // The UTF-8 byte count equals the UTF-16 length only when every character is ASCII, which
        // reads the same in either encoding.
        if (bytes.size() == text.size())
            continue; // ASCII: any reading will do
        ++geprueft;
        QVERIFY2(ErkenneKodierung("[Best3x3]\r\nname1=" + bytes + "\r\n").Art == TKodierung::Utf8,
                 bytes.constData());
    }
    // Ensures the locale data supplied enough non-ASCII texts for the check to mean something.
    QVERIFY(geprueft > 500);
}

QTEST_GUILESS_MAIN(TTestWerte)
#include "test_werte.moc"
