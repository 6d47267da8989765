#pragma once

#include <QList>
#include <QString>

namespace tarvel {

class IniFile;

// Web dictionaries and saved pages: the engine settings in Setup.ini, the
// addresses a lookup opens, and where the pages the browsers finish loading
// are saved (the saved local result page is the word's cached page).
namespace websearch {

// One web dictionary: the key name in [SearchEngine] and whether it is ticked.
struct Engine {
    QString name;
    bool used = false;

    bool operator==(const Engine &) const = default;
};

struct Settings {
    // The keys of [SearchEngine] in file order.
    QList<Engine> engines;
    // [Search] UserSearchEngine: open the ticked engines at each lookup.
    bool webDictionariesOn = false;
};

// Only the first two list items open a page; later ones are kept but unused.
inline constexpr int kEngineCount = 2;

// Reads [SearchEngine], [UseSearchEngine] (ticks by decimal index) and
// [Search] UserSearchEngine; every tick defaults to false.
Settings readSettings(const IniFile &setup);
// Writes UserSearchEngine and one [UseSearchEngine] tick per engine.
void writeSettings(IniFile &setup, const Settings &settings);

// The name a user knows a web dictionary by: the host of its address without
// a leading "www." ("merriam-webster.com"); the key name when the address has
// no host.
QString engineDisplayName(const QString &key, const QString &address);

// The [SearchEngine] key holding the address prefix of list item index
// ("SearchEngine01" for 0); empty for an index without an engine page.
QString engineKey(int index);
// The address of an engine's page for word: the prefix followed by the word
// percent-encoded as UTF-8, so a typed "&", "#" or "?" stays part of the word
// and cannot change the rest of the address.
QString engineAddress(const QString &prefix, const QString &word);
// engineAddress with the prefix read from Setup.ini (empty when the key is).
QString engineAddress(const IniFile &setup, int index, const QString &word);

// Which browser's pages a folder holds.
enum class SavedPages { Local, Engine1, Engine2 };

// The folder of saved pages in stored form: appPath, "\", then [Search] path
// and the [Search] local/Search01/Search02 value glued together.
QString savedPageFolder(const QString &appPath, const IniFile &setup, SavedPages which);

// Whether word can be a saved page's name: a single file name, so not empty,
// ".", "..", nothing with "/" or "\", no control characters, and short enough
// for the file system together with ".html".
bool isValidPageName(const QString &word);

// folder + "\" + word + ".html" in stored form; empty when the word is not a
// valid page name.
QString savedPageFile(const QString &folder, const QString &word);

// The local path of word's cached page (the saved local result page), or an
// empty string when there is none or the word cannot name one.
QString cachedPage(const QString &appPath, const IniFile &setup, const QString &word);

// Makes sure the folder of saved pages exists, creating it (one level only).
// Throws TarvelError "Cannot create folder of <folder>" when it cannot.
// Returns the folder's local path.
QString ensureFolder(const QString &folder);

// Whether a loaded document is worth saving: a failed load and the browser's
// own pages for a failed name lookup or a cancelled navigation are not, so an
// earlier saved copy stays as it was.
bool isSavableDocument(const QString &address, bool loadSucceeded);

} // namespace websearch
} // namespace tarvel
