/*
 * Puts the texts of a language file onto the controls of the main, about and tips windows. Each
 * window has a table of rows giving a key, the object that receives its text, the property to set
 * and sometimes a section. applyRows looks each key up and applyText finds every object of that
 * name and sets the text according to the object's kind. applyLanguage picks the table from the
 * window's object name and records the application title. Rows are applied in table order, so an
 * object named in two rows keeps the later text; installQtTranslations separately swaps in Qt's
 * own translated strings for the chosen locale.
 */
#include "ui/base/UILanguage.h"

#include "core/base/LanguageFile.h"

#include "ui/base/Widgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <memory>

namespace tarvel::uilanguage {

namespace {

using P = Property;

// The main window's keys in the order they are applied. Rows whose key is not
// the control's own name are the controls that share another control's text.
constexpr KeyTarget kMainWin[] = {
    // Main menu.
    {"F1", "F1", P::Caption},
    {"mnNewPlan", "mnNewPlan", P::Caption},
    {"mnImportPlan", "mnImportPlan", P::Caption},
    {"CustomItemInputList", "CustomItemInputList", P::Caption},
    {"mnSaveDic", "mnSaveDic", P::Caption},
    {"mnExit", "mnExit", P::Caption},
    {"F2", "F2", P::Caption},
    {"mnCopy", "mnCopy", P::Caption},
    {"mnDelete", "mnDelete", P::Caption},
    {"F3", "F3", P::Caption},
    {"mnShowNorWin", "mnShowNorWin", P::Caption},
    {"mnShowMiniWin", "mnShowMiniWin", P::Caption},
    {"mnActiveTitle", "mnActiveTitle", P::Caption},
    {"mnFullScreen", "mnFullScreen", P::Caption},
    {"mnShowBar", "mnShowBar", P::Caption},
    {"mnShowMX", "mnShowMX", P::Caption},
    {"mnShowPageTitle", "mnShowPageTitle", P::Caption},
    {"mnOnTop", "mnOnTop", P::Caption},
    {"mnLang", "mnLang", P::Caption},
    {"mnStatistics", "mnStatistics", P::Caption},
    {"F4", "F4", P::Caption},
    {"mnBorelDic", "mnBorelDic", P::Caption},
    {"mnDicBrowse", "mnDicBrowse", P::Caption},
    {"mnEditDic", "mnEditDic", P::Caption},
    {"mnOptions", "mnOptions", P::Caption},
    {"mnImportEcdict", "mnImportEcdict", P::Caption},
    {"mnVoiceCoverage", "mnVoiceCoverage", P::Caption},
    {"mnExportWordBook", "mnExportWordBook", P::Caption},
    {"mnExportAnki", "mnExportAnki", P::Caption},
    {"F5", "F5", P::Caption},
    {"mnHelp", "mnHelp", P::Caption},
    {"mnAbout", "mnAbout", P::Caption},
    // Tool button hints: the mini window's, then the main tool bar's.
    {"Nail", "Nail", P::Hint},
    {"SmallTBSearch", "SmallTBSearch", P::Hint},
    {"input_mini", "input_mini", P::Hint},
    {"tbtn_Speak_mini", "tbtn_Speak_mini", P::Hint},
    {"Mini_TBFirst", "Mini_TBFirst", P::Hint},
    {"mini_TBPlay", "mini_TBPlay", P::Hint},
    {"mini_tbPause", "mini_tbPause", P::Hint},
    {"mini_tbPre", "mini_tbPre", P::Hint},
    {"mini_tbNext", "mini_tbNext", P::Hint},
    {"mini_tbReturnNormal", "mini_tbReturnNormal", P::Hint},
    {"MiniBtnClose", "MiniBtnClose", P::Hint},
    {"input_mini", "Input", P::Hint},
    {"tbtn_Speak_mini", "tBtnSpeak", P::Hint},
    {"Mini_TBFirst", "TBFirst", P::Hint},
    {"mini_TBPlay", "tbPlay", P::Hint},
    {"mini_tbPause", "tbPause", P::Hint},
    {"mini_tbPre", "tbPre", P::Hint},
    {"mini_tbNext", "tbNext", P::Hint},
    {"MiniBtnClose", "tBtnClose", P::Hint},
    {"tBtnFont", "tBtnFont", P::Hint},
    {"tbGoMiniWin", "tbGoMiniWin", P::Hint},
    {"btnFullScreen", "btnFullScreen", P::Hint},
    {"tBtnSetting", "tBtnSetting", P::Hint},
    {"tbtnHelp", "tbtnHelp", P::Hint},
    {"tBtnInfor", "tBtnInfor", P::Hint},
    // Navigation bar; mxOutlookBarHeader3 keeps its design caption.
    {"mxOutlookBarHeader1", "mxOutlookBarHeader1", P::Caption},
    {"OutlookButton1", "OutlookButton1", P::Caption},
    {"OutlookButtonStatistics", "OutlookButtonStatistics", P::Caption},
    {"mxOutlookBarHeader2", "mxOutlookBarHeader2", P::Caption},
    {"OutlookButton4", "OutlookButton4", P::Caption},
    {"OutlookButton5", "OutlookButton5", P::Caption},
    {"OutlookButton6", "OutlookButton6", P::Caption},
    {"OutlookButton7", "OutlookButton7", P::Caption},
    {"OutlookButton8", "OutlookButton8", P::Caption},
    {"OutlookButton9_", "OutlookButton9_", P::Caption},
    {"mxOutlookBarHeader3", "mxOutlookBarHeader3", P::Caption},
    {"mxOutlookBarHeader4", "mxOutlookBarHeader4", P::Caption},
    {"OutlookButton9", "OutlookButton9", P::Caption},
    {"OutlookButton11_", "OutlookButton11_", P::Caption},
    {"mxOutlookBarHeader5", "mxOutlookBarHeader5", P::Caption},
    {"OutlookButton11", "OutlookButton11", P::Caption},
    // Plan page.
    {"TabSheet1", "TabSheet1", P::Caption},
    {"GroupBoxDics", "GroupBoxDics", P::Caption},
    {"LabelChDic", "LabelChDic", P::Caption},
    {"LabelLevel", "LabelLevel", P::Caption},
    {"blnDefaultOrder", "blnDefaultOrder", P::Caption},
    {"blnDecOrder", "blnDecOrder", P::Caption},
    {"blnRandomOrder", "blnRandomOrder", P::Caption},
    {"blnDueFirst", "blnDueFirst", P::Caption},
    {"GroupBoxNums", "GroupBoxNums", P::Caption},
    {"blnAllScope", "blnAllScope", P::Caption},
    {"RadioButtonDefNums", "RadioButtonDefNums", P::Caption},
    {"GroupBoxPosSpd", "GroupBoxPosSpd", P::Caption},
    {"RadioButtonStrPos", "RadioButtonStrPos", P::Caption},
    {"RadioButtonBookmark", "RadioButtonBookmark", P::Caption},
    {"LabelSpeed", "LabelSpeed", P::Caption},
    {"LabelNewWords", "LabelNewWords", P::Caption},
    {"LabelRetention", "LabelRetention", P::Caption},
    {"blnRecallMode", "blnRecallMode", P::Caption},
    {"GroupBoxVoice", "GroupBoxVoice", P::Caption},
    {"blnTTS", "blnTTS", P::Caption},
    {"Bln_TV", "Bln_TV", P::Caption},
    {"bln_MV", "bln_MV", P::Caption},
    {"LabelVoiNum", "LabelVoiNum", P::Caption},
    {"RadioButtonNoVoice", "RadioButtonNoVoice", P::Caption},
    {"GroupBoxMode", "GroupBoxMode", P::Caption},
    {"RadioButtonFirst", "RadioButtonFirst", P::Caption},
    {"RadioButtonSecond", "RadioButtonSecond", P::Caption},
    {"RadioButtonDef", "RadioButtonDef", P::Caption},
    {"blnHideEng", "blnHideEng", P::Caption},
    {"blnHideYinBiao", "blnHideYinBiao", P::Caption},
    {"blnHideShiyi", "blnHideShiyi", P::Caption},
    {"blnShiYiHuanChu", "blnShiYiHuanChu", P::Caption},
    {"GroupBoxReplay", "GroupBoxReplay", P::Caption},
    {"blnAutoReplay", "blnAutoReplay", P::Caption},
    {"RadioButtonReplayAfter", "RadioButtonReplayAfter", P::Caption},
    {"ButtonRun", "ButtonRun", P::Caption},
    {"ButtonCancel", "ButtonCancel", P::Caption},
    // Display page, with the check boxes and labels that repeat the plan page's.
    {"TabSheet2", "TabSheet2", P::Caption},
    {"CapWinEnu", "CapWinEnu", P::Caption},
    {"LabelSetLevel", "LabelSetLevel", P::Caption},
    {"blnHideEng", "HideWinEnu", P::Caption},
    {"blnHideYinBiao", "HideYinbiao", P::Caption},
    {"blnHideShiyi", "HideShiYi", P::Caption},
    {"LabelSpeed", "LabelSpeedB", P::Caption},
    {"GroupBoxVoice", "blnFayin", P::Caption},
    {"blnShiYiHuanChu", "blnHuanChu", P::Caption},
    // The answers, on the display page and the strip.
    {"BtnKnown", "BtnKnown", P::Caption},
    {"BtnVague", "BtnVague", P::Caption},
    {"BtnUnknown", "BtnUnknown", P::Caption},
    {"BtnKnown", "MiniBtnKnown", P::Caption},
    {"BtnVague", "MiniBtnVague", P::Caption},
    {"BtnUnknown", "MiniBtnUnknown", P::Caption},
    // Statistics page.
    {"TabSheetStatistics", "TabSheetStatistics", P::Caption},
    // Result, word book and editor pages.
    {"TabSheet3", "TabSheet3", P::Caption},
    {"TabSheet4", "TabSheet4", P::Caption},
    {"TabSheet5", "TabSheet5", P::Caption},
    {"InputListBox", "InputListBox", P::Text},
    {"LabelWord", "LabelWord", P::Caption},
    {"LabelYinBiao", "LabelYinBiao", P::Caption},
    {"LabelLevelB", "LabelLevelB", P::Caption},
    {"LabelShiyi", "LabelShiyi", P::Caption},
    {"StaticTextBorelWord", "StaticTextBorelWord", P::Caption},
    {"LabelChi", "LabelChi", P::Caption},
    {"LabelEnu", "LabelEnu", P::Caption},
    {"LabelTYC", "LabelTYC", P::Caption},
    {"LabelFYC", "LabelFYC", P::Caption},
    {"LabelLeiBi", "LabelLeiBi", P::Caption},
    {"LabelSample", "LabelSample", P::Caption},
    {"EditFirst", "EditFirst", P::Hint},
    {"EditPre", "EditPre", P::Hint},
    {"EditNext", "EditNext", P::Hint},
    {"EditLast", "EditLast", P::Hint},
    {"EditNew", "EditNew", P::Hint},
    {"EditDelete", "EditDelete", P::Hint},
    {"EditRedo", "EditRedo", P::Hint},
    {"EditSave", "EditSave", P::Hint},
    {"EditRefresh", "EditRefresh", P::Hint},
    {"LabelWord", "Label13", P::Caption},
    {"LabelYinBiao", "Label14", P::Caption},
    // The progress window.
    {"WinProcess", "WinProcess", P::Caption},
    {"btnCancel", "btnCancel", P::Caption},
    // Options page.
    {"TabSheet6", "TabSheet6", P::Caption},
    {"TabSheet7", "TabSheet7", P::Caption},
    {"GroupBox10", "GroupBox10", P::Caption},
    {"StaticText1", "StaticText1", P::Caption},
    {"PanelEnu", "PanelEnu", P::Caption},
    {"StaticText2", "StaticText2", P::Caption},
    {"PanelYinbiaoColor", "PanelYinbiaoColor", P::Caption},
    {"StaticText3", "StaticText3", P::Caption},
    {"PanelZhongwenColor", "PanelZhongwenColor", P::Caption},
    {"StaticText4", "StaticText4", P::Caption},
    {"PanelDisplay", "PanelDisplay", P::Caption},
    {"PanelControl", "PanelControl", P::Caption},
    {"GroupBox11", "GroupBox11", P::Caption},
    {"StaticText5", "StaticText5", P::Caption},
    {"PanelMiniWinEnu", "PanelMiniWinEnu", P::Caption},
    {"StaticText6", "StaticText6", P::Caption},
    {"PanelMiniWinYinBiao", "PanelMiniWinYinBiao", P::Caption},
    {"StaticText7", "StaticText7", P::Caption},
    {"PanelMiniWinShiYi", "PanelMiniWinShiYi", P::Caption},
    {"StaticText8", "StaticText8", P::Caption},
    {"PanelMiniWinBar1", "PanelMiniWinBar1", P::Caption},
    {"PanelMiniWinBar2", "PanelMiniWinBar2", P::Caption},
    {"ThemeLight", "ThemeLight", P::Caption},
    {"ThemeDark", "ThemeDark", P::Caption},
    {"Button6", "Button6", P::Caption},
    {"Button5", "Button5", P::Caption},
    {"TabSheet8", "TabSheet8", P::Caption},
    {"GroupBox7", "GroupBox7", P::Caption},
    {"Label3", "Label3", P::Caption},
    {"Label4", "Label4", P::Caption},
    {"btnTTS_0Test", "btnTTS_0Test", P::Caption},
    {"GroupBox9", "GroupBox9", P::Caption},
    {"TrueVoicePath", "TrueVoicePath", P::Label},
    {"btnOpenTrueVoice", "btnOpenTrueVoice", P::Caption},
    {"btn_TTS_1Test", "btn_TTS_1Test", P::Caption},
    {"GroupBox14", "GroupBox14", P::Caption},
    {"Button9", "Button9", P::Caption},
    {"Button11", "Button11", P::Caption},
    {"Button12", "Button12", P::Caption},
    {"TabSheet9", "TabSheet9", P::Caption},
    {"blnUseDicOnNet", "blnUseDicOnNet", P::Caption},
    {"SearchEinge", "SearchEinge", P::Caption},
    {"btnSearchEngApply", "btnSearchEngApply", P::Caption},
    {"TabSheet10", "TabSheet10", P::Caption},
    {"GroupBox12", "GroupBox12", P::Caption},
    {"GroupBox13", "GroupBox13", P::Caption},
    {"btnMoveTop", "btnMoveTop", P::Caption},
    {"btnMoveUp", "btnMoveUp", P::Caption},
    {"btnMoveDown", "btnMoveDown", P::Caption},
    {"btnMoveBottom", "btnMoveBottom", P::Caption},
    {"btnSelectAll", "btnSelectAll", P::Caption},
    {"btnApplyDic", "btnApplyDic", P::Caption},
    // Tabs of the result pages.
    {"TabSheet11", "TabSheet11", P::Caption},
    {"TabSheet12", "TabSheet12", P::Caption},
    {"TabSheet13", "TabSheet13", P::Caption},
    // Pop-up menus, then the mini menu's items that repeat other controls' texts.
    {"PM_HideMenu", "PM_HideMenu", P::Caption},
    {"PM_HideBar", "PM_HideBar", P::Caption},
    {"PM_HideStatus", "PM_HideStatus", P::Caption},
    // Set again for the mode once the mode is known.
    {"N7", "N7", P::Caption},
    {"N2", "N2", P::Caption},
    {"N3", "N3", P::Caption},
    {"N4", "N4", P::Caption},
    {"N5", "N5", P::Caption},
    {"MiniPmTop", "MiniPmTop", P::Caption},
    {"MiniPmBotom", "MiniPmBotom", P::Caption},
    {"MiniPmNone", "MiniPmNone", P::Caption},
    {"mnOnTopPU", "mnOnTopPU", P::Caption},
    {"N8", "N8", P::Caption},
    {"OutlookButton6", "mnShowOnWinTitle", P::Caption},
    {"OutlookButton9_", "mnModifyData", P::Caption},
    {"tbtnHelp", "mnHelp1", P::Caption},
    {"StaticText4", "CheckUpdate1", P::Caption, "AboutWin"},
    {"GetAllWordNoDuplicate1", "GetAllWordNoDuplicate1", P::Caption},
    {"CheckWaveFileExits1", "CheckWaveFileExits1", P::Caption},
    {"OpenWordList1", "OpenWordList1", P::Caption},
    {"SaveWordList1", "SaveWordList1", P::Caption},
    {"SaveWordListwihtoutWaveFile1", "SaveWordListwihtoutWaveFile1", P::Caption},
};

// As in the tips window, the first row names the window: its title.
constexpr KeyTarget kAboutWin[] = {
    {"AboutWin", "AboutWin", P::Caption, "AboutWin"},
    {"StaticText1", "StaticText1", P::Caption, "AboutWin"},
    {"StaticText2", "StaticText2", P::Caption, "AboutWin"},
    {"StaticText3", "StaticText3", P::Caption, "AboutWin"},
    {"StaticText4", "StaticText4", P::Caption, "AboutWin"},
    {"btnMore", "btnMore", P::Caption, "AboutWin"},
};

// The tips window's own caption comes first: a row naming the window itself
// sets its title.
constexpr KeyTarget kTipsWin[] = {
    {"TipsWin", "TipsWin", P::Caption, "TipsWin"},
    {"CheckBox1", "CheckBox1", P::Caption, "TipsWin"},
    {"Button1", "Button1", P::Caption, "TipsWin"},
    {"Button2", "Button2", P::Caption, "TipsWin"},
};

// Set by every applyLanguage call, whichever window it is given, and read back by
// applicationTitle.
QString g_applicationTitle;

// A QTabWidget keeps its pages inside an internal QStackedWidget, so a tab page's parent is that
// stack and the stack's parent is the tab widget.
QTabWidget *owningTabWidget(QWidget *page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack)
        return nullptr;
    auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
    // indexOf confirms the widget really is one of that tab widget's pages; anything else gives
    // null.
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// Chooses where a caption goes from the object's kind; the first matching kind wins, and an object
// that matches none is left alone.
void setCaption(QObject *object, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(object)) {
        action->setText(text);
        return;
    }
    // QMenu is a widget too, so it is checked before the widget branches; its title is the text
    // its menu entry shows.
    if (auto *menu = qobject_cast<QMenu *>(object)) {
        menu->setTitle(text);
        return;
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return;
    // A tab page's caption goes to its tab before any other kind is tried, so the page widget
    // itself keeps its own text.
    if (QTabWidget *tabs = owningTabWidget(widget)) {
        tabs->setTabText(tabs->indexOf(widget), text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        group->setTitle(text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A language file is a file like any other: its texts are shown, not
        // read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (widget->isWindow()) {
        // A window gets here only when it is none of the kinds above; a row naming the window
        // itself, such as AboutWin, sets its title here.
        widget->setWindowTitle(text);
    } else if (widget->metaObject()->indexOfProperty("text") >= 0) {
        // Other widgets are matched by Qt property name through the meta-object system, trying
        // text first and then title.
        widget->setProperty("text", text);
    } else if (widget->metaObject()->indexOfProperty("title") >= 0) {
        widget->setProperty("title", text);
    }
}

// Hints become tool tips; objects that are neither actions nor widgets are ignored.
void setHint(QObject *object, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(object)) {
        // A tool button shows its action's text as the tip when the tip is
        // empty; both carry the hint so a missing key leaves no tip.
        action->setText(text);
        action->setToolTip(widgets::plainText(text));
    } else if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->setToolTip(widgets::plainText(text));
    }
}

void setText(QObject *object, const QString &text)
{
    // For a combo box that cannot be edited, setCurrentText selects the item with that text if
    // there is one; an editable one shows the text in its edit. Any other object falls back to the
    // caption rules.
    if (auto *combo = qobject_cast<QComboBox *>(object))
        combo->setCurrentText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(object))
        edit->setText(text);
    else
        setCaption(object, text);
}

// A labelled edit: the label whose buddy is the edit, else a label inside it.
void setLabel(QWidget *window, QObject *object, const QString &text)
{
    // Every label in the window is searched, so a buddy anywhere under it counts; the first match
    // wins.
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->buddy() == object) {
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            return;
        }
    }
    // findChild searches recursively and takes the first label it meets; with neither kind of
    // label nothing changes.
    if (auto *label = object->findChild<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
}

// Looks up each row's key in the row's section and applies whatever text comes back, even an empty
// one, so a key that yields no text clears the control.
void applyRows(QWidget *window, const LanguageFile &lang, std::span<const KeyTarget> rows)
{
    for (const KeyTarget &row : rows) {
        // The table strings are Latin-1 literals, converted for each row.
        const QString text = lang.text(QString::fromLatin1(row.section), QString::fromLatin1(row.key), QString());
        applyText(window, QString::fromLatin1(row.objectName), row.property, text);
    }
}

} // namespace

// The tables are handed out as read-only spans over the static arrays, in the order they are
// applied.
std::span<const KeyTarget> mainWinTable() { return kMainWin; }
std::span<const KeyTarget> aboutWinTable() { return kAboutWin; }
std::span<const KeyTarget> tipsWinTable() { return kTipsWin; }

// Applies one text to every object of the given name under window, and to window itself when its
// own name matches.
void applyText(QWidget *window, const QString &objectName, Property property, const QString &text)
{
    // findChildren searches all descendants, so when several objects share a name, each of them
    // receives the text.
    QList<QObject *> targets = window->findChildren<QObject *>(objectName);
    // Prepended so the window is handled before its children.
    if (window->objectName() == objectName)
        targets.prepend(window);
    for (QObject *object : std::as_const(targets)) {
        switch (property) {
        case Property::Caption:
            setCaption(object, text);
            break;
        case Property::Hint:
            setHint(object, text);
            break;
        case Property::Text:
            setText(object, text);
            break;
        // Label is the only property that needs the window, which it searches for the edit's buddy
        // label.
        case Property::Label:
            setLabel(window, object, text);
            break;
        }
    }
}

// Applies the whole main table to one part of the main window; rows whose objects lie outside that
// part find no targets and change nothing.
void applyMainWinTexts(QWidget *part, const LanguageFile &lang)
{
    applyRows(part, lang, kMainWin);
}

void applyLanguage(QWidget *window, const LanguageFile &lang)
{
    // Read before the window is identified, so it is updated even for a window with no table.
    g_applicationTitle = lang.text(QStringLiteral("Application"), QStringLiteral("Title"), QString());
    const QString name = window->objectName();
    // The window's object name picks the table; a window with any other name gets only the
    // application title recorded.
    if (name == QLatin1String("MainWin")) {
        // The main title is the caption and the version joined by two spaces.
        window->setWindowTitle(lang.text(QStringLiteral("MainWin"), QStringLiteral("Caption"), QString())
                               + QStringLiteral("  ")
                               + lang.text(QStringLiteral("application"), QStringLiteral("Version"), QString()));
        applyRows(window, lang, kMainWin);
    } else if (name == QLatin1String("AboutWin")) {
        applyRows(window, lang, kAboutWin);
    } else if (name == QLatin1String("TipsWin")) {
        applyRows(window, lang, kTipsWin);
        // The greeting becomes the second line of the tip box.
        if (auto *tips = window->findChild<QTextEdit *>(QStringLiteral("RichEdit1"))) {
            const QString greeting = lang.text(QStringLiteral("TipsWin"), QStringLiteral("1"), QString());
            QTextCursor cursor(tips->document());
            // With two or more blocks, the greeting and a newline go in at the start of the second
            // block, pushing the old second line down: title, rule becomes title, greeting, rule.
            // With a single block the greeting is appended after a newline, so a lone title
            // becomes title, greeting.
            if (tips->document()->blockCount() > 1) {
                cursor = QTextCursor(tips->document()->findBlockByNumber(1));
                cursor.insertText(greeting + QLatin1Char('\n'));
            } else {
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(QLatin1Char('\n') + greeting);
            }
        }
    }
}

QString applicationTitle() { return g_applicationTitle; }

bool installQtTranslations(const LanguageFile &lang)
{
    // Holds the translator installed by the previous call; owning it here keeps it alive while the
    // application uses it.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        // The old translator is removed first, so a failed load leaves no Qt translation installed
        // rather than the previous language's.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // The locale name comes from the language file; QLocale falls back to the C locale for a name
    // it does not recognise.
    const QLocale locale(lang.text(QStringLiteral("Application"), QStringLiteral("Locale"), QString()));
    auto translator = std::make_unique<QTranslator>();
    // Looks in Qt's translation folder for qtbase files matching the locale, trying its UI
    // languages in turn; a file that loads but holds no messages is treated as a failure as well.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || translator->isEmpty())
        return false;
    // Installed before ownership moves into the static, and freed when a later call replaces it.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

QString languageName(const QString &localPath)
{
    // Reads only the language name from the file at localPath, without applying anything from it.
    const QString name = IniFile(localPath).readString(QStringLiteral("Application"), QStringLiteral("LanguageName"),
                                                       QString());
    // With no name in the file, the file name minus its last extension is used, so English.lng
    // gives English.
    return name.isEmpty() ? QFileInfo(localPath).completeBaseName() : name;
}

} // namespace tarvel::uilanguage
