/*
 * Checks that quitting through the exit sequence writes the setup file and the default study plan
 * exactly once each, and that this one write carries the window, layout and plan keys. It builds a
 * small installation in a temporary directory, starts the window through the fake platform, and
 * compares save counters read after showing with those read after quitting.
 */
#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakePlatform.h"
#include "ui/support/Running.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(SettingsSave, AnExitReplacesSetupAndThePlanOnceEach)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n[Search]\r\nPath=Search\r\n");
    dir.write("Data/GRE.KM", "abate\t/a/\tx\t1\r\n");
    dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\nDefaultBook=GRE.KM\r\n");
    dir.write("Lang/CHS.ini", "[Message]\r\n111=Quit?\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    win->show();
    // The counters are read after show(), so saves made during start-up and showing are not part
    // of the single save expected from the exit.
    const int setupBefore = ctx.setupIni().saveCount();
    const int planBefore = ctx.planIni().saveCount();

    // The exit command saves, asks, and the close handler saves again.
    asker->answers = {true};
    // The one queued answer, true, goes to the question the quit asks, so the sequence goes on to
    // close the window.
    win.app().exitSequence().quit();
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    EXPECT_EQ(ctx.setupIni().saveCount() - setupBefore, 1);
    EXPECT_EQ(ctx.planIni().saveCount() - planBefore, 1);

    // Everything arrived in that one write.
    const QByteArray setup = dir.read("Setup.ini");
    for (const char *key : {"AlwaysOnTop=", "ShowStatusBar=", "Height=", "Top=", "WindowsState=",
                            "ActiveMainPanel="})
        EXPECT_TRUE(setup.contains(key)) << key;
    EXPECT_TRUE(dir.read("StudyPlan/_DefaultPlan.ini").contains("TTSType="));
}
