/*
 * Joins stored path parts with backslashes and turns stored paths into local ones. toLocalPath
 * converts the separators, and if the result does not exist it rebuilds the path component by
 * component. Each component becomes the directory entry whose name matches it without regard to
 * case.
 */
#include "core/base/AppPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tarvel::paths {

QString join(const QString &a, const QString &b)
{
    return a + QLatin1Char('\\') + b;
}

QString join(const QString &a, const QString &b, const QString &c)
{
    return a + QLatin1Char('\\') + b + QLatin1Char('\\') + c;
}

namespace {

// The name in dir that equals name without regard to case, or name itself.
QString matchCase(const QString &dir, const QString &name)
{
    // ".", ".." and names that exist as spelt are returned without listing the directory.
    if (name == QLatin1String(".") || name == QLatin1String("..")
        || QFileInfo::exists(dir + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(dir)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        // When several entries differ only in case, the first one in listing order wins.
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    }
    return name;
}

} // namespace

QString toLocalPath(const QString &storedPath)
{
    QString p = storedPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;

    // An absolute path keeps its leading "/"; a relative one is resolved from ".".
    const QString root = p.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    QStringList resolved;
    for (const QString &part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString dir = resolved.isEmpty() ? (root.isEmpty() ? QStringLiteral(".") : root)
                                               : root + resolved.join(QLatin1Char('/'));
        resolved.append(matchCase(dir, part));
    }
    QString out = root + resolved.join(QLatin1Char('/'));
    // Splitting drops a trailing separator, so it is put back. For example, "Data\GRE.KM" becomes
    // "data/gre.km" when that file exists.
    if (p.endsWith(QLatin1Char('/')))
        out.append(QLatin1Char('/'));
    return out;
}

} // namespace tarvel::paths
