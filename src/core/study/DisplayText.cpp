/*
 * Parses level texts, decides which rows pass the level filter, and builds the padded label texts
 * and status texts the player shows. levelNumber() is the single parser, which both filterLevel()
 * and rowLevel() build on.
 */
#include "core/study/DisplayText.h"

#include "core/words/Phonetic.h"

#include <algorithm>

namespace tarvel::study {

std::optional<int> levelNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

int filterLevel(const QString &wordLevel)
{
    // "12" becomes 9, and both "-3" and "abc" become 0.
    return std::clamp(levelNumber(wordLevel).value_or(0), kLevelMin, kLevelMax);
}

bool levelQualifies(const QString &cell, const QString &wordLevel)
{
    const QString level = cell.trimmed();
    // An empty cell or a non-numeric one always passes.
    if (level.isEmpty() || !levelNumber(level))
        return true;
    // A filter of "12" has slider level 9, so cells "12" and "9" pass while "05" does not; a
    // filter of "abc" lets "0" through.
    return level == wordLevel || level == QString::number(filterLevel(wordLevel));
}

int rowLevel(const QString &cell, const QString &wordLevel)
{
    // A cell holding "15" shows as 9.
    if (const auto n = levelNumber(cell))
        return std::clamp(*n, kLevelMin, kLevelMax);
    return filterLevel(wordLevel);
}

QString displayWordText(const QString &word)
{
    return word + QStringLiteral("   ");
}

QString miniWordText(const QString &word)
{
    return word + QStringLiteral("  ");
}

QString phoneticText(const QString &phonetic)
{
    return words::ipaPhonetic(phonetic) + QStringLiteral("  ");
}

QString displayDefinitionText(const QString &definition, bool wraps)
{
    // Only wrapping definitions receive the 16 trailing blanks.
    return wraps ? definition + QString(16, QLatin1Char(' ')) : definition;
}

QString miniDefinitionText(const QString &definition)
{
    return definition + QStringLiteral("    ");
}

QString positionStatus(int row, int quantityMax)
{
    return QStringLiteral("%1/%2").arg(row).arg(quantityMax);
}

QString rowStatus(int row)
{
    return QString::number(row);
}

QString speedLevelStatus(const QString &speedText, int speed, const QString &unitText, const QString &levelText,
                         int level)
{
    return QStringLiteral("%1 %2 %3, %4 %5")
        .arg(speedText, QString::number(speed), unitText, levelText, QString::number(level));
}

} // namespace tarvel::study
