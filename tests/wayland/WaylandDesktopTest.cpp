// The main window on a real Wayland compositor (run by wayland_desktop.sh
// under a headless weston): other programs' captions cannot be written
// there, so the title display is offered disabled with its reason, while the
// mini window works and the taskbar is left alone.
#include "core/base/AppContext.h"
#include "core/study/StudySession.h"
#include "support/TempDir.h"
#include "ui/platform/CaptionWriter.h"
#include "ui/platform/TaskbarButton.h"
#include "ui/platform/TrayIcon.h"
#include "ui/frame/TitleDisplay.h"
#include "ui/support/Child.h"
#include "ui/support/FakePlatform.h"
#include "ui/platform/WebEngineSetup.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tarvel;

TEST(Wayland, TitleDisplayIsOfferedDisabledWithItsReasonAndTheMiniWindowWorks)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    test::TempDir dir;
    dir.write("Data/GRE.KM", "abate\t/a/\tx\t1\r\n");
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n");
    AppContext ctx(dir.path());

    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    Platform platform = fakes.platform();
    // The desktop's own services for what this is about.
    platform.captions = CaptionWriter::system();
    platform.taskbar = TaskbarButton::system();
    platform.tray = TrayIcon::system();
    EXPECT_FALSE(platform.captions->available());
    Application app(ctx, std::move(platform));
    app.start(nullptr);
    MainWindow &win = app.window();
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));

    auto *button = test::child<QToolButton>(win, "OutlookButton6");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->toolTip().isEmpty());
    auto *item = test::child<QAction>(win, "mnShowOnWinTitle");
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->toolTip(), button->toolTip());
    test::typeKey(&win, Qt::Key_F3);
    EXPECT_FALSE(app.titleDisplay().running());
    EXPECT_NE(app.session().mode(), study::DisplayMode::WindowTitle);

    // Into the mini window and back, with the window mapped anew each time.
    auto *mini = test::child<QAction>(win, "mnShowMiniWin");
    mini->trigger();
    EXPECT_EQ(app.session().mode(), study::DisplayMode::Mini);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&win));
    mini->trigger();
    EXPECT_EQ(app.session().mode(), study::DisplayMode::Standard);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&win));
}

int main(int argc, char **argv)
{
    tarvel::webengine::prepareForTests();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
