// storage/inidatei.h – a line-preserving INI file in the Windows private-profile form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <stdexcept>

class TRegionaleEinstellungen;

// A failed write; names the file.
class EIniFehler : public std::runtime_error {
public:
    explicit EIniFehler(const QString& datei, const QString& grund = {});
    QString Datei() const { return DateiName; }

private:
    QString DateiName;
};

// Reads the whole file at construction: a missing file reads as empty, and so does anything that
// is not read (not a regular file, too large, unreadable), which UpdateFile then refuses to
// replace. Writes change the copy in memory; UpdateFile() replaces the file atomically with it.
// Lines the program does not change keep their bytes and place. Text is Windows-1252, or UTF-8
// or UTF-16 LE where the file is (see TKodierung), and is written back in the encoding it came
// in, with its byte order mark.
// A text value reads back exactly as written: a value with blanks at either end or in a
// pair of quotes is written in double quotes, line breaks in a value become blanks.
// Reading returns at most 2047 characters of a text.
class TIniDatei {
public:
    explicit TIniDatei(const std::filesystem::path& pfad);
    ~TIniDatei();
    TIniDatei(const TIniDatei&) = delete;
    TIniDatei& operator=(const TIniDatei&) = delete;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    double ReadDateTime(const QString& section, const QString& key, double def,
                        const TRegionaleEinstellungen& regional) const;
    bool SectionExists(const QString& section) const; // holds at least one key

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteDateTime(const QString& section, const QString& key, double value,
                       const TRegionaleEinstellungen& regional);
    void EraseSection(const QString& section);

    // Commits the changes (if any) in one atomic replace (Plattform::SpeichereDatei says how);
    // throws EIniFehler on failure.
    void UpdateFile();

    // The layer without a file, for checking it (the tests and the fuzz target use these;
    // the program itself does not): the keys of a section and the section names, each in
    // file order, first spelling of duplicates;
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;
    // replace the contents with these bytes (as if read from disk), and the bytes UpdateFile
    // would write.
    void LadeInhalt(const QByteArray& bytes);
    QByteArray Inhalt() const;
    // Whether there are changes that UpdateFile would write.
    bool Geaendert() const;

private:
    struct Daten;
    std::unique_ptr<Daten> D;
};
