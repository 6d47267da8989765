#pragma once

#include <QString>

#include <span>

class QWidget;

namespace tarvel {

class LanguageFile;

namespace uilanguage {

// What a language key sets on its control.
enum class Property {
    Caption, // menu, menu item, header, button, tab, group box, label, check box, panel
    Hint,    // tool tip of a tool button or an input box
    Text,    // the text of a combo box
    Label,   // the caption of a labelled edit's label
};

// One row of the key table: the value of [section] key goes to the control
// named objectName.
struct KeyTarget {
    const char *key;
    const char *objectName;
    Property property;
    const char *section = "MainWin";
};

// The rows applied to the main window, in the order they are applied. A key
// may set more than one control; a control named here that does not exist
// yet is skipped.
std::span<const KeyTarget> mainWinTable();
std::span<const KeyTarget> aboutWinTable();
std::span<const KeyTarget> tipsWinTable();

// Applies the language file to a window: the main window ("MainWin"), the
// about window ("AboutWin") or the tips window ("TipsWin"), told apart by
// their object names. A key the file lacks takes the built-in text. Also sets
// the application's title.
void applyLanguage(QWidget *window, const LanguageFile &lang);

// Sets one control's property the way the table's rows do.
void applyText(QWidget *window, const QString &objectName, Property property, const QString &text);

// The application's title from [Application] Title, as last applied.
QString applicationTitle();

// Loads Qt's own translations (the texts of standard buttons and dialogs) for
// the language file's [Application] Locale ("zh_CN", "en_US"), replacing those
// loaded before. False when Qt has none for it: its texts stay English.
bool installQtTranslations(const LanguageFile &lang);

// The name a language file gives its language ([Application] LanguageName of
// that file alone), else the file's base name.
QString languageName(const QString &localPath);

} // namespace uilanguage
} // namespace tarvel
