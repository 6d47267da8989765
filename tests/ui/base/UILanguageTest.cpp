/*
 * Checks the table that maps language-file keys to window controls, and how uilanguage applies a
 * language file. Every key must reach a control, and every control shows either its own key or the
 * key it shares with another. A missing, empty or broken file, or one with empty values, falls
 * back to the built-in Chinese texts. Pages added later, the Tips and About windows, Qt's own
 * button texts, status messages and menu accelerators all follow the file. Most tests write
 * Lang/CHS.ini into the fixture's folder before start() so that the assembled window reads it.
 */
#include "core/base/IniFile.h"
#include "ui/support/Child.h"
#include "ui/support/ShownText.h"
#include "core/base/LanguageFile.h"
#include "ui/platform/DesktopAsker.h"
#include "ui/app/FrameFixture.h"
#include "ui/windows/SplashForm.h"
#include "ui/base/UILanguage.h"
#include "ui/lookup/EditorPage.h"
#include "ui/frame/OutlookBar.h"
#include "ui/frame/StatusBar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstring>

using namespace tarvel;
using tarvel::test::FrameFixture;

namespace {

using test::shownCaption;

QString shownHint(QObject *o)
{
    // Tool buttons and input boxes carry their key as a tool tip, which actions and widgets keep
    // in different places.
    if (auto *a = qobject_cast<QAction *>(o))
        return a->toolTip();
    return qobject_cast<QWidget *>(o)->toolTip();
}

// A language file whose every value names its own key ("mnExit=mnExit").
QByteArray selfNamingLanguage()
{
    // Title, Version and Caption get fixed values so the window title can be checked as "Caption
    // Version".
    QByteArray ini = "[Application]\r\nTitle=Title\r\nVersion=Version\r\n[MainWin]\r\nCaption=Caption\r\n";
    QSet<QString> seen;
    for (const auto &row : uilanguage::mainWinTable()) {
        // Rows of other sections are skipped, and a key used by several rows is written only once.
        if (QLatin1String(row.section) != QLatin1String("MainWin") || seen.contains(row.key))
            continue;
        seen.insert(row.key);
        ini += QByteArray(row.key) + "=" + row.key + "\r\n";
    }
    // StaticText4 is written because CheckUpdate1 shows the About window's key.
    ini += "[AboutWin]\r\nStaticText4=StaticText4\r\n";
    return ini;
}

} // namespace

// The table reaches every caption key of the built-in language file (but
// Caption, the window's title, which goes with the program's title), and
// reads no key the file lacks.
TEST_F(FrameFixture, KeyTableHoldsEveryLanguageKeyOnce)
{
    QSet<QString> keys;
    for (const auto &row : uilanguage::mainWinTable())
        if (QLatin1String(row.section) == QLatin1String("MainWin"))
            keys.insert(row.key);
    const QStringList fileKeys = LanguageFile::builtIn().readSection("MainWin");
    QSet<QString> inFile(fileKeys.begin(), fileKeys.end());
    inFile.remove(QStringLiteral("Caption"));
    // The keys are joined into one string so a failure lists them. Here that means keys in the
    // file but not in the table; an empty string means none.
    EXPECT_EQ(QStringList((inFile - keys).values()).join(' ').toStdString(), "");
    // The reverse check: keys the table reads that the file lacks.
    EXPECT_EQ(QStringList((keys - inFile).values()).join(' ').toStdString(), "");
}

TEST_F(FrameFixture, EveryFrameControlShowsItsKeyOrTheSharedOne)
{
    dir.write("Lang/CHS.ini", selfNamingLanguage());
    auto win = start();

    // The window title is the Caption value and the Version value joined by two spaces.
    EXPECT_EQ(win->windowTitle(), "Caption  Version");
    EXPECT_EQ(uilanguage::applicationTitle(), "Title");

    // Controls that show another control's text, and the one that keeps its own.
    struct Shared {
        const char *control;
        const char *expected;
        bool hint;
    };
    const Shared shared[] = {
        {"Input", "input_mini", true},          {"tBtnSpeak", "tbtn_Speak_mini", true},
        {"TBFirst", "Mini_TBFirst", true},      {"tbPlay", "mini_TBPlay", true},
        {"tbPause", "mini_tbPause", true},      {"tbPre", "mini_tbPre", true},
        {"tbNext", "mini_tbNext", true},        {"tBtnClose", "MiniBtnClose", true},
        {"mnShowOnWinTitle", "OutlookButton6", false}, {"mnModifyData", "OutlookButton9_", false},
        {"mnHelp1", "tbtnHelp", false},         {"CheckUpdate1", "StaticText4", false},
        // In the standard window the first mini item leads into the strip.
        {"N7", "tbGoMiniWin", false},
    };
    // Names checked here are skipped by the general loop below, which would otherwise expect their
    // own key.
    QSet<QString> checked;
    for (const Shared &s : shared) {
        QObject *o = win->findChild<QObject *>(s.control);
        ASSERT_NE(o, nullptr) << s.control;
        EXPECT_EQ(s.hint ? shownHint(o) : shownCaption(o), QString::fromUtf8(s.expected)) << s.control;
        checked.insert(s.control);
    }

    // Every other named menu item, tool button, menu, header, navigation button
    // and page shows its own key: captions for menus and pages, hints for tool
    // buttons and input boxes.
    QList<QObject *> controls;
    // Only actions owned directly by the window are taken, not those of child widgets.
    for (QAction *a : win->findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        controls.append(a);
    for (QMenu *m : win->menuBar()->findChildren<QMenu *>())
        controls.append(m);
    for (QAbstractButton *b : test::child<OutlookBar>(*win, "mxQuickBar")->findChildren<QAbstractButton *>())
        controls.append(b);
    // Each page of PageControl is checked by the caption of its tab.
    for (int i = 0; i < test::child<QTabWidget>(*win, "PageControl")->count(); ++i)
        controls.append(test::child<QTabWidget>(*win, "PageControl")->widget(i));
    // input_mini is itself checked for its own key as a hint, although Input shares that key.
    controls.append(win->findChild<QLineEdit *>("input_mini"));
    int seen = 0;
    for (QObject *o : controls) {
        const QString name = o->objectName();
        if (name.isEmpty() || checked.contains(name))
            continue;
        // An input box, or an action whose first associated object is a toolbar, is checked by its
        // hint. Every other control is checked by its caption.
        const bool inToolBar = qobject_cast<QLineEdit *>(o)
            || (qobject_cast<QAction *>(o) && !qobject_cast<QAction *>(o)->associatedObjects().isEmpty()
                && qobject_cast<QToolBar *>(qobject_cast<QAction *>(o)->associatedObjects().first()));
        EXPECT_EQ(inToolBar ? shownHint(o) : shownCaption(o), name) << qPrintable(name);
        ++seen;
    }
    // Stops the test from passing when the lists come back nearly empty and the loop checks almost
    // nothing.
    EXPECT_GT(seen, 60);
}

// Language files that lack texts: each missing text comes from the built-in
// Chinese texts, so no caption, hint or message is blank.
struct LackingFile {
    const char *name;
    const char *content; // nullptr: no file at all
    QByteArray bytes() const { return QByteArray(content); }
};

class LackingLanguageFile : public FrameFixture, public ::testing::WithParamInterface<LackingFile> {};

TEST_P(LackingLanguageFile, MissingTextsComeFromTheBuiltInChineseTexts)
{
    const LackingFile &c = GetParam();
    // A null content leaves the folder without a language file.
    if (c.content)
        dir.write("Lang/CHS.ini", QByteArray(c.content, qsizetype(strlen(c.content))));
    ctx = std::make_unique<AppContext>(dir.path());
    SplashForm splash(dir.path());
    Application app(*ctx, fakes.platform());
    app.start(&splash);
    MainWindow &win = app.window();

    // Only a file that sets mnExit itself shows its own Exit text. Every other case expects the
    // built-in Chinese one.
    const bool ownExit = c.content && QByteArray(c.content).contains("mnExit=");
    EXPECT_EQ(act(win, "mnExit")->text(), ownExit ? "Exit" : "退出(&X)");
    // An empty value, as in the EmptyValues case, counts as missing and falls back to the built-in
    // text as well.
    EXPECT_EQ(act(win, "mnSaveDic")->text(), "保存词库(&S)");
    EXPECT_EQ(act(win, "tbPlay")->toolTip(), "开始");
    EXPECT_EQ(win.findChild<QMenu *>("F1")->title(), "文件(&F)");
    EXPECT_EQ(test::child<QTabWidget>(win, "PageControl")->tabText(0), "当前计划");
    EXPECT_EQ(win.windowTitle(), "Tarvel 背单词  V1.0");
    EXPECT_EQ(uilanguage::applicationTitle(), "Tarvel 背单词");
    EXPECT_EQ(splash.statusText(), "正在设置界面语言......");
    EXPECT_EQ(win.findChild<QAbstractButton *>("mxOutlookBarHeader3")->text(), "字典工具");

    win.show();
    // The fake answers the exit question with no. Only the question's text is checked, and it is
    // the built-in message even when the file's key 111 is empty.
    asker->answers = {false};
    app.exitSequence().quit();
    EXPECT_EQ(asker->questions, QStringList{"确实要退出 Tarvel 吗？"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, LackingLanguageFile,
    ::testing::Values(LackingFile{"Missing", nullptr}, LackingFile{"Empty", ""},
                      LackingFile{"OnlyTheExitItem", "[MainWin]\r\nmnExit=Exit\r\n"},
                      LackingFile{"EmptyValues", "[MainWin]\r\nmnSaveDic=\r\ntbPlay=\r\n[Message]\r\n111=\r\n"},
                      LackingFile{"NotAnIniFile", "\x89PNG\r\n\x1a\n\xff\xfe[[[=\x01\x02"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(FrameFixture, OwnTextsOfTheLanguageFileWin)
{
    dir.write("Lang/CHS.ini", "[Application]\r\nTitle=Trainer\r\n[MainWin]\r\nmnSaveDic=Save\r\n"
                              "[Message]\r\n111=Quit?\r\n");
    auto win = start();
    EXPECT_EQ(act(*win, "mnSaveDic")->text(), "Save");
    EXPECT_EQ(uilanguage::applicationTitle(), "Trainer");
    EXPECT_EQ(ctx->messageText("111"), "Quit?");
    // Key 112 is absent from the file, so its built-in Chinese text is used while 111 takes the
    // file's own.
    EXPECT_EQ(ctx->messageText("112"), "未能保存所做的更改。不保存就退出吗？");
}

TEST_F(FrameFixture, LabelledEditComboBoxAndPageOfAnotherTabWidget)
{
    // Controls of later pages get their keys wherever they sit in the window.
    dir.write("Lang/CHS.ini", "[MainWin]\r\nTrueVoicePath=Voice folder\r\nInputListBox=<word>\r\n"
                              "TabSheet11=Local\r\nblnHideEng=Show word\r\n");
    ctx = std::make_unique<AppContext>(dir.path());
    Application app(*ctx, fakes.platform());
    MainWindow &win = app.window();
    // The page is parented into the editor page TabSheet5 after the window is built. This checks
    // that controls are found wherever they sit at the time the language is applied.
    auto *page = new QWidget(test::child<EditorPage>(win, "TabSheet5"));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel("design");
    auto *edit = new QLineEdit;
    edit->setObjectName("TrueVoicePath");
    // The label has no key of its own; it gets the TrueVoicePath text through its buddy.
    label->setBuddy(edit);
    auto *combo = new QComboBox;
    combo->setObjectName("InputListBox");
    combo->setEditable(true);
    auto *tabs = new QTabWidget;
    auto *sheet = new QWidget;
    sheet->setObjectName("TabSheet11");
    tabs->addTab(sheet, "design");
    auto *hide = new QCheckBox("design");
    // The file sets blnHideEng, not HideWinEnu, so this checkbox must take its text from a key
    // with a different name.
    hide->setObjectName("HideWinEnu");
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(edit), static_cast<QWidget *>(combo),
                       static_cast<QWidget *>(tabs), static_cast<QWidget *>(hide)})
        layout->addWidget(w);

    // The language is applied after the controls are added, which is why they get their texts.
    uilanguage::applyLanguage(&win, ctx->langIni());
    EXPECT_EQ(label->text(), "Voice folder");
    // An editable combo box shows the key's text in its edit field.
    EXPECT_EQ(combo->currentText(), "<word>");
    EXPECT_EQ(tabs->tabText(0), "Local");
    EXPECT_EQ(hide->text(), "Show word");
}

TEST(UILanguage, TipsAndAboutWindows)
{
    test::TempDir dir;
    dir.write("Lang.ini", "[TipsWin]\r\nTipsWin=Tips\r\nCheckBox1=Show\r\nButton1=Next\r\nButton2=OK\r\n1=Did you know\r\n"
                          "[AboutWin]\r\nStaticText1=A\r\nStaticText2=B\r\nStaticText3=C\r\nStaticText4=D\r\n");
    IniFile lang(dir.file("Lang.ini"));

    QWidget tips;
    tips.setObjectName("TipsWin");
    auto *box = new QCheckBox(&tips);
    box->setObjectName("CheckBox1");
    auto *next = new QPushButton(&tips);
    next->setObjectName("Button1");
    auto *edit = new QTextEdit(&tips);
    edit->setObjectName("RichEdit1");
    edit->setPlainText("Tip of the day\nThe tip itself");
    uilanguage::applyLanguage(&tips, lang);
    EXPECT_EQ(tips.windowTitle(), "Tips");
    EXPECT_EQ(box->text(), "Show");
    EXPECT_EQ(next->text(), "Next");
    // The text of key 1 is put in as the second line, after the tip's first line.
    EXPECT_EQ(edit->toPlainText(), "Tip of the day\nDid you know\nThe tip itself");

    QWidget about;
    about.setObjectName("AboutWin");
    QList<QLabel *> lines;
    for (int i = 1; i <= 4; ++i) {
        lines.append(new QLabel(&about));
        lines.last()->setObjectName(QString("StaticText%1").arg(i));
    }
    uilanguage::applyLanguage(&about, lang);
    // The four labels are joined so one comparison checks each text and its order.
    EXPECT_EQ(lines[0]->text() + lines[1]->text() + lines[2]->text() + lines[3]->text(), "ABCD");
}

// Every key of the table reaches a control of the assembled window.
TEST_F(FrameFixture, EveryKeyReachesAControlOfTheAssembledWindow)
{
    auto win = start();
    QStringList missing;
    for (const uilanguage::KeyTarget &row : uilanguage::mainWinTable()) {
        const QString name = QString::fromLatin1(row.objectName);
        // Rows of every section are checked, not only MainWin.
        if (!win->findChild<QObject *>(name))
            missing.append(name);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

// Qt's own texts (standard buttons) follow the interface language, and
// message boxes carry the title of the language file.
TEST(UILanguage, QtTextsAndMessageBoxTitleFollowTheLanguageFile)
{
    test::TempDir dir;
    dir.write("CHS.ini", "[Application]\r\nTitle=Trainer\r\nLocale=zh_CN\r\n");
    dir.write("ENU.ini", "[Application]\r\nTitle=Trainer\r\nLocale=en_US\r\n");
    const LanguageFile chinese(IniFile(dir.file("CHS.ini")));
    const LanguageFile english(IniFile(dir.file("ENU.ini")));

    // Fails with a hint when the system's Qt translation files are not installed.
    ASSERT_TRUE(uilanguage::installQtTranslations(chinese)) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "是(&Y)");

    QWidget window;
    window.setObjectName("AboutWin");
    // After the language is applied, the box's title is expected to be the file's Title value.
    uilanguage::applyLanguage(&window, chinese);
    DesktopAsker asker;
    QString title;
    QStringList buttons;
    // The zero-delay timer fires once the box's modal loop runs; it records the title and buttons
    // and clicks No.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    // Clicking No must make confirm return false.
    EXPECT_FALSE(asker.confirm(nullptr, "?"));
    EXPECT_EQ(title, "Trainer");
    // The buttons are sorted so the check does not depend on the order the box lays them out in.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"否(&N)", "是(&Y)"}));

    // Another language replaces the translations; English needs none.
    uilanguage::installQtTranslations(english);
    // After switching to en_US, the translation gives back the source text.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
}

TEST_F(FrameFixture, SavingStatusTextsComeFromTheLanguageFile)
{
    dir.write("Lang/CHS.ini", "[Message]\r\n122=Saving the study plan\r\n");
    auto win = start();
    win.app().saveSettings();
    // Saving settings shows message 122 of the file in the status bar.
    EXPECT_EQ(win->status()->message(), "Saving the study plan");
}

// Two items of one menu with the same accelerator: Alt and the letter only
// reach the first.
TEST_F(FrameFixture, NoTwoItemsOfAMenuShareAnAccelerator)
{
    for (const char *file : {"CHS.ini", "ENU.ini"}) {
        QFile shipped(QStringLiteral(TARVEL_DIST_DIR "/Lang/") + QLatin1String(file));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << file;
        // Each shipped file is written in the place of CHS.ini, the file that start() reads.
        dir.write("Lang/CHS.ini", shipped.readAll());
        auto win = start();
        QList<QMenu *> menus;
        for (QAction *top : win->menuBar()->actions()) {
            if (top->menu())
                menus.append(top->menu());
        }
        // An index loop is used because submenus are appended to menus while it runs, and a
        // range-for loop would not reach them.
        for (qsizetype i = 0; i < menus.size(); ++i) {
            QMenu *menu = menus[i];
            // Keys are collected per menu, so the same letter may appear in different menus.
            QHash<QKeySequence, QString> taken;
            for (QAction *action : menu->actions()) {
                // mnemonic turns the letter after '&' into Alt+letter; a text without '&' gives an
                // empty sequence.
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (action->menu())
                    menus.append(action->menu());
                if (action->isSeparator() || key.isEmpty())
                    continue;
                EXPECT_FALSE(taken.contains(key)) << file << ": " << menu->title().toStdString() << ": "
                                                  << action->text().toStdString() << " and "
                                                  << taken.value(key).toStdString();
                taken.insert(key, action->text());
            }
        }
    }
}
