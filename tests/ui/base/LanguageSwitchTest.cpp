/*
 * Checks that applying a language file to a window that is already built re-captions its controls.
 * The kMainWindowControls table is checked three times: once right after start, once after the
 * English texts and once after a default LanguageFile, which must bring the Chinese captions back.
 * The About window is checked the same way. A start-up error must come out in the English of the
 * language file chosen in the settings.
 */
#include "core/base/LanguageFile.h"
#include "support/EnglishTexts.h"
#include "ui/app/FrameFixture.h"
#include "ui/base/UILanguage.h"
#include "ui/support/ShownText.h"
#include "ui/windows/AboutWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

using namespace tarvel;
using tarvel::test::FrameFixture;

namespace {

struct Shown {
    const char *control;
    const char *english;
    const char *chinese;
};

// Controls of every kind and of every page, the progress window among them.
const Shown kMainWindowControls[] = {
    {"GroupBoxDics", "Word Book", "选择词库"},
    {"blnDefaultOrder", "Normal order", "默认顺序"},
    {"CapWinEnu", "Capitals", "大写单词"},
    {"BtnKnown", "Know", "认识"},
    {"TabSheet11", "Local Word Books", "本地词库"},
    {"InputListBox", "<Please type a word here>", "<请在此输入单词>"},
    {"EditSave", "Save", "保存"},
    // The editor's labels of the details record.
    {"Label13", "Word", "单词"},
    {"Label14", "Phonetics", "音标"},
    {"TabSheet7", "Appearance", "界面设置"},
    {"PanelEnu", "Color", "颜色"},
    {"ThemeDark", "Dark theme", "深色方案"},
    {"btnMoveUp", "Up", "上移"},
    {"Button9", "Words without voice", "无语音词汇"},
    {"GetAllWordNoDuplicate1", "Collect Words of All Word Books", "获取所有词库的单词列表（不重复）"},
    {"WinProcess", "Working... ...", "正在处理... ..."},
    {"btnCancel", "Cancel", "取消"},
};

void expectShown(QWidget &window, bool english, std::span<const Shown> rows)
{
    for (const Shown &row : rows) {
        // The window itself can be a row, as AboutWin is, because findChild searches only the
        // window's descendants.
        QObject *o = window.objectName() == QLatin1String(row.control) ? &window
                                                                         : window.findChild<QObject *>(row.control);
        // ASSERT leaves only this helper, so the rows after a missing control are skipped but the
        // test goes on.
        ASSERT_NE(o, nullptr) << row.control;
        EXPECT_EQ(test::shownCaption(o), QString::fromUtf8(english ? row.english : row.chinese)) << row.control;
    }
}

} // namespace

TEST_F(FrameFixture, SwitchingTheLanguageShowsEveryControlInTheNewOne)
{
    auto win = start();
    expectShown(*win, false, kMainWindowControls);
    uilanguage::applyLanguage(win.get(), test::englishTexts());
    expectShown(*win, true, kMainWindowControls);
    // A default-constructed LanguageFile must restore the Chinese captions checked first.
    uilanguage::applyLanguage(win.get(), LanguageFile());
    expectShown(*win, false, kMainWindowControls);
}

TEST_F(FrameFixture, TheAboutWindowSwitchesLanguageToo)
{
    ctx = std::make_unique<AppContext>(dir.path());
    AboutWindow about(*ctx);
    const Shown rows[] = {
        {"AboutWin", "About Tarvel", "关于 Tarvel"},
        {"btnMore", "More Information", "更多信息"},
    };
    expectShown(about, false, rows);
    uilanguage::applyLanguage(&about, test::englishTexts());
    expectShown(about, true, rows);
}

TEST_F(FrameFixture, AnErrorIsShownInTheLanguageOfTheWindow)
{
    // The working folder's book cannot be read: the start-up says so in the
    // window's language.
    QFile::remove(dir.file("Data/GRE.KM"));
    // A folder in the place of the book makes reading it fail.
    QDir().mkpath(dir.file("Data/GRE.KM"));
    QDir().mkpath(dir.file("Lang"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_DIST_DIR "/Lang/ENU.ini"), dir.file("Lang/ENU.ini")));
    // UI_Face points the settings at the English file just copied into the working folder's Lang
    // folder.
    setup("[UI]\r\nUI_Face=\\Lang\\ENU.ini\r\n");
    ctx = std::make_unique<AppContext>(dir.path());
    // As the program's start does.
    asker->setLanguage(&ctx->language());
    auto win = fakes.start(*ctx);
    ASSERT_EQ(asker->errors.size(), 1);
    // Exactly one error is expected: the English text for an unreadable file, followed by the full
    // path of the book.
    EXPECT_EQ(asker->errors[0], "Unable to read " + dir.file("Data/GRE.KM"));
}
