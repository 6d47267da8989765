/*
 * Converts the web-dictionary settings in Setup.ini to and from Settings and builds the address an
 * engine opens for a word. It also decides where the pages a browser loads are saved, which words
 * may name such a page, and which loaded documents are worth keeping. Ticks are keyed by each
 * engine's decimal position in the [SearchEngine] key list, so readSettings and writeSettings must
 * agree on that order.
 */
#include "core/lookup/WebSearch.h"

#include "core/base/AppPath.h"
#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "core/lookup/LookupKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tarvel::websearch {

namespace {

// Longest file name most Linux file systems take, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;
const QString kPageSuffix = QStringLiteral(".html");

} // namespace

Settings readSettings(const IniFile &setup)
{
    Settings s;
    const QStringList names = keys::kSearchEngines.keys(setup);
    // Tick i belongs to the i-th key in file order. Reordering the keys in the file therefore
    // moves the ticks to other engines.
    for (qsizetype i = 0; i < names.size(); ++i)
        s.engines.append({names[i], keys::kSearchEngineTicks.read(setup, QString::number(i))});
    s.webDictionariesOn = keys::kUseSearchEngines.read(setup);
    return s;
}

void writeSettings(IniFile &setup, const Settings &settings)
{
    // Engine names are never written back; only the on/off switch and one tick per position are.
    // The Batch gathers the writes until commit.
    IniFile::Batch batch(setup);
    keys::kUseSearchEngines.write(setup, settings.webDictionariesOn);
    for (qsizetype i = 0; i < settings.engines.size(); ++i)
        keys::kSearchEngineTicks.write(setup, QString::number(i), settings.engines[i].used);
    batch.commit();
}

QString engineDisplayName(const QString &key, const QString &address)
{
    QString host = QUrl(address.trimmed()).host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host.isEmpty() ? key : host;
}

QString engineKey(int index)
{
    if (index < 0 || index >= kEngineCount)
        return QString();
    // The number is 1-based and padded to two digits, so index 1 reads the key ending in "02".
    return inikey::name(keys::kSearchEngineKeyPrefix) + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString engineAddress(const QString &prefix, const QString &word)
{
    // Characters that are not letters, digits or "-._~" are encoded, so "a&b" adds "a%26b" to the
    // prefix.
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(word));
}

QString engineAddress(const IniFile &setup, int index, const QString &word)
{
    const QString key = engineKey(index);
    if (key.isEmpty())
        return QString();
    return engineAddress(keys::kSearchEngines.read(setup, key), word);
}

QString savedPageFolder(const QString &appPath, const IniFile &setup, SavedPages which)
{
    const IniKey<QString> *key = &keys::kSavedLocalPages;
    switch (which) {
    case SavedPages::Local:
        key = &keys::kSavedLocalPages;
        break;
    case SavedPages::Engine1:
        key = &keys::kSavedEngine1Pages;
        break;
    case SavedPages::Engine2:
        key = &keys::kSavedEngine2Pages;
        break;
    }
    // The two values are joined with no separator between them, so any separator must already be
    // part of the stored values.
    return paths::join(appPath, keys::kSavedPagesFolder.read(setup) + key->read(setup));
}

bool isValidPageName(const QString &word)
{
    if (word.isEmpty() || word == QLatin1String(".") || word == QLatin1String(".."))
        return false;
    for (const QChar c : word) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    // The limit is on UTF-8 bytes, not characters. A 250-byte word plus ".html" is exactly 255
    // bytes and passes, while a 251-byte word fails.
    return (word + kPageSuffix).toUtf8().size() <= kMaxFileNameBytes;
}

QString savedPageFile(const QString &folder, const QString &word)
{
    if (!isValidPageName(word))
        return QString();
    return paths::join(folder, word + kPageSuffix);
}

QString cachedPage(const QString &appPath, const IniFile &setup, const QString &word)
{
    const QString stored = savedPageFile(savedPageFolder(appPath, setup, SavedPages::Local), word);
    if (stored.isEmpty())
        return QString();
    const QString local = paths::toLocalPath(stored);
    // A folder that happens to have the page's name does not count as a cached page.
    return QFileInfo(local).isFile() ? local : QString();
}

QString ensureFolder(const QString &folder)
{
    const QString local = paths::toLocalPath(folder);
    if (QFileInfo(local).isDir())
        return local;
    // mkdir creates only the last level, so a missing parent folder leads to the throw.
    if (!QDir().mkdir(local))
        throw TarvelError(QStringLiteral("Cannot create folder of ") + local);
    return local;
}

bool isSavableDocument(const QString &address, bool loadSucceeded)
{
    // The two browser page names are matched anywhere in the address, not only as its file name.
    return loadSucceeded && !address.contains(QLatin1String("dnserror.htm"))
           && !address.contains(QLatin1String("navcancl.htm"));
}

} // namespace tarvel::websearch
