// storage/inidatei.h – a line-preserving INI file in the Windows private-profile form.
#pragma once

#include "storage/werte.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Plattform {
class TZugriff;
}

// A failed write; names the file and, where known, the system's reason.
class EIniFehler : public std::runtime_error {
public:
    explicit EIniFehler(const QString& datei, const QString& grund = {});
    QString Datei() const { return DateiName; }
    QString Grund() const { return GrundText; }

private:
    QString DateiName;
    QString GrundText;
};

// The failure of a save that ran out of memory, naming the file.
EIniFehler ZuWenigSpeicher(const std::filesystem::path& datei);

// Reads the whole file at construction: a missing file reads as empty, and so does anything that
// is not read (not a regular file, larger than 1 MiB, unreadable), which UpdateFile then refuses
// to replace. Writes change the copy in memory; UpdateFile() writes the file with it
// (Plattform::TZugriff says how). Lines the program does not change keep their bytes and place.
// Text is written back in the encoding it came in (see TKodierung), with its byte order mark; a
// file whose encoding is not certain is never written, nor a text larger than 1 MiB. Values are
// quoted as WertFuerZeile says; reading returns at most 2047 characters of a text.
class TIniDatei {
public:
    // Lesen takes the file's lock only while reading; Aendern holds it from the read to the
    // object's end, so that a read-change-write is one step for every other process that saves.
    // Throws EIniFehler when Aendern cannot get the lock within a second.
    enum class TModus { Lesen, Aendern };

    explicit TIniDatei(const std::filesystem::path& pfad, TModus modus = TModus::Lesen);
    ~TIniDatei();
    TIniDatei(const TIniDatei&) = delete;
    TIniDatei& operator=(const TIniDatei&) = delete;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The whole value, or nothing when there is no such key.
    std::optional<QString> ReadValue(const QString& section, const QString& key) const;
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool SectionExists(const QString& section) const; // holds at least one key

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Commits the changes (if any) under the lock held since the read (TModus::Aendern only);
    // throws EIniFehler on failure.
    void UpdateFile();

private:
    friend struct TIniPruefung; // tests/inipruefung.h: the lines without a file

    // Replaces the lines with a file's bytes; the bytes a save would write.
    void Lade(QByteArray datei);
    QByteArray Inhalt() const;
    bool Geaendert() const; // since the read or the last save
    // The section names, and the keys of a section, in file order, first spelling of duplicates.
    QStringList Abschnitte() const;
    QStringList Schluessel(const QString& abschnitt) const;
    [[noreturn]] void Fehler(const QString& grund) const;

    struct Daten;
    std::unique_ptr<Daten> D; // the lines
    std::filesystem::path Pfad;
    std::unique_ptr<Plattform::TZugriff> Zugriff; // held in TModus::Aendern
    QString LeseFehler; // why the file was not read, where something is there
};
