#include "core/speech/VoiceCoverage.h"

#include "core/app/AppPath.h"
#include "core/app/TextFile.h"
#include "core/speech/WaveList.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tarvel::speech {

QStringList distinctWords(const QStringList &bookPaths, const BookProgress &progress)
{
    // Case-folded spelling -> the spelling met first.
    QHash<QString, QString> words;
    for (int book = 0; book < bookPaths.size(); ++book) {
        TextFile::Encoding encoding{};
        const QString text = TextFile::decode(readFileBytes(bookPaths.at(book)), encoding);
        int lines = 0;
        TextFile::splitLines(text, [&](qsizetype, qsizetype) { ++lines; });
        int line = 0;
        TextFile::splitLines(text, [&](qsizetype start, qsizetype length) {
            ++line;
            if (progress && (line & 0xFFF) == 0)
                progress(book, line, lines);
            const QStringView view = QStringView(text).mid(start, length);
            const qsizetype tab = view.indexOf(QLatin1Char('\t'));
            if (tab <= 0)
                return;
            const QStringView word = view.left(tab);
            if (word.trimmed().isEmpty())
                return;
            const QString key = word.toString().toCaseFolded();
            if (!words.contains(key))
                words.insert(key, word.toString());
        });
        if (progress)
            progress(book, lines, lines);
    }
    QStringList out;
    out.reserve(words.size());
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        out.append(it.value());
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

std::vector<bool> recordedWords(const QString &appPath, const QString &folder, const QStringList &words)
{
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
        if (!names.contains(key))
            names.insert(key, eq < 0 ? line : line.mid(eq + 1));
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        const auto it = names.constFind(words.at(i));
        if (it == names.cend())
            continue;
        const QString path = GetWavePath(folder, it.value());
        const QString file = path.isEmpty() ? QString() : localVoicePath(appPath, path);
        recorded[static_cast<size_t>(i)] = !file.isEmpty() && QFileInfo(file).isFile();
    }
    return recorded;
}

} // namespace tarvel::speech
