#include "core/words/UserDic.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/LookupWord.h"
#include "core/words/TabField.h"
#include "core/words/WordKeys.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace tarvel::userdic {
namespace {

QString entryLine(const QString &word, const QString &yinbiao, const QString &shiyi, int count)
{
    return word + QLatin1Char('\t') + yinbiao + QLatin1Char('\t') + shiyi + QLatin1Char('\t')
           + QString::number(count);
}

} // namespace

QString keptSpelling(const QString &recorded, const QString &word)
{
    const bool recordedLower = recorded == recorded.toLower();
    const bool wordLower = word == word.toLower();
    return !recordedLower && wordLower ? word : recorded;
}

int nextCount(const QString &countField)
{
    const QString text = countField.trimmed();
    if (text.isEmpty())
        return 0;
    QStringView digits(text);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 1; // not a number: read as 0
    }
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    // Ten digits at most fit an int; longer ones saturate.
    qlonglong value = digits.size() > 10 ? qlonglong(INT_MAX) + 1 : digits.toLongLong();
    if (negative)
        value = -value;
    value = std::clamp<qlonglong>(value, INT_MIN, INT_MAX);
    return value == INT_MAX ? INT_MAX : static_cast<int>(value) + 1;
}

QString userDicFileName(const AppContext &ctx)
{
    const QString file = keys::kUserDicFile.read(ctx.planIni());
    return file.trimmed().isEmpty() ? QString::fromUtf16(keys::kDefaultUserDicFile) : file;
}

bool fillInUserDicFileName(AppContext &ctx)
{
    // A plan file not there yet is not made for one key: the plan is
    // written whole at exit.
    if (!keys::kUserDicFile.read(ctx.planIni()).trimmed().isEmpty() || !QFileInfo::exists(ctx.planIni().localPath()))
        return false;
    keys::kUserDicFile.write(ctx.planIni(), QString::fromUtf16(keys::kDefaultUserDicFile));
    return true;
}

QString userDicPath(const AppContext &ctx)
{
    const QString file = userDicFileName(ctx);
    const QString dicPath = keys::kUserDicFolder.read(ctx.setupIni());
    return paths::toLocalPath(paths::join(ctx.appPath(), dicPath, file));
}

int addSearchToUserDic(AppContext &ctx, const QString &typedWord, const QString &typedYinbiao,
                       const QString &typedShiyi)
{
    // A tab or a line break in any text would shift fields or start a record
    // of its own.
    const QString word = words::normalizeWord(typedWord);
    const QString yinbiao = words::normalizeWord(typedYinbiao);
    const QString shiyi = words::normalizeWord(typedShiyi);
    const QString path = userDicPath(ctx);
    if (word.isEmpty())
        return -1;
    TextFile file;
    if (QFileInfo::exists(path))
        file = TextFile::read(path);

    // The line of the word as spelt, else the first of the word in other
    // letter case: "Ability" at the start of a sentence is "ability".
    QString *exact = nullptr;
    QString *caseless = nullptr;
    for (QString &line : file.lines) {
        if (!line.contains(QLatin1Char('\t')))
            continue;
        const QString recordedWord = words::getTabField(line, 0);
        if (recordedWord == word) {
            exact = &line;
            break;
        }
        if (!caseless && recordedWord.compare(word, Qt::CaseInsensitive) == 0)
            caseless = &line;
    }
    QString *line = exact ? exact : caseless;
    int recorded = -1;
    if (line) {
        // A line without a count field counts like a bad count.
        const QStringList fields = line->split(QLatin1Char('\t'));
        const int count = fields.size() < 4 ? 1 : nextCount(fields[3]);
        QString spelling = word;
        QString newYinbiao = yinbiao;
        QString newShiyi = shiyi;
        if (!exact) {
            spelling = keptSpelling(fields[0], word);
            // A miss in other letters says nothing about the word's entry.
            if (yinbiao.isEmpty() && shiyi.isEmpty()) {
                newYinbiao = fields.value(1);
                newShiyi = fields.value(2);
            }
        }
        *line = entryLine(spelling, newYinbiao, newShiyi, count);
        recorded = count;
    } else {
        file.lines.append(entryLine(word, yinbiao, shiyi, 1));
        file.finalNewline = true;
        recorded = 1;
    }
    file.write(path);
    return recorded;
}

} // namespace tarvel::userdic
