#pragma once

#include "core/base/FileStamp.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// An INI file with the access rules callers rely on: section and key names
// compared without regard to case; values trimmed and unquoted, at most 2047
// characters; integers in decimal, "0x"/"0X" or "$" hexadecimal, anything
// else the caller's default; booleans as integers, written "1" and "0"; key
// lists in file order. A missing file is not an error: reads return their
// defaults and the first write creates it.
//
// Every write goes straight to the file, replacing it atomically, and keeps
// the file's other lines, comments and order; a Batch groups many writes into
// one replacement. The parsed file is kept between
// calls and read again when the file on disk changes, so edits
// made by someone else show at the next read.
class IniFile {
public:
    IniFile() = default;
    // storedPath is a path in the program's stored form ("\" separators allowed).
    explicit IniFile(QString storedPath);
    // An INI file parsed from bytes held in memory (texts built into the
    // program): it has no path, and writes change only the memory.
    static IniFile fromBytes(const QByteArray &bytes);

    const QString &path() const { return m_path; }
    // The path on this system, with letter case matched to the disk.
    QString localPath() const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    // Key names of the section in file order; empty when it is missing.
    QStringList readSection(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void eraseSection(const QString &section);
    // Appends lines of INI text at the end of the file.
    void appendLines(const QStringList &lines);
    // Erases the sections and appends lines at the end, in one write.
    void replaceSectionsAtEnd(const QStringList &sections, const QStringList &lines);

    // Whether key, written as a key and read back, is found under the same
    // name: not empty, no blanks at either end, no "=", and not starting with
    // ";" (a comment) or "[" (a section header). Control characters are
    // refused too: other tools take a lone CR or a form feed for a line end.
    static bool isStorableKey(const QString &key);

    // Whether the file is there but its settings cannot be used, so every
    // read gives its default: it cannot be read, or it holds text but no
    // section at all (not an INI file). A missing or empty file is not.
    bool isDamaged() const;

    // Groups writes: while a batch is open, writes change the file in memory
    // (reads see them) and commit() replaces the file once, atomically, and
    // only when its text changed. A batch left without commit() (an error on
    // the way) drops its writes and leaves the file as it was. A batch opened
    // inside another joins it: the outermost one writes.
    class Batch {
    public:
        explicit Batch(IniFile &ini);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // Throws TarvelError "Unable to write to %s"; the writes are then
        // dropped and the file stays as it was.
        void commit();

    private:
        IniFile &m_ini;
        bool m_open = true;
    };

    // Times the file was replaced through this object (tests).
    int saveCount() const { return m_saves; }

    // Integer conversion used for INI values: decimal, 0x/0X or $ hexadecimal.
    static bool parseInteger(const QString &text, int &value);

    static constexpr int kMaxValueLength = 2047;

private:
    void refresh() const;
    void save();
    // After a change: saves now, or leaves it to the open batch.
    void changed(const TextFile &before);
    void endBatch(bool commit);
    // Saves; on failure puts the lines back as they were and rethrows.
    void saveOrRestore(const TextFile &before);
    // Removes every section of these names from the lines; true if any was there.
    bool removeSections(const QStringList &sections);
    // Index of the first line of the section's header, or -1.
    qsizetype findSection(const QString &section) const;
    // Index past the section's last line (next header or end of file).
    qsizetype sectionEnd(qsizetype header) const;
    // Line of the key in the section whose header is at header, or -1.
    qsizetype findKey(qsizetype header, const QString &key) const;
    // Builds the lookup tables of section and key lines when the lines changed.
    void ensureIndex() const;
    // Adds line i to the lookup tables; keys: the table of the section the
    // line is in (null when that section is not its name's first), moved on
    // by a header.
    void indexLine(qsizetype i, QHash<QString, qsizetype> *&keys) const;
    // Moves every table entry at line from or after it one line down.
    void shiftIndex(qsizetype from) const;

    // Where sections and keys stand: names folded to one letter case, first
    // occurrences only (later duplicates are never read).
    struct LineIndex {
        bool valid = false;
        QHash<QString, qsizetype> sections;
        QHash<QString, QHash<QString, qsizetype>> keys;
    };

    QString m_path;
    mutable TextFile m_file;
    mutable bool m_loaded = false;
    bool m_inMemory = false;
    // Why the file on disk could not be read; such a file is never written.
    mutable std::optional<TarvelError> m_readError;
    mutable QString m_loadedFrom;
    mutable FileStamp m_stamp;
    mutable LineIndex m_index;
    int m_batchDepth = 0;
    TextFile m_batchBefore;
    int m_saves = 0;
};

} // namespace tarvel
