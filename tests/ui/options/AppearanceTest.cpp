/*
 * Checks the colour and font settings from start-up to the display. setup writes Setup.ini,
 * start() opens the window into win, and a test that skips setup runs on the defaults. Colours are
 * stored as integers r + g·256 + b·65536. The AppearanceTab swatches and font buttons take values
 * from the fake asker's queued colors and fonts, and the fake records each preset it was offered.
 * Picks change only the swatches and buttons; Button6, the apply button here, pushes them to the
 * display and to Setup.ini, while Button5 restores the earlier values.
 */
#include "core/study/StudySession.h"
#include "ui/app/FrameFixture.h"
#include "core/base/IniFile.h"
#include "ui/options/AppearanceTab.h"
#include "ui/study/DisplayPage.h"

#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

using namespace tarvel;
using test::FrameFixture;

namespace {

// The label's text colour is read from the WindowText role of its palette.
QColor textColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// win keeps the running application, which the helpers below search for named children.
struct AppearanceFixture : FrameFixture {
    test::Running win;

    // TabSheet2 is the display page that shows the current word.
    DisplayPage *display() { return test::child<DisplayPage>(*win, "TabSheet2"); }
    // Puts a word on display as the player does.
    void showWord(const QString &word, const QString &phonetic, const QString &definition)
    {
        // Row 1 gets the word, the phonetic and the definition in columns 1 to 3, and then the
        // session shows that row.
        WordTable &table = win.app().wordTable();
        table.setText(1, 1, word);
        table.setText(1, 2, phonetic);
        table.setText(1, 3, definition);
        win.app().session().showRow(1);
    }
    AppearanceTab *tab() { return test::child<AppearanceTab>(*win, "TabSheet7"); }
    ColorSwatch *swatch(const char *name) { return test::child<ColorSwatch>(*win, QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return test::child<QPushButton>(*win, QString::fromLatin1(name)); }
    // The stored file as read afresh.
    int storedInt(const char *section, const char *key, int def = -12345)
    {
        // A new IniFile is read on each call, so the value comes from disk rather than from the
        // application's copy; -12345 marks a missing key.
        return IniFile(dir.file("Setup.ini")).readInteger(section, key, def);
    }
    QString storedString(const char *section, const char *key)
    {
        return IniFile(dir.file("Setup.ini")).readString(section, key, QStringLiteral("<none>"));
    }
};

} // namespace

// The shipped navy, dark red and green reach the display's labels, with the
// stored fonts; the swatches show the same.
TEST_F(AppearanceFixture, StartUpShowsTheStoredColoursAndFonts)
{
    // 8388608 is 128·65536, which gives rgb(0, 0, 128). 153 gives red 153. 3368448 is 51·65536 +
    // 102·256, which gives rgb(0, 102, 51). 15199215 is 231·65536 + 235·256 + 239.
    setup("[Color]\r\nDisplayScreen=15199215\r\nDisplayControl=14746231\r\nStandWinEnu=8388608\r\n"
          "StandWinYinbiao=153\r\nStandWinShiyi=3368448\r\n"
          "[Font]\r\nStandWinEnuFontSize=24\r\nStandWinShiyiFontName=DejaVu Serif\r\nStandWinShiyiFontSize=14\r\n");
    win = start();
    DisplayPage *page = display();
    EXPECT_EQ(textColor(test::child<QLabel>(*page, "StandWinEnu")), rgb(0, 0, 128));
    EXPECT_EQ(textColor(test::child<QLabel>(*page, "StandWinYinBiao")), rgb(153, 0, 0));
    EXPECT_EQ(textColor(test::child<QLabel>(*page, "StandWinShiYi")), rgb(0, 102, 51));
    EXPECT_EQ(test::child<QFrame>(*page, "DisplayScreen")->palette().color(QPalette::Window), rgb(239, 235, 231));
    EXPECT_EQ(test::child<QWidget>(*page, "DisplayControl")->palette().color(QPalette::Window), rgb(119, 2, 225));
    EXPECT_EQ(test::child<QLabel>(*page, "StandWinEnu")->font().pointSize(), 24);
    EXPECT_EQ(test::child<QLabel>(*page, "StandWinShiYi")->font().pointSize(), 14);
    EXPECT_EQ(test::child<QLabel>(*page, "StandWinShiYi")->font().families().value(0), "DejaVu Serif");
    // No size stored: the display's 20 points.
    EXPECT_EQ(test::child<QLabel>(*page, "StandWinYinBiao")->font().pointSize(), 20);

    EXPECT_EQ(swatch("PanelEnu")->color(), rgb(0, 0, 128));
    EXPECT_EQ(swatch("PanelDisplay")->color(), rgb(239, 235, 231));
    EXPECT_EQ(swatch("PanelControl")->color(), rgb(119, 2, 225));
    // A font button shows its text as "family, size".
    EXPECT_EQ(button("PanelStandWinShiyiFontName")->text(), "DejaVu Serif, 14");
    EXPECT_TRUE(button("PanelStandWinEnuFontName")->text().endsWith(", 24"));
    EXPECT_TRUE(button("PanelStandWinYinBiaoFontName")->text().endsWith(", 20"));
    // The mini defaults.
    EXPECT_EQ(swatch("PanelMiniWinBar1")->color(), rgb(119, 2, 225));
    EXPECT_EQ(swatch("PanelMiniWinEnu")->color(), rgb(255, 255, 255));
    EXPECT_TRUE(button("PanelMiniWinYinBiaoFontName")->text().endsWith(", 8"));
}

// A stored value that is no colour, or a size no font has, gives the default.
TEST_F(AppearanceFixture, ColoursAndSizesOutOfRangeFallBack)
{
    // -1, and 16777216 which is one above the largest colour 16777215, are no colours, and "x" is
    // not a number. 0, -3 and 99999 are sizes no font has.
    setup("[Color]\r\nDisplayScreen=-1\r\nStandWinEnu=16777216\r\nStandWinYinbiao=x\r\nMiniWinBar1=-5\r\n"
          "[Font]\r\nStandWinEnuFontSize=0\r\nStandWinYinBiaoFontSize=-3\r\nStandWinShiyiFontSize=99999\r\n");
    win = start();
    DisplayPage *page = display();
    EXPECT_EQ(test::child<QFrame>(*page, "DisplayScreen")->palette().color(QPalette::Window), rgb(255, 255, 255));
    EXPECT_EQ(textColor(test::child<QLabel>(*page, "StandWinEnu")), rgb(0, 0, 0));
    EXPECT_EQ(textColor(test::child<QLabel>(*page, "StandWinYinBiao")), rgb(0, 0, 0));
    // The top bar of the mini window falls back to its default rgb(119, 2, 225), not to black.
    EXPECT_EQ(swatch("PanelMiniWinBar1")->color(), rgb(119, 2, 225));
    for (QLabel *l : {test::child<QLabel>(*page, "StandWinEnu"), test::child<QLabel>(*page, "StandWinYinBiao"), test::child<QLabel>(*page, "StandWinShiYi")})
        EXPECT_EQ(l->font().pointSize(), 20) << l->objectName().toStdString();
}

// Apply with nothing picked keeps the display as it is (the swatches start
// at the labels' sizes), stores every key, and the mini panel's colour is the
// top bar's.
TEST_F(AppearanceFixture, ApplyWithoutChangesKeepsTheDisplayAndStoresEveryKey)
{
    // MiniWinBar1 is 255 (pure red) and MiniWin is 0. After apply, MiniWin must follow the top
    // bar.
    setup("[Color]\r\nMiniWinBar1=255\r\nMiniWin=0\r\n");
    win = start();
    win->show();
    // The options page is opened first, so the switch to the display page after apply can be seen.
    test::child<QTabWidget>(*win, "PageControl")->setCurrentIndex(static_cast<int>(Page::Options));
    button("Button6")->click();
    for (QLabel *l : {test::child<QLabel>(*display(), "StandWinEnu"), test::child<QLabel>(*display(), "StandWinYinBiao"), test::child<QLabel>(*display(), "StandWinShiYi")})
        EXPECT_EQ(l->font().pointSize(), 20) << l->objectName().toStdString();
    EXPECT_EQ(storedInt("Font", "StandWinEnuFontSize"), 20);
    EXPECT_EQ(storedInt("Font", "MiniWinYinBiaoFontSize"), 8);
    // No family was ever chosen, so an empty name is stored.
    EXPECT_EQ(storedString("Font", "StandWinEnuFontName"), "");
    // 16777215 is white, the default of the display screen.
    EXPECT_EQ(storedInt("Color", "DisplayScreen"), 16777215);
    EXPECT_EQ(storedInt("Color", "MiniWinBar1"), 255);
    EXPECT_EQ(storedInt("Color", "MiniWin"), 255);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), static_cast<int>(Page::Display));
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
}

// The pickers change the swatches only; apply shows them and stores them.
TEST_F(AppearanceFixture, PicksReachTheDisplayAndTheFileOnlyOnApply)
{
    setup("[Color]\r\nStandWinEnu=153\r\n");
    win = start();
    const QByteArray before = dir.read("Setup.ini");

    // The colours are handed out in click order, one to each swatch.
    asker->colors = {QColor(10, 20, 30), QColor(1, 2, 3), QColor(200, 100, 50)};
    swatch("PanelEnu")->click();
    swatch("PanelDisplay")->click();
    swatch("PanelMiniWinBar1")->click();
    ASSERT_EQ(asker->colorPresets.size(), 3);
    // Each picker is offered the swatch's current colour: the stored 153 is rgb(153, 0, 0), and
    // the display screen starts white.
    EXPECT_EQ(asker->colorPresets[0], rgb(153, 0, 0));
    EXPECT_EQ(asker->colorPresets[1], rgb(255, 255, 255));

    // A font sized in pixels is taken at its size in points; bold is not kept.
    QFont pixels(QStringLiteral("DejaVu Serif"));
    // A font sized in pixels reports a pointSize() of -1, so the button must show a real point
    // size instead of -1 or 0.
    pixels.setPixelSize(32);
    pixels.setBold(true);
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSize(18);
    asker->fonts = {pixels, points};
    button("PanelStandWinEnuFontName")->click();
    button("PanelMiniWinShiyiFontName")->click();
    ASSERT_EQ(asker->fontPresets.size(), 2);
    // The font picker is offered the label's current size of 20 points.
    EXPECT_EQ(asker->fontPresets[0].pointSize(), 20);
    const QString enuFont = button("PanelStandWinEnuFontName")->text();
    EXPECT_TRUE(enuFont.startsWith("DejaVu Serif, ")) << enuFont.toStdString();
    EXPECT_NE(enuFont, "DejaVu Serif, -1");
    EXPECT_NE(enuFont, "DejaVu Serif, 0");
    EXPECT_EQ(button("PanelMiniWinShiyiFontName")->text(), "DejaVu Sans, 18");

    EXPECT_EQ(swatch("PanelEnu")->color(), rgb(10, 20, 30));
    EXPECT_EQ(textColor(test::child<QLabel>(*display(), "StandWinEnu")), rgb(153, 0, 0));
    EXPECT_EQ(test::child<QLabel>(*display(), "StandWinEnu")->font().pointSize(), 20);
    // Before apply, Setup.ini is unchanged byte for byte.
    EXPECT_EQ(dir.read("Setup.ini"), before);

    button("Button6")->click();
    EXPECT_EQ(textColor(test::child<QLabel>(*display(), "StandWinEnu")), rgb(10, 20, 30));
    EXPECT_EQ(test::child<QLabel>(*display(), "StandWinEnu")->font().families().value(0), "DejaVu Serif");
    EXPECT_FALSE(test::child<QLabel>(*display(), "StandWinEnu")->font().bold());
    EXPECT_EQ(test::child<QFrame>(*display(), "DisplayScreen")->palette().color(QPalette::Window), rgb(1, 2, 3));
    // 10 + 20·256 + 30·65536 = 1971210.
    EXPECT_EQ(storedInt("Color", "StandWinEnu"), 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(storedString("Font", "StandWinEnuFontName"), "DejaVu Serif");
    // The stored size is whatever number the button showed, whatever point size the pixel font was
    // converted to.
    EXPECT_EQ(storedInt("Font", "StandWinEnuFontSize"), enuFont.section(", ", 1).toInt());
    EXPECT_EQ(storedInt("Color", "MiniWinBar1"), 200 + 100 * 256 + 50 * 65536);
    // MiniWin is stored with the same value as MiniWinBar1.
    EXPECT_EQ(storedInt("Color", "MiniWin"), 200 + 100 * 256 + 50 * 65536);
    EXPECT_EQ(storedString("Font", "MiniWinShiyiFontName"), "DejaVu Sans");
    EXPECT_EQ(storedInt("Font", "MiniWinShiyiFontSize"), 18);
    // The strip shows the picks at once.
    auto *miniDefinition = test::child<QLabel>(*win, "MiniWinShiYi");
    EXPECT_EQ(miniDefinition->font().families().value(0), "DejaVu Sans");
    EXPECT_EQ(miniDefinition->font().pointSize(), 18);
}

// A picker cancelled changes nothing.
TEST_F(AppearanceFixture, CancelledPickersChangeNothing)
{
    win = start();
    const QString fontText = button("PanelStandWinEnuFontName")->text();
    swatch("PanelEnu")->click();
    button("PanelStandWinEnuFontName")->click();
    // With no colours or fonts queued, each picker is still asked once but comes back empty.
    EXPECT_EQ(asker->colorPresets.size(), 1);
    EXPECT_EQ(asker->fontPresets.size(), 1);
    // The swatch keeps black, the default text colour.
    EXPECT_EQ(swatch("PanelEnu")->color(), rgb(0, 0, 0));
    EXPECT_EQ(button("PanelStandWinEnuFontName")->text(), fontText);
}

// Cancel takes back every pick and leaves the window's bars, size and the
// shown word alone.
TEST_F(AppearanceFixture, CancelRestoresOnlyColoursAndFonts)
{
    // MiniWinEnu=255 is pure red, and ShowStatusBar keeps the status bar shown at start.
    setup("[Color]\r\nStandWinEnu=153\r\nMiniWinEnu=255\r\n[Layout]\r\nShowStatusBar=1\r\n");
    win = start();
    win->show();
    showWord("serene", "s", "calm");
    // The status bar and the size are changed after start, so a Cancel that reloaded the layout
    // would undo these changes.
    win->statusBar()->hide();
    win->resize(700, 500);
    const QSize size = win->size();

    asker->colors = {QColor(1, 1, 1), QColor(2, 2, 2)};
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSize(30);
    asker->fonts = {f};
    swatch("PanelEnu")->click();
    swatch("PanelMiniWinEnu")->click();
    button("PanelStandWinEnuFontName")->click();
    button("Button5")->click();

    EXPECT_EQ(swatch("PanelEnu")->color(), rgb(153, 0, 0));
    // The mini swatch goes back to the stored 255, which is rgb(255, 0, 0), not to the pick.
    EXPECT_EQ(swatch("PanelMiniWinEnu")->color(), rgb(255, 0, 0));
    EXPECT_TRUE(button("PanelStandWinEnuFontName")->text().endsWith(", 20"));
    EXPECT_EQ(textColor(test::child<QLabel>(*display(), "StandWinEnu")), rgb(153, 0, 0));
    EXPECT_EQ(test::child<QLabel>(*display(), "StandWinEnu")->text().trimmed(), "serene");
    EXPECT_TRUE(win->statusBar()->isHidden());
    EXPECT_EQ(win->size(), size);
}

// The exit stores the display's five colours.
TEST_F(AppearanceFixture, ExitStoresTheDisplayColours)
{
    // Only StandWinShiyi is stored, so the other colours are written with their defaults: white
    // for the screen and 0 (black) for the rest.
    setup("[Color]\r\nStandWinShiyi=3368448\r\n");
    win = start();
    win.app().saveSettings();
    EXPECT_EQ(storedInt("Color", "StandWinShiyi"), 3368448);
    EXPECT_EQ(storedInt("Color", "DisplayScreen"), 16777215);
    EXPECT_EQ(storedInt("Color", "DisplayControl"), 0);
    EXPECT_EQ(storedInt("Color", "StandWinEnu"), 0);
    EXPECT_EQ(storedInt("Color", "StandWinYinbiao"), 0);
}

// The word is drawn in its stored colour.
TEST_F(AppearanceFixture, TheWordIsDrawnInTheStoredColour)
{
    setup("[Color]\r\nStandWinEnu=153\r\nDisplayScreen=16777215\r\n");
    win = start();
    win->show();
    showWord("WHOM", "", "");
    // Grabbing renders the label into an image. Only pixels exactly equal to rgb(153, 0, 0) are
    // counted, so anti-aliased edges do not count, and more than 20 must match.
    const QImage image = test::child<QLabel>(*display(), "StandWinEnu")->grab().toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += QColor(image.pixel(x, y)) == rgb(153, 0, 0) ? 1 : 0;
    EXPECT_GT(drawn, 20);
}

// A theme fills the colour swatches only; it shows after apply.
TEST_F(AppearanceFixture, ThemeFillsTheColourSwatches)
{
    win = start();
    const QString fontText = button("PanelStandWinEnuFontName")->text();
    // The dark theme fills only the colour swatches and leaves the font buttons unchanged.
    button("ThemeDark")->click();
    EXPECT_EQ(swatch("PanelDisplay")->color(), rgb(32, 33, 36));
    EXPECT_EQ(button("PanelStandWinEnuFontName")->text(), fontText);
    // The display keeps its white screen until apply.
    EXPECT_EQ(test::child<QFrame>(*display(), "DisplayScreen")->palette().color(QPalette::Window), rgb(255, 255, 255));
    button("Button6")->click();
    EXPECT_EQ(test::child<QFrame>(*display(), "DisplayScreen")->palette().color(QPalette::Window), rgb(32, 33, 36));
    // The strip's texts stay readable on the dark strip.
    EXPECT_EQ(test::child<QWidget>(*display(), "DisplayControl")->palette().color(QPalette::WindowText), rgb(255, 255, 255));
}

// A family that is not installed is kept as chosen, with fallbacks for the
// phonetic symbols and Chinese.
TEST_F(AppearanceFixture, AMissingFamilyIsKeptWithFallbacks)
{
    // DFPhonetic is a family that is not installed. The label keeps it first in its list of
    // families, followed by fallbacks such as DejaVu Sans.
    setup("[Font]\r\nStandWinYinBiaoFontName=DFPhonetic\r\n");
    win = start();
    const QStringList families = test::child<QLabel>(*display(), "StandWinYinBiao")->font().families();
    EXPECT_EQ(families.value(0), "DFPhonetic");
    EXPECT_TRUE(families.contains("DejaVu Sans"));
    button("Button6")->click();
    // Apply stores the family exactly as chosen, without replacing it with a fallback.
    EXPECT_EQ(storedString("Font", "StandWinYinBiaoFontName"), "DFPhonetic");
}
