#pragma once

#include "core/base/FileStamp.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tarvel::ecdict {

// The text of a side file the import writes (forms, ranks), when it changed
// since stamp, which is updated: empty when the file is gone or cannot be
// read; nothing when it is unchanged.
std::optional<QString> changedText(const QString &path, FileStamp &stamp);

// Calls line(key, rest) for every line of text with a key before its first
// tab; rest is what follows that tab.
void forEachKeyedLine(const QString &text, const std::function<void(QStringView key, QStringView rest)> &line);

} // namespace tarvel::ecdict
