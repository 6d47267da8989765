#pragma once

#include <QString>

#include <optional>

namespace tarvel::study {

// Levels run from 0 to 9 on the level sliders.
constexpr int kLevelMin = 0;
constexpr int kLevelMax = 9;

// A level text as a whole number (decimal, blanks around it allowed);
// nothing for any other text, the empty one included.
std::optional<int> levelNumber(const QString &text);

// The level the level slider takes for the filter text: its number, or 0
// when it is not a whole number; kept within 0..9.
int filterLevel(const QString &wordLevel);

// Whether a row with the given level cell passes the level filter: its
// trimmed level is empty, equals the filter text, or equals the filter's
// slider level in decimal. A cell that is not a whole number counts as empty.
bool levelQualifies(const QString &cell, const QString &wordLevel);

// The level the level slider shows for a row: its cell when that holds a
// whole number, otherwise the filter's level.
int rowLevel(const QString &cell, const QString &wordLevel);

// Texts of the display labels for one row. The trailing blanks give the
// labels room and are part of the texts that readers of the labels get.
QString displayWordText(const QString &word);  // "%s   "
QString miniWordText(const QString &word);     // "%s  "
QString phoneticText(const QString &phonetic); // "%s  " in IPA, both phonetic labels
QString displayDefinitionText(const QString &definition, bool wraps); // "%s", or 16 blanks after it when it wraps
QString miniDefinitionText(const QString &definition); // "%s    "

// Status texts of the player.
QString positionStatus(int row, int quantityMax); // "%d/%d"
QString rowStatus(int row);                       // "%d"
// "%s %d %s, %s %d" of the speed and level texts and values.
QString speedLevelStatus(const QString &speedText, int speed, const QString &unitText, const QString &levelText,
                         int level);

} // namespace tarvel::study
