/*
 * Gathers the distinct headwords of the word book files and checks, word by word, whether the
 * recorded voice has a wave file for each. distinctWords reads every file into memory, folds each
 * headword into a case-insensitive key and keeps the first spelling met. recordedWords resolves
 * each word through the voice's word list to a file path and tests that the file exists.
 */
#include "core/speech/VoiceCoverage.h"

#include "core/base/AppPath.h"
#include "core/base/CodePage.h"
#include "core/base/TextFile.h"
#include "core/speech/WaveList.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace tarvel::speech {

QStringList distinctWords(const QStringList &bookPaths, const BookProgress &progress)
{
    // Case-folded spelling (UTF-8) -> the spelling met first. Headwords are
    // nearly all ASCII: those are folded on their bytes, without decoding.
    struct Spelling {
        int book;
        qsizetype start;
        qsizetype length;
    };
    // Entries keep a book number and byte offsets rather than pointers. Only the winning spellings
    // are decoded, once, from the bytes kept in books.
    std::unordered_map<std::string, Spelling> words;
    std::vector<QByteArray> books;
    std::string key;
    static const QByteArray kBom = TextFile::preamble(TextFile::Encoding::Utf8Bom);
    for (int book = 0; book < bookPaths.size(); ++book) {
        books.push_back(readFileBytes(bookPaths.at(book)));
        const QByteArray &bytes = books.back();
        // A file that starts with a UTF-8 byte order mark is read as UTF-8 and any other as code
        // page 936. The mark is skipped before the first line.
        const bool utf8 = bytes.startsWith(kBom);
        const char *const begin = bytes.constData();
        const char *const stop = begin + bytes.size();
        // One line per newline plus an unterminated last line: "a\nb" and "a\nb\n" both count 2,
        // and an empty file counts 0.
        const int lines = static_cast<int>(bytes.count('\n')) + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
        words.reserve(words.size() + static_cast<size_t>(lines));
        int line = 0;
        for (const char *p = utf8 ? begin + kBom.size() : begin; p < stop;) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
            const char *lineEnd = nl ? nl : stop;
            const char *tab = static_cast<const char *>(std::memchr(p, '\t', static_cast<size_t>(lineEnd - p)));
            const char *wordStart = p;
            p = nl ? nl + 1 : stop;
            // Progress is reported every 4096 lines, and once more at the end of each book with
            // line equal to lines.
            if (progress && (++line & 0xFFF) == 0)
                progress(book, line, lines);
            // The headword is the text before the first tab of the line, so a line with no tab or
            // a tab in its first column has no headword.
            if (!tab || tab == wordStart)
                continue;
            const qsizetype length = tab - wordStart;
            bool ascii = true;
            key.assign(wordStart, static_cast<size_t>(length));
            // ASCII capitals are lowered in place. A byte of 0x80 or above sends the spelling to
            // decoding and Unicode case folding instead. Blanks around a headword stay part of its
            // key.
            for (char &c : key) {
                if (static_cast<unsigned char>(c) >= 0x80)
                    ascii = false;
                else if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            }
            if (!ascii) {
                const QString word = utf8 ? utf8::decode(wordStart, length) : cp936::decode(wordStart, length);
                if (word.trimmed().isEmpty())
                    continue;
                key = word.toCaseFolded().toStdString();
            } else if (key.find_first_not_of(" ") == std::string::npos) {
                continue;
            }
            // try_emplace leaves an existing key alone, so the first spelling in book and line
            // order wins.
            words.try_emplace(key, Spelling{book, wordStart - begin, length});
        }
        if (progress)
            progress(book, lines, lines);
    }
    // Folded UTF-8 in byte order is the case-insensitive order of the words.
    std::vector<const std::pair<const std::string, Spelling> *> sorted;
    sorted.reserve(words.size());
    for (const auto &entry : words)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto *a, const auto *b) { return a->first < b->first; });
    QStringList out;
    out.reserve(static_cast<qsizetype>(sorted.size()));
    static const QByteArray kBomBytes = TextFile::preamble(TextFile::Encoding::Utf8Bom);
    for (const auto *entry : sorted) {
        const Spelling &w = entry->second;
        const QByteArray &bytes = books[static_cast<size_t>(w.book)];
        const char *data = bytes.constData() + w.start;
        out.append(bytes.startsWith(kBomBytes) ? utf8::decode(data, w.length) : cp936::decode(data, w.length));
    }
    return out;
}

std::vector<bool> recordedWords(const QString &appPath, const QString &folder, const QStringList &words)
{
    // Every word stays false when the folder has a drive letter or holds no word list.
    std::vector<bool> recorded(static_cast<size_t>(words.size()), false);
    const QString local = localVoicePath(appPath, folder);
    if (local.isEmpty())
        return recorded;
    const QString listPath = paths::toLocalPath(paths::join(local, QString::fromUtf16(kWordListName)));
    if (!QFileInfo(listPath).isFile())
        return recorded;
    // The first line of a word names its file, as the voice's own lookup reads it.
    QHash<QString, QString> names;
    for (const QString &line : TextFile::read(listPath).lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : line.left(eq);
        // Only the first line for each key is kept, matching findWaveFileName. Lines without "="
        // all share the empty key.
        if (!names.contains(key))
            names.insert(key, eq < 0 ? line : line.mid(eq + 1));
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        const auto it = names.constFind(words.at(i));
        if (it == names.cend())
            continue;
        const QString path = wavePath(folder, it.value());
        const QString file = path.isEmpty() ? QString() : localVoicePath(appPath, path);
        // The name is placed in its initial's subfolder below the stored folder, then resolved
        // like the folder: for folder voice and name apple.wav, the file voice\a\apple.wav is
        // tested.
        recorded[static_cast<size_t>(i)] = !file.isEmpty() && QFileInfo(file).isFile();
    }
    return recorded;
}

} // namespace tarvel::speech
