/*
 * Reads and edits an INI file kept as a TextFile of lines, and reloads it whenever its FileStamp
 * on disk changes. Lookups use a lazily built index from case-folded section names and keys to
 * line numbers. Only the first occurrence of a section or key is indexed, so reads and writes
 * ignore later duplicates. Each write edits the lines, patches the index and saves at once unless
 * a Batch is open; if the save throws, the previous lines are restored. Files made by fromBytes()
 * are never saved.
 */
#include "core/base/IniFile.h"

#include "core/base/AppPath.h"
#include "core/base/TarvelError.h"

#include <QFileInfo>


#include <algorithm>
#include <cctype>
#include <climits>

namespace tarvel {
namespace {

// Whether a line is a section header. Lines can be very long (a damaged
// file may be one line of megabytes): nothing here copies a whole line.
bool isHeader(QStringView line)
{
    // The first non-space character decides: "  [Main]" is a header, "key=[x]" is not.
    for (const QChar c : line) {
        if (!c.isSpace())
            return c == QLatin1Char('[');
    }
    return false;
}

// The section name of a header line "[name]", or a null string.
QString headerName(const QString &line)
{
    if (!isHeader(line))
        return {};
    const QStringView t = QStringView(line).trimmed();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // Without a closing bracket the rest of the line is the name: "[Main" gives "Main". "[Main] ;
    // note" also gives "Main".
    const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed().toString();
    // Not null, even when empty: "[]" is a header.
    return name.isNull() ? QString(QLatin1String("")) : name;
}

// The key of a "key=value" line, folded to one letter case as the index
// keeps it, or a null string for lines that hold no key.
QString foldedKey(const QString &line)
{
    // The first '=' splits the line: "a=b=c" has key "a".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    const QStringView key = QStringView(line).left(eq).trimmed();
    // Keys starting with ';' (commented-out settings such as ";x=1") or '[' are not keys.
    if (key.isEmpty() || key.startsWith(QLatin1Char(';')) || key.startsWith(QLatin1Char('[')))
        return {};
    return key.toString().toCaseFolded();
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';'));
}

// Splits "key=value"; false for lines that hold no key.
bool splitKeyLine(const QString &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    if (key.isEmpty() || isComment(key) || key.startsWith(QLatin1Char('[')))
        return false;
    value = line.mid(eq + 1).trimmed();
    return true;
}

// Quotes are removed only when both ends carry the same one: "\"abc\"" gives abc, "\"abc'" stays
// as it is. Length is capped after unquoting.
QString unquote(QString value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    if (value.size() > IniFile::kMaxValueLength)
        value.truncate(IniFile::kMaxValueLength);
    return value;
}

} // namespace

IniFile::IniFile(QString storedPath) : m_path(std::move(storedPath)) {}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_file = TextFile::fromBytes(bytes);
    ini.m_loaded = true;
    ini.m_inMemory = true;
    return ini;
}

QString IniFile::localPath() const
{
    return paths::toLocalPath(m_path);
}

void IniFile::refresh() const
{
    // In-memory text never changes on disk; an open batch works on its own
    // copy, and changes on disk wait for it.
    if (m_inMemory || (m_batchDepth > 0 && m_loaded))
        return;
    const QString local = localPath();
    const FileStamp stamp = FileStamp::of(local);
    // The file is reloaded when either the resolved path or the stamp (size, nanosecond mtime,
    // inode, device) differs.
    if (m_loaded && local == m_loadedFrom && stamp == m_stamp)
        return;
    // The text and index are reset before reading, so a failed read leaves an empty file with an
    // index that gets rebuilt.
    m_file = TextFile();
    m_index.valid = false;
    m_readError.reset();
    if (stamp.exists()) {
        try {
            m_file = TextFile::read(local);
        } catch (const TarvelError &e) {
            // An unreadable file reads as empty, like a missing one, but it
            // is never replaced: its settings are still in it.
            m_readError = e;
        }
    }
    m_loaded = true;
    m_loadedFrom = local;
    m_stamp = stamp;
}

void IniFile::ensureIndex() const
{
    if (m_index.valid)
        return;
    m_index = LineIndex();
    m_index.valid = true;
    const QStringList &lines = m_file.lines;
    // The pointer is null until the first header, so key lines above any section are never
    // indexed.
    QHash<QString, qsizetype> *keys = nullptr; // keys of the current section's first occurrence
    for (qsizetype i = 0; i < lines.size(); ++i)
        indexLine(i, keys);
}

// keys is passed by reference so the next line continues in the section this header opened. It
// becomes null for a repeated section, whose keys are then skipped.
void IniFile::indexLine(qsizetype i, QHash<QString, qsizetype> *&keys) const
{
    const QString &line = m_file.lines[i];
    if (isHeader(line)) {
        const QString folded = headerName(line).toCaseFolded();
        if (m_index.sections.contains(folded)) {
            keys = nullptr;
        } else {
            m_index.sections.insert(folded, i);
            keys = &m_index.keys[folded];
        }
    } else if (keys) {
        const QString folded = foldedKey(line);
        if (!folded.isNull() && !keys->contains(folded))
            keys->insert(folded, i);
    }
}

// Call after inserting one line at from: every indexed line at or past it moves down by one, so 5
// becomes 6.
void IniFile::shiftIndex(qsizetype from) const
{
    for (auto it = m_index.sections.begin(); it != m_index.sections.end(); ++it) {
        if (*it >= from)
            ++*it;
    }
    for (auto &keys : m_index.keys) {
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (*it >= from)
                ++*it;
        }
    }
}

qsizetype IniFile::findSection(const QString &section) const
{
    ensureIndex();
    return m_index.sections.value(section.toCaseFolded(), -1);
}

// The scan uses the lines rather than the index, so a repeated header also ends a section. The
// last section ends at lines.size().
qsizetype IniFile::sectionEnd(qsizetype header) const
{
    const QStringList &lines = m_file.lines;
    qsizetype i = header + 1;
    while (i < lines.size() && !isHeader(lines[i]))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key) const
{
    ensureIndex();
    // The lookup uses the header line's own name, not the caller's spelling, so "[ Main ]" finds
    // the keys indexed under "main".
    const auto keys = m_index.keys.constFind(headerName(m_file.lines[header]).toCaseFolded());
    return keys == m_index.keys.cend() ? -1 : keys->value(key.toCaseFolded(), -1);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    refresh();
    const qsizetype header = findSection(section);
    if (header < 0)
        return def;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return def;
    QString k;
    QString v;
    // The index only points at key lines, so the split always succeeds here.
    splitKeyLine(m_file.lines[line], k, v);
    return unquote(v);
}

// Accepts an optional sign, then "0x"/"0X" or "$" for hexadecimal. Digits must be ASCII, because
// QChar::isDigit also accepts digits of other scripts.
bool IniFile::parseInteger(const QString &text, int &value)
{
    QString t = text;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        const bool ok = base == 10 ? c.isDigit() && c.unicode() < 128
                                   : (c.unicode() < 128 && std::isxdigit(c.unicode()));
        if (!ok)
            return false;
    }
    bool ok = false;
    // toLongLong fails beyond 64 bits, for example on a 20-digit number.
    const qlonglong n = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedN = negative ? -n : n;
    // Hexadecimal values cover the full 32-bit pattern (colors, $FFFFFFFF).
    if (base == 16 && !negative && n <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<quint32>(n));
        return true;
    }
    // Decimal "2147483648" is out of range, so callers fall back to their default.
    if (signedN < INT_MIN || signedN > INT_MAX)
        return false;
    value = static_cast<int>(signedN);
    return true;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    int value = def;
    // A missing key reads as an empty string, which does not parse, so def is returned.
    if (!parseInteger(readString(section, key, QString()), value))
        return def;
    return value;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // Any non-zero integer is true. Text such as "yes" is not an integer and gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

QStringList IniFile::readSection(const QString &section) const
{
    refresh();
    QStringList keys;
    const qsizetype header = findSection(section);
    if (header < 0)
        return keys;
    const qsizetype end = sectionEnd(header);
    QString k;
    QString v;
    // Key names are returned as written, duplicates included, and only from the section's first
    // occurrence.
    for (qsizetype i = header + 1; i < end; ++i) {
        if (splitKeyLine(m_file.lines[i], k, v))
            keys.append(k);
    }
    return keys;
}

bool IniFile::sectionExists(const QString &section) const
{
    refresh();
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    refresh();
    const qsizetype header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

void IniFile::save()
{
    // The lookup tables were kept up to date by the change itself.
    if (m_inMemory)
        return;
    // A file that could not be read is never overwritten; the stored read error is thrown again.
    if (m_readError)
        throw *m_readError;
    const QString local = localPath();
    m_file.write(local);
    m_loaded = true;
    m_loadedFrom = local;
    // The stamp is read after the write so the next refresh() treats this save as current.
    m_stamp = FileStamp::of(local);
    ++m_saves;
}

void IniFile::changed(const TextFile &before)
{
    // Inside a batch, saving waits for the outermost commit.
    if (m_batchDepth > 0)
        return;
    saveOrRestore(before);
}

bool IniFile::isStorableKey(const QString &key)
{
    // These rules keep a key readable back: surrounding spaces would be trimmed, '=' would split
    // it, ';' and '[' start comments and headers, and control or separator characters would break
    // the line.
    if (key.isEmpty() || key != key.trimmed())
        return false;
    if (key.startsWith(QLatin1Char(';')) || key.startsWith(QLatin1Char('[')) || key.contains(QLatin1Char('=')))
        return false;
    for (const QChar c : key) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

bool IniFile::isDamaged() const
{
    if (m_inMemory)
        return false;
    refresh();
    // A folder or a device in the file's place reads as nothing.
    const QFileInfo info(localPath());
    // A file with content but no section is damaged. A single line "garbage" is damaged; a file of
    // comments and blank lines is not.
    if (m_readError || (info.exists() && !info.isFile()))
        return true;
    ensureIndex();
    if (!m_index.sections.isEmpty())
        return false;
    return std::any_of(m_file.lines.cbegin(), m_file.lines.cend(), [](const QString &line) {
        const QStringView t = QStringView(line).trimmed();
        return !t.isEmpty() && !t.startsWith(QLatin1Char(';'));
    });
}

IniFile::Batch::Batch(IniFile &ini) : m_ini(ini)
{
    // Only the outermost batch takes the snapshot; nested ones share it.
    if (m_ini.m_batchDepth == 0) {
        m_ini.refresh();
        m_ini.m_batchBefore = m_ini.m_file;
    }
    ++m_ini.m_batchDepth;
}

IniFile::Batch::~Batch()
{
    // A batch destroyed without commit() ends as a rollback. For a nested batch only the outermost
    // one's outcome takes effect.
    if (m_open)
        m_ini.endBatch(false);
}

void IniFile::Batch::commit()
{
    if (!m_open)
        return;
    m_open = false;
    m_ini.endBatch(true);
}

void IniFile::endBatch(bool commit)
{
    if (--m_batchDepth > 0)
        return;
    TextFile before = std::move(m_batchBefore);
    m_batchBefore = TextFile();
    // Nothing is written when the lines, final newline and encoding are all unchanged.
    const bool same = m_file.lines == before.lines && m_file.finalNewline == before.finalNewline
                      && m_file.encoding == before.encoding;
    if (same)
        return;
    if (!commit) {
        m_file = std::move(before);
        m_index.valid = false;
        return;
    }
    saveOrRestore(before);
}

void IniFile::saveOrRestore(const TextFile &before)
{
    try {
        save();
    } catch (...) {
        // Memory goes back to the pre-change lines so it matches what is on disk, and the error is
        // passed on.
        m_file = before;
        m_index.valid = false;
        throw;
    }
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    refresh();
    const TextFile before = m_file;
    // The value is written as it is; reads remove only a matching pair of quotes.
    const QString line = key + QLatin1Char('=') + value;
    // The lookup tables follow each change here rather than being built
    // again: a batch of writes to a large file costs one pass, not one each.
    const qsizetype header = findSection(section);
    if (header < 0) {
        // A new section is set off by one blank line unless the file already ends with one.
        if (!m_file.lines.isEmpty() && !QStringView(m_file.lines.back()).trimmed().isEmpty())
            m_file.lines.append(QString());
        m_file.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_file.lines.append(line);
        m_file.finalNewline = true;
        QHash<QString, qsizetype> *keys = nullptr;
        // keys starts null; indexing the header line sets it, so the key line that follows lands
        // under the new section.
        indexLine(m_file.lines.size() - 2, keys);
        indexLine(m_file.lines.size() - 1, keys);
    } else if (const qsizetype at = findKey(header, key); at >= 0) {
        // The same key: the tables stay as they are.
        m_file.lines[at] = line;
    } else {
        // After the section's last non-blank line, so blank separators stay put.
        qsizetype insertAt = sectionEnd(header);
        while (insertAt > header + 1 && QStringView(m_file.lines[insertAt - 1]).trimmed().isEmpty())
            --insertAt;
        m_file.lines.insert(insertAt, line);
        // A line inserted at the very end makes sure the file ends with a newline.
        if (insertAt == m_file.lines.size() - 1)
            m_file.finalNewline = true;
        // Shifting comes before indexing the new line, so its own index is not moved.
        shiftIndex(insertAt);
        QHash<QString, qsizetype> *keys = &m_index.keys[headerName(m_file.lines[header]).toCaseFolded()];
        indexLine(insertAt, keys);
    }
    changed(before);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::removeSections(const QStringList &sections)
{
    bool changed = false;
    for (const QString &section : sections) {
        // Each name is removed until no occurrence is left, duplicates included. Every removal
        // invalidates the index, so findSection rebuilds it.
        for (qsizetype header = findSection(section); header >= 0; header = findSection(section)) {
            m_file.lines.remove(header, sectionEnd(header) - header);
            m_index.valid = false;
            changed = true;
        }
    }
    return changed;
}

void IniFile::eraseSection(const QString &section)
{
    refresh();
    const TextFile before = m_file;
    // Nothing is saved when the section was not there.
    if (removeSections({section}))
        changed(before);
}

void IniFile::appendLines(const QStringList &lines)
{
    replaceSectionsAtEnd({}, lines);
}

void IniFile::replaceSectionsAtEnd(const QStringList &sections, const QStringList &lines)
{
    refresh();
    const TextFile before = m_file;
    removeSections(sections);
    // The appended lines are not indexed one by one, so the index is rebuilt on next use.
    m_index.valid = false;
    // Blank lines left by earlier rewrites do not pile up.
    while (!m_file.lines.isEmpty() && m_file.lines.back().trimmed().isEmpty())
        m_file.lines.removeLast();
    // Example: a file ending "x=1", "", "" keeps "x=1" and one blank line, then the new lines
    // follow.
    if (!m_file.lines.isEmpty())
        m_file.lines.append(QString());
    m_file.lines.append(lines);
    m_file.finalNewline = true;
    changed(before);
}

} // namespace tarvel
