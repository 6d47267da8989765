/*
 * Turns the ECDICT CSV, with optional resemble and lemma side files, into the searched dictionary,
 * the exam word books, the details dictionary and its index, the forms file, the ranks file and a
 * licence file. One pass over the records builds every output in memory, with book rows pointing
 * into a shared list of book lines. The lemma forms and the sorting of the books come after that
 * pass. All files then go into one FileTransaction, whose commit is given registerCatalogue.
 * Progress runs from 0 to 90 while reading and from 90 to 100 while writing.
 */
#include "core/ecdict/EcdictImport.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/FileTransaction.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/ecdict/BaseForms.h"
#include "core/ecdict/CsvReader.h"
#include "core/ecdict/EcdictInternal.h"
#include "core/lookup/DetailsDic.h"
#include "core/lookup/LookupKeys.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace tarvel::ecdict {

using namespace detail;

namespace {

constexpr std::string_view kCnSemicolon = "\xEF\xBC\x9B"; // ；

// Trims the field, then parses a leading decimal integer; an empty or non-numeric field gives 0,
// which the callers read as no value. For " 12 " the result is 12.
int toInt(std::string_view s)
{
    s = trimmed(s);
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : 0;
}

// How common a word is, for the order of the books: the contemporary corpus
// rank, else the BNC rank; words with neither go last.
int rankOf(int frq, int bnc)
{
    // Example: frq 0 and bnc 3500 give 3500. When both are 0 the result is INT_MAX, which sorts
    // after every real rank and keeps the word out of the ranks file.
    if (frq > 0)
        return frq;
    if (bnc > 0)
        return bnc;
    return INT_MAX;
}

// Separators of the details format inside a field become their full-width
// forms, so a record always reads back field by field.
QString detailsSafe(QString s)
{
    // Built once. Each listed character maps to a single replacement character, so the string
    // keeps its length.
    static const QHash<QChar, QChar> map = {
        {u'#', u'＃'}, {u'[', u'【'}, {u']', u'】'}, {u'@', u'＠'}, {u'$', u'＄'},
        {u'%', u'％'}, {u'^', u'＾'}, {u'&', u'＆'}, {u'*', u'＊'},
    };
    for (QChar &c : s) {
        const auto it = map.constFind(c);
        if (it != map.constEnd())
            c = *it;
    }
    return s;
}

// A headword the details index can hold as an INI key and the record's
// first field can hold.
bool detailsHeadword(const QString &w)
{
    // A leading ';' or '[' would read as a comment or a section in the INI-style index, and
    // surrounding spaces would not survive as a key. '=' would split the index line word=number,
    // and the other characters would be rewritten by detailsSafe, which would change the headword.
    if (w.isEmpty() || w.startsWith(u';') || w.startsWith(u'[') || w.trimmed() != w)
        return false;
    for (QChar c : w) {
        if (QStringView(u"=#[]@$%^&*").contains(c))
            return false;
    }
    return true;
}

// Holds the position of each known header name, or -1 where the name is absent; needed is one past
// the highest position found.
struct Columns {
    int word = -1, phonetic = -1, definition = -1, translation = -1, collins = -1, oxford = -1, tag = -1,
        bnc = -1, frq = -1, exchange = -1;
    int needed = 0;
};

Columns columnsOf(std::vector<std::string> &header, const QString &path)
{
    Columns c;
    // A BOM at the start of the file sticks to the first header name, so it is stripped to let
    // "word" match when it is the first column.
    if (!header.empty() && std::string_view(header[0]).substr(0, 3) == std::string_view(kBom.constData(), 3))
        header[0].erase(0, 3);
    for (int i = 0; i < int(header.size()); ++i) {
        const std::string_view name = trimmed(header[std::size_t(i)]);
        int *slot = name == "word"          ? &c.word
                    : name == "phonetic"    ? &c.phonetic
                    : name == "definition"  ? &c.definition
                    : name == "translation" ? &c.translation
                    : name == "collins"     ? &c.collins
                    : name == "oxford"      ? &c.oxford
                    : name == "tag"         ? &c.tag
                    : name == "bnc"         ? &c.bnc
                    : name == "frq"         ? &c.frq
                    : name == "exchange"    ? &c.exchange
                                            : nullptr;
        // When a name repeats, the first column with that name wins.
        if (slot && *slot < 0)
            *slot = i;
    }
    // Only word and translation are required; any other missing column reads as empty through
    // fieldAt.
    if (c.word < 0 || c.translation < 0)
        throw TarvelError("711", {QDir::toNativeSeparators(path)});
    for (int v : {c.word, c.phonetic, c.definition, c.translation, c.collins, c.oxford, c.tag, c.bnc, c.frq,
                  c.exchange})
        c.needed = std::max(c.needed, v + 1);
    return c;
}

std::string_view fieldAt(const std::vector<std::string> &f, int i)
{
    // An absent column (-1) or a record shorter than the header both yield an empty field instead
    // of an error.
    return i >= 0 && std::size_t(i) < f.size() ? std::string_view(f[std::size_t(i)]) : std::string_view();
}

// The headwords written so far, as offsets of their lines in the output:
// open addressing on a hash, compared byte for byte, so a set of 770,000
// words costs two small arrays instead of a node per word.
class WordSet {
public:
    // The slot count starts at 65536 and only ever doubles, so it stays a power of two and a hash
    // is reduced to a slot by masking. The set keeps a reference to lines, so that buffer must
    // outlive it.
    explicit WordSet(const QByteArray &lines) : m_lines(lines), m_slots(std::size_t(1) << 16) {}

    // Whether the word is new; records it at line offset when it is.
    bool insert(std::string_view word, std::uint32_t offset)
    {
        // The table is kept at most half full, so linear probing always reaches an empty slot and
        // the loop below ends.
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const std::uint32_t h = hashOf(word);
        std::size_t i = h & (m_slots.size() - 1);
        for (;; i = (i + 1) & (m_slots.size() - 1)) {
            Slot &slot = m_slots[i];
            // An offsetPlus1 of 0 marks an empty slot, which is why the offset is stored plus one.
            if (slot.offsetPlus1 == 0) {
                slot = {h, offset + 1};
                ++m_count;
                return true;
            }
            // The stored hash is compared first, and the line's bytes only when the hashes match.
            if (slot.hash == h && wordAt(slot.offsetPlus1 - 1) == word)
                return false;
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offsetPlus1 = 0;
    };

    static std::uint32_t hashOf(std::string_view w)
    {
        return std::uint32_t(qHashBits(w.data(), w.size(), 0x9E3779B9u));
    }
    // The headword is the line's bytes from offset up to the first tab; without a tab it runs to
    // the end of the buffer.
    std::string_view wordAt(std::uint32_t offset) const
    {
        const char *start = m_lines.constData() + offset;
        const auto *tab = static_cast<const char *>(std::memchr(start, '\t', std::size_t(m_lines.size() - offset)));
        return std::string_view(start, tab ? std::size_t(tab - start) : std::size_t(m_lines.size() - offset));
    }
    // Moves every used slot into a table twice the size using the stored hashes, without reading
    // the words again.
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.offsetPlus1 == 0)
                continue;
            std::size_t i = slot.hash & (m_slots.size() - 1);
            while (m_slots[i].offsetPlus1 != 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = slot;
        }
    }

    const QByteArray &m_lines;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

// Only A to Z are changed; the bytes of UTF-8 multibyte characters pass through, so non-ASCII
// capitals keep their case.
std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

// The base word of an exchange column ("0:go/1:p"), or empty.
std::string_view baseBytes(std::string_view exchange)
{
    // Trace: "0:go/1:p" starts with "0:", so the base starts at 2 and ends at the '/' at 4, giving
    // "go". For "1:p/0:go", the match of "/0:" at 3 moves the start to 6, and the base runs to the
    // end.
    std::size_t at = exchange.rfind("0:", 0) == 0 ? 0 : exchange.find("/0:");
    if (at == std::string_view::npos)
        return {};
    at += at == 0 ? 2 : 3;
    const std::size_t end = exchange.find('/', at);
    return trimmed(exchange.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

// One word's place in one book. rank orders the book, seq is the record's position among the
// dictionary lines, and entry points to the line shared by every book that lists the word.
struct BookRow {
    int rank;
    qint64 seq;
    int entry; // index into the tagged entries' lines
};

// Reads the configured folder of the details dictionary, or of its index when index is true.
QString detailsFolderValue(const AppContext &ctx, bool index)
{
    return (index ? keys::kDetailsIndexFolder : keys::kDetailsFolder).read(ctx.setupIni());
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

ImportSummary importEcdict(AppContext &ctx, const ImportSource &source, const ProgressFn &progress,
                           const std::function<void(const QString &step)> &onStep)
{
    // Progress is optional: a null callback turns every report into a no-op.
    auto report = [&](int percent, const QString &stage) {
        if (progress)
            progress(percent, stage);
    };
    report(0, QStringLiteral("Reading"));

    const auto tooLarge = [&](const QString &path, qint64 max) {
        // The limit is reported in MiB, since max >> 20 drops the low 20 bits; a limit of 64 << 20
        // bytes shows as 64.
        return TarvelError("568", {nativePath(path), QString::number(max >> 20)});
    };
    // The side files are read whole: a size past any real one is refused.
    const auto readSideFile = [&](const QString &path) {
        if (QFileInfo(path).size() > kMaxSideFileBytes)
            throw tooLarge(path, kMaxSideFileBytes);
        return readFileBytes(path);
    };
    const auto incomplete = [&](qint64 line) {
        return TarvelError("567", {nativePath(source.csvPath), QString::number(line)});
    };

    // The resemble file is optional. Without a path or an existing file, the map stays empty and
    // adds no synonyms or note words.
    QHash<QString, QString> resemble;
    if (!source.resemblePath.isEmpty() && QFileInfo::exists(source.resemblePath))
        resemble = parseResemble(readSideFile(source.resemblePath));

    QFile csv(source.csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        throw TarvelError("700", {QDir::toNativeSeparators(source.csvPath)});
    // The size is checked before any record is read, so an oversized file fails before memory is
    // spent on it.
    if (csv.size() > kMaxCsvBytes)
        throw tooLarge(source.csvPath, kMaxCsvBytes);
    // At least 1, so the progress division below never divides by zero on an empty file.
    const qint64 total = std::max<qint64>(1, csv.size());
    CsvReader reader(csv);
    std::vector<std::string> fields;
    // A record the reader refuses stops the import with the reason.
    const auto nextRecord = [&] {
        try {
            return reader.next(fields);
        } catch (const CsvError &e) {
            // An open quote means the file ended inside a quoted field, and it is reported like a
            // cut-off file. The other reader errors pass on their own text in the user's language.
            if (e.kind() == CsvError::Kind::OpenQuote)
                throw incomplete(e.line());
            throw TarvelError("569", {nativePath(source.csvPath), QString::number(e.line()), e.text(ctx.language())});
        }
    };
    // No record at all means there is no header.
    if (!nextRecord())
        throw TarvelError("712", {QDir::toNativeSeparators(source.csvPath)});
    // The header's field count is kept so the last record can be checked against it after the
    // loop.
    const std::size_t headerFields = fields.size();
    const Columns col = columnsOf(fields, source.csvPath);

    const QList<ExamBook> &books = examBooks();
    // Per book, this keeps the rows to sort and the words already added, so a word tagged twice
    // for one book appears in it once.
    std::vector<std::vector<BookRow>> bookRows(std::size_t(books.size()));
    std::vector<std::unordered_set<std::string>> bookSeen(std::size_t(books.size()));
    std::vector<QByteArray> taggedLines;

    ImportSummary summary;
    QByteArray dictionary = kBom;
    // Reserves up to the CSV's size, capped at 1 GiB, since the dictionary is built from the CSV's
    // own text.
    dictionary.reserve(std::min<qint64>(total, qint64(1) << 30));
    QByteArray details = kBom;
    QByteArray index = kBom + QByteArray("[Index]\r\n");
    QSet<QString> detailsSeen;
    // The set reads headwords back out of dictionary by offset, so every offset it records must
    // get its line appended before the next insert.
    WordSet seen(dictionary);
    std::unordered_set<std::string> noteWords;
    // Words with a resemble entry get a details record even when nothing else makes them notable.
    for (auto it = resemble.constBegin(); it != resemble.constEnd(); ++it)
        noteWords.insert(it.key().toUtf8().toStdString());

    // Forms in the order met, each with the kind letters its own record
    // gives; the kinds its base's record lists fill in the rest at the end.
    struct FormRow {
        std::string form, base, kinds;
    };
    std::vector<FormRow> formRows;
    std::unordered_set<std::string> formsSeen;
    std::unordered_map<std::string, std::string> listedKinds; // "form\tbase" -> letters
    auto addForm = [&](std::string_view form, std::string_view base, const QString &kinds) {
        // The first base met for a form wins; empty halves and a word given as its own base are
        // dropped.
        if (form.empty() || base.empty() || form == base || !formsSeen.insert(std::string(form)).second)
            return;
        FormRow row;
        appendFlat(row.form, form);
        appendFlat(row.base, base);
        row.kinds = kinds.toStdString();
        formRows.push_back(std::move(row));
    };
    // How common each word is: its first record's rank, lower case.
    QByteArray ranks = kBom;
    // Holds the lower-cased words already ranked, so only the first record of each spelling writes
    // a rank.
    std::unordered_set<std::string> rankSeen;

    std::string line;
    std::string translation;
    qint64 seq = 0;
    // Starts at the header's count, so an input with only a header passes the cut-off check and
    // then fails as an empty dictionary.
    std::size_t lastFields = headerFields;
    bool lastTerminated = true;
    while (nextRecord()) {
        ++summary.records;
        lastFields = fields.size();
        lastTerminated = reader.recordTerminated();
        // Reports every 16384 records, when the low 14 bits are zero. Reading fills 0 to 90
        // percent in proportion to the bytes consumed; half the file read gives 45.
        if ((summary.records & 0x3FFF) == 0)
            report(int(reader.bytesRead() * 90 / total), QStringLiteral("Reading"));

        std::string_view wordView = trimmed(fieldAt(fields, col.word));
        if (wordView.empty())
            continue;
        std::string word;
        appendFlat(word, wordView);

        translation.clear();
        appendJoined(translation, fieldAt(fields, col.translation), kCnSemicolon);
        const std::string_view definitionRaw = fieldAt(fields, col.definition);
        std::string shown = translation;
        // Without a translation, the English definition joined with "; " is shown instead; a
        // record with neither is skipped.
        if (shown.empty())
            appendJoined(shown, definitionRaw, "; ");
        if (shown.empty())
            continue;
        // Offsets are stored as 32-bit values plus one, so the import stops before the
        // dictionary's size reaches UINT32_MAX.
        if (dictionary.size() >= qsizetype(UINT32_MAX))
            throw TarvelError("705", {QDir::toNativeSeparators(source.csvPath)});
        if (!seen.insert(word, std::uint32_t(dictionary.size())))
            continue; // a later duplicate of a headword: the first one stands
        const std::string phonetic = phoneticBytes(fieldAt(fields, col.phonetic));
        {
            // The record's own exchange column gives its base and kinds. The forms it lists are
            // collected under (form, base), to fill in the kinds of forms whose own records give
            // none.
            const std::string_view exchange = fieldAt(fields, col.exchange);
            addForm(word, baseBytes(exchange), formKindsOf(exchange));
            for (const auto &[form, kind] : formsListedIn(exchange)) {
                std::string &letters = listedKinds[form.toStdString() + '\t' + word];
                if (letters.find(char(kind.unicode())) == std::string::npos)
                    letters.push_back(char(kind.unicode()));
            }
        }

        line.clear();
        // Each dictionary line holds the word, the phonetic, the shown text and a trailing 0,
        // separated by tabs and ended with CR LF.
        line.append(word).append("\t").append(phonetic).append("\t").append(shown).append("\t0\r\n");
        dictionary.append(line.data(), qsizetype(line.size()));
        ++summary.dictionaryLines;
        ++seq;

        const std::string_view tags = fieldAt(fields, col.tag);
        const int frq = toInt(fieldAt(fields, col.frq));
        const int bnc = toInt(fieldAt(fields, col.bnc));
        const int rank = rankOf(frq, bnc);
        // Only words with some rank enter the ranks file, keyed by their ASCII lower case.
        if (rank != INT_MAX) {
            const std::string lower = asciiLower(word);
            if (rankSeen.insert(lower).second) {
                ranks.append(lower.data(), qsizetype(lower.size()));
                ranks += '\t' + QByteArray::number(rank) + "\r\n";
            }
        }

        QStringList lines;
        bool linesDone = false;
        // The definition lines are built at most once per record, and only when a book line needs
        // its concise definition. They come from the raw translation column, or from the
        // definition when the translation is empty.
        auto textLines = [&]() -> const QStringList & {
            if (!linesDone) {
                lines = definitionLines(translation.empty() ? definitionRaw : fieldAt(fields, col.translation));
                linesDone = true;
            }
            return lines;
        };
        const bool tagged = !trimmed(tags).empty();
        // A word is notable when it has a tag, a Collins or Oxford mark, or a corpus rank.
        const bool notable = tagged || toInt(fieldAt(fields, col.collins)) > 0
                             || toInt(fieldAt(fields, col.oxford)) > 0 || frq > 0 || bnc > 0;
        // Such words also stay out of the books and the details dictionary; their forms and rank
        // are already recorded above.
        if (!notable && !noteWords.count(asciiLower(word)))
            continue; // in the searched dictionary only
        const QString wordText = QString::fromUtf8(word.data(), qsizetype(word.size()));

        if (tagged) {
            int entry = -1;
            std::size_t start = 0;
            // Tags are separated by spaces, and the empty tokens from doubled spaces match no
            // book. Example: "cet4 cet6" builds one book line and adds a row with the same entry
            // to both books.
            while (start < tags.size()) {
                std::size_t end = tags.find(' ', start);
                if (end == std::string_view::npos)
                    end = tags.size();
                const std::string_view tag = tags.substr(start, end - start);
                start = end + 1;
                for (qsizetype b = 0; b < books.size(); ++b) {
                    if (tag != books[b].tag || !bookSeen[std::size_t(b)].insert(word).second)
                        continue;
                    // The book line is built for the first book that takes the word and reused by
                    // the others.
                    if (entry < 0) {
                        const QString concise = conciseDefinition(textLines());
                        QByteArray bookLine = QByteArray(word.data(), qsizetype(word.size())) + '\t'
                                              + QByteArray(phonetic.data(), qsizetype(phonetic.size())) + '\t'
                                              + concise.toUtf8() + "\t0\r\n";
                        taggedLines.push_back(std::move(bookLine));
                        entry = int(taggedLines.size()) - 1;
                    }
                    bookRows[std::size_t(b)].push_back({rank, seq, entry});
                }
            }
        }

        const QString synonyms = resemble.value(wordText.toLower());
        // Details need a translation proper, not the definition fallback, plus either notability
        // or synonyms, and a headword the index can hold.
        if ((notable || !synonyms.isEmpty()) && !translation.empty() && detailsHeadword(wordText)) {
            const QString folded = wordText.toLower();
            // The first spelling of a word in any case gets the details record; "Apple" coming
            // after "apple" is skipped.
            if (!detailsSeen.contains(folded)) {
                detailsSeen.insert(folded);
                std::string english;
                appendJoined(english, definitionRaw, "; ");
                QString englishText = QString::fromUtf8(english.data(), qsizetype(english.size()));
                const QString inflections = inflectionText(fieldAt(fields, col.exchange));
                if (!inflections.isEmpty()) {
                    if (!englishText.isEmpty())
                        englishText += QStringLiteral("; ");
                    englishText += QStringLiteral(u"词形：") + inflections; // not a UI text: record content
                }
                DetailsFields f;
                f[0] = wordText;
                f[1] = detailsSafe(QString::fromUtf8(phonetic.data(), qsizetype(phonetic.size())));
                f[2] = detailsSafe(QString::fromUtf8(translation.data(), qsizetype(translation.size())));
                f[3] = detailsSafe(englishText);
                f[5] = detailsSafe(synonyms);
                details += formatDetailsRecord(f).toUtf8() + "\r\n";
                // Index lines map the headword to the record's number, counted from 0 in write
                // order.
                index += wordText.toUtf8() + '=' + QByteArray::number(summary.detailsRecords) + "\r\n";
                ++summary.detailsRecords;
            }
        }
    }
    // A file cut short ends in a record without its line end or its last
    // fields (one cut between records is caught by the package's checks).
    if (!lastTerminated || lastFields != headerFields)
        throw incomplete(reader.recordLine());
    // A CSV whose records all lacked a word or any text yields nothing to write, and it is
    // refused.
    if (summary.dictionaryLines == 0)
        throw TarvelError("713", {QDir::toNativeSeparators(source.csvPath)});

    if (!source.lemmaPath.isEmpty() && QFileInfo::exists(source.lemmaPath)) {
        QByteArray bytes = readSideFile(source.lemmaPath);
        // The BOM is stripped so that the first line's base word does not start with it.
        if (bytes.startsWith(kBom))
            bytes.remove(0, kBom.size());
        const QString lemma = QString::fromUtf8(bytes);
        TextFile::splitLines(lemma, [&](qsizetype start, qsizetype length) {
            // Lemma forms come after the CSV's, so addForm keeps a CSV base over a lemma one for
            // the same form. Lemma forms carry no kinds of their own.
            for (const auto &[form, base] : formsOfLemmaLine(lemma.mid(start, length)))
                addForm(form.toUtf8().toStdString(), base.toUtf8().toStdString(), QString());
        });
    }

    report(90, QStringLiteral("Writing"));
    // All files are staged in one transaction and committed together.
    FileTransaction transaction(ctx.appPath());
    transaction.onStep = onStep;
    const auto writeGenerated = [&](const QString &path, const QByteArray &bytes) { transaction.add(path, bytes); };
    for (qsizetype b = 0; b < books.size(); ++b) {
        std::vector<BookRow> &rows = bookRows[std::size_t(b)];
        // The sort is stable, so words of equal rank, including all unranked ones, keep the CSV's
        // order.
        std::stable_sort(rows.begin(), rows.end(), [](const BookRow &x, const BookRow &y) { return x.rank < y.rank; });
        QByteArray bytes = kBom;
        for (const BookRow &r : rows)
            bytes += taggedLines[std::size_t(r.entry)];
        writeGenerated(wordbook::bookPath(ctx, books[b].fileName), bytes);
        summary.books.append({books[b].displayName, qint64(rows.size())});
    }
    report(93, QStringLiteral("Writing"));
    writeGenerated(wordbook::bookPath(ctx, dictionaryFileName()), dictionary);
    dictionary.clear();
    report(97, QStringLiteral("Writing"));
    const QString detailsPath = paths::toLocalPath(ctx.appPath() + detailsFolderValue(ctx, false) + detailsFileName());
    const QString indexPath = paths::toLocalPath(ctx.appPath() + detailsFolderValue(ctx, true) + detailsIndexName());
    writeGenerated(detailsPath, details);
    writeGenerated(indexPath, index);
    {
        QByteArray forms = kBom;
        for (const FormRow &row : formRows) {
            std::string kinds = row.kinds;
            // A form whose own record gave no kinds takes the letters that its base's record
            // listed for it, if any.
            if (kinds.empty()) {
                const auto it = listedKinds.find(row.form + '\t' + row.base);
                if (it != listedKinds.end())
                    kinds = it->second;
            }
            forms += QByteArray::fromStdString(row.form + '\t' + row.base + '\t' + kinds + "\r\n");
        }
        writeGenerated(formsPath(ctx), forms);
    }
    writeGenerated(ranksPath(ctx), ranks);
    {
        QString text = licenceText();
        // The licence is written with CR LF line ends, like the other generated files.
        text.replace(u'\n', QStringLiteral("\r\n"));
        writeGenerated(wordbook::bookPath(ctx, licenceFileName()), text.toUtf8());
    }

    // Commit is given registerCatalogue, the same callback recoverImport passes to
    // FileTransaction::recover.
    transaction.commit([&] { detail::registerCatalogue(ctx); });
    report(100, QStringLiteral("Done"));
    return summary;
}

} // namespace tarvel::ecdict
