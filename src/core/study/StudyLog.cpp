/*
 * Keeps an append-only log with one event per line beside a word book, and reads it back. Each
 * line holds tab-separated fields: a format tag, the event kind, the UTC time with milliseconds,
 * the kind's escaped fields and a hexadecimal checksum of everything before it. append writes one
 * whole line and syncs it to disk. read keeps each line whose checksum and fields check out and
 * counts the rest as skipped. applyMarks replays the level marks written since the last save onto
 * a word table.
 */
#include "core/study/StudyLog.h"

#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/WordTable.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::study {
namespace {

// The first field of every line; parse refuses a line with any other tag.
constexpr char kFormat[] = "1";
constexpr char kMark[] = "mark";
constexpr char kSaved[] = "saved";

// Builds crc32's lookup table at compile time, with one entry for each byte value.
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

std::uint32_t crc32(const char *data, qsizetype size)
{
    static constexpr std::array<std::uint32_t, 256> table = makeCrcTable();
    // The register starts as all ones and is inverted at the end; each byte takes one table
    // lookup.
    std::uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray crcText(const char *data, qsizetype size)
{
    // Lowercase hex padded to eight digits (a checksum of 0x1a2b gives "00001a2b"), so parse can
    // compare the field byte for byte.
    return QByteArray::number(crc32(data, size), 16).rightJustified(8, '0');
}

// Escapes backslash, tab, newline and carriage return in the UTF-8 bytes, so a field never holds
// the separator or a line end; all other bytes pass unchanged.
QByteArray escape(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses escape. A lone backslash at the end, or any escape other than the four escape writes,
// makes the field invalid and leaves text untouched.
bool unescape(const QByteArray &field, QString &text)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    text = QString::fromUtf8(out);
    return true;
}

bool toInt(const QByteArray &field, int &value)
{
    bool ok = false;
    value = field.toInt(&ok);
    return ok;
}

bool toInt64(const QByteArray &field, qint64 &value)
{
    bool ok = false;
    value = field.toLongLong(&ok);
    return ok;
}

[[noreturn]] void writeFailed(const QString &path)
{
    throw TarvelError("701", {path});
}

// Writes all of data, going on after short writes and interruptions.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // write may write fewer bytes than asked: the loop moves on by n, retries on EINTR and
        // fails on any other error.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

StudyEvent StudyEvent::mark(const QDateTime &time, int row, const QString &word, int level)
{
    StudyEvent e;
    e.kind = Kind::Mark;
    e.time = time;
    e.row = row;
    e.word = word;
    e.level = level;
    return e;
}

StudyEvent StudyEvent::saved(const QDateTime &time, const FileStamp &book)
{
    StudyEvent e;
    e.kind = Kind::Saved;
    e.time = time;
    e.book = book;
    return e;
}

// The log sits beside the book; for example, "words.txt" gives "words.txt.studylog".
QString StudyLog::pathFor(const QString &bookPath)
{
    return bookPath + QStringLiteral(".studylog");
}

QByteArray StudyLog::line(const StudyEvent &event)
{
    QList<QByteArray> fields;
    switch (event.kind) {
    case StudyEvent::Kind::Mark:
        fields = {kMark, QByteArray::number(event.row), escape(event.word), QByteArray::number(event.level)};
        break;
    case StudyEvent::Kind::Saved:
        fields = {kSaved, QByteArray::number(event.book.size), QByteArray::number(event.book.mtimeNs),
                  QByteArray::number(static_cast<qulonglong>(event.book.inode))};
        break;
    case StudyEvent::Kind::Other:
        fields = {escape(event.otherKind)};
        for (const QString &f : event.otherFields)
            fields.append(escape(f));
        break;
    }
    // The time goes in after the kind and the format tag goes in front, giving format, kind, time
    // and then the kind's fields.
    fields.insert(1, event.time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    fields.prepend(kFormat);
    QByteArray text = fields.join('\t');
    // The checksum covers every byte before its own tab, the format tag included; parse recomputes
    // it over the same prefix.
    text += '\t' + crcText(text.constData(), text.size()) + '\n';
    return text;
}

bool StudyLog::parse(const QByteArray &line, StudyEvent &event)
{
    const qsizetype lastTab = line.lastIndexOf('\t');
    // A line whose last field is not the checksum of the text before that tab is rejected, which
    // catches cut-short or altered lines.
    if (lastTab < 0 || line.mid(lastTab + 1) != crcText(line.constData(), lastTab))
        return false;
    const QList<QByteArray> f = line.left(lastTab).split('\t');
    if (f.size() < 3 || f[0] != kFormat)
        return false;
    StudyEvent e;
    // Only the form written is read, so that every line read is written
    // back the same.
    e.time = QDateTime::fromString(QString::fromLatin1(f[2]), Qt::ISODateWithMs).toUTC();
    // A time Qt can read but would write differently, such as one without milliseconds, fails
    // here.
    if (!e.time.isValid() || e.time.toString(Qt::ISODateWithMs).toLatin1() != f[2])
        return false;
    if (f[1] == kMark) {
        e.kind = StudyEvent::Kind::Mark;
        // A mark needs row, word and level at f[3]..f[5]; any further fields are ignored.
        if (f.size() < 6 || !toInt(f[3], e.row) || !unescape(f[4], e.word) || !toInt(f[5], e.level))
            return false;
    } else if (f[1] == kSaved) {
        e.kind = StudyEvent::Kind::Saved;
        qint64 size = 0, mtime = 0;
        bool inodeOk = false;
        if (f.size() < 6 || !toInt64(f[3], size) || !toInt64(f[4], mtime))
            return false;
        // The inode is read as unsigned 64-bit, matching the qulonglong that line writes.
        e.book.inode = f[5].toULongLong(&inodeOk);
        if (!inodeOk)
            return false;
        e.book.size = size;
        e.book.mtimeNs = mtime;
    } else {
        // An unknown kind name is kept as Other with its unescaped fields, so kinds defined
        // elsewhere, such as review events, survive a read.
        e.kind = StudyEvent::Kind::Other;
        if (!unescape(f[1], e.otherKind))
            return false;
        for (qsizetype i = 3; i < f.size(); ++i) {
            QString text;
            if (!unescape(f[i], text))
                return false;
            e.otherFields.append(text);
        }
    }
    event = std::move(e);
    return true;
}

void StudyLog::append(const StudyEvent &event) const
{
    // O_APPEND puts every write at the end of the file, and O_CREAT creates the file with mode
    // 0644 on the first append.
    const QByteArray path = QFile::encodeName(m_path);
    struct stat before {};
    // Checked before the open, so it tells whether the open created the file; that decides the
    // folder sync at the end.
    const bool existed = ::stat(path.constData(), &before) == 0;
    const int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        writeFailed(m_path);
    QByteArray bytes = line(event);
    // A line a crash cut short gets its end, so that it stays one bad line
    // and this one is read.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            bytes.prepend('\n');
    }
    // The append counts as done only after fdatasync succeeds; on any failure the descriptor is
    // closed first and then writeFailed throws.
    const bool ok = writeAll(fd, bytes.constData(), static_cast<size_t>(bytes.size())) && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!ok)
        writeFailed(m_path);
    // A newly created file's directory entry survives a crash only once its folder is synced.
    if (!existed)
        syncFolder(QFileInfo(m_path).absolutePath()); // the new file's name
}

StudyLog::Contents StudyLog::read() const
{
    Contents c;
    QFile file(m_path);
    // A missing log is not an error: the contents stay empty, with nothing skipped.
    if (!file.exists())
        return c;
    if (!file.open(QIODevice::ReadOnly))
        throw TarvelError("700", {m_path});
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // A last line without its end was cut short by a crash; its checksum
        // tells whether only the end is missing.
        if (end < 0)
            end = bytes.size();
        StudyEvent e;
        // Empty lines, such as the gap the newline prepended in append can leave, are neither
        // events nor counted as skipped.
        if (end > start && parse(bytes.mid(start, end - start), e))
            c.events.push_back(std::move(e));
        else if (end > start)
            ++c.skipped;
        // For a last line without a newline, end equals the size, so start passes it and the loop
        // ends.
        start = end + 1;
    }
    return c;
}

int applyMarks(const std::vector<StudyEvent> &events, WordTable &table)
{
    // Only marks after the last saved event are applied. For the events mark, saved, mark, mark,
    // first points at the second mark.
    auto first = events.begin();
    for (auto it = events.begin(); it != events.end(); ++it) {
        if (it->kind == StudyEvent::Kind::Saved)
            first = it + 1;
    }
    // Marks whose row no longer holds their word are looked up by word, all
    // in one pass over the book.
    std::vector<const StudyEvent *> marks;
    // Maps each displaced word to the first row that holds it; 0 means no row found yet.
    QHash<QString, int> moved;
    const int rows = table.maxRow();
    for (auto it = first; it != events.end(); ++it) {
        if (it->kind != StudyEvent::Kind::Mark || it->word.isEmpty())
            continue;
        marks.push_back(&*it);
        const bool inPlace = it->row >= 1 && it->row <= rows && table.text(it->row, 1).trimmed() == it->word;
        if (!inPlace)
            moved.insert(it->word, 0);
    }
    if (!moved.isEmpty()) {
        qsizetype left = moved.size();
        // The scan stops once every displaced word has a row, and each word keeps the first row
        // that matched.
        for (int row = 1; row <= rows && left > 0; ++row) {
            if (table.wordBlank(row))
                continue;
            const auto found = moved.find(table.text(row, 1).trimmed());
            if (found != moved.end() && found.value() == 0) {
                found.value() = row;
                --left;
            }
        }
    }
    int applied = 0;
    for (const StudyEvent *m : marks) {
        int row = m->row;
        // The row is checked again because another mark with a stale row may have put this word in
        // moved while this mark's own row still holds it.
        if (const auto found = moved.constFind(m->word); found != moved.cend()
            && !(row >= 1 && row <= rows && table.text(row, 1).trimmed() == m->word))
            row = found.value();
        // A mark whose word no longer appears anywhere in the book is skipped.
        if (row < 1)
            continue;
        // The level goes to column 4. Marks run in log order, so a later mark of the same word
        // overwrites an earlier one.
        table.setText(row, 4, QString::number(m->level));
        ++applied;
    }
    return applied;
}

} // namespace tarvel::study
