/*
 * Checks DesktopIntegration with a fake tray and a fake taskbar. A left click on the tray icon
 * requests activation, and the tray gets a menu holding exactly the given actions. The taskbar
 * button is hidden only when the tray has a notification area to show in. A null tray and a null
 * taskbar are accepted without showing or asking anything.
 */
#include "ui/frame/DesktopIntegration.h"
#include "ui/support/FakeTray.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct Desktop : ::testing::Test {
    QWidget window;
    // The fakes are shared with the integration so the test can read what it did to them.
    std::shared_ptr<test::FakeTray> tray = std::make_shared<test::FakeTray>();
    std::shared_ptr<test::FakeTaskbar> taskbar = std::make_shared<test::FakeTaskbar>();
    QAction play{QStringLiteral("Play")};
    QAction quit{QStringLiteral("Quit")};
};

} // namespace

TEST_F(Desktop, ALeftClickOnTheTrayIconAsksForTheWindow)
{
    DesktopIntegration desktop(&window, tray, taskbar, {&play, &quit});
    QSignalSpy asked(&desktop, &DesktopIntegration::activationRequested);
    desktop.showInTray();
    tray->click();
    EXPECT_EQ(asked.size(), 1);
    // The tray's menu is its own, with the commands it was given.
    ASSERT_TRUE(tray->menu);
    EXPECT_EQ(tray->menu->actions(), (QList<QAction *>{&play, &quit}));
    EXPECT_TRUE(tray->hasIcon);
}

TEST_F(Desktop, TheTaskbarButtonIsOffOnlyWhileTheIconShowsInANotificationArea)
{
    struct Case {
        const char *name;
        bool host;
        bool buttonShown;
    };
    const Case cases[] = {{"notification area", true, false}, {"none", false, true}};
    for (const Case &c : cases) {
        // host tells the fake whether a notification area exists to show the icon in.
        tray->host = c.host;
        DesktopIntegration desktop(&window, tray, taskbar, {});
        desktop.showInTray();
        // showInTray sets the taskbar button's state both with and without a host.
        ASSERT_TRUE(taskbar->shown.has_value()) << c.name;
        EXPECT_EQ(*taskbar->shown, c.buttonShown) << c.name;
        // Asking for the button afterwards shows it in both cases.
        desktop.showTaskbarButton();
        EXPECT_EQ(taskbar->shown, true) << c.name;
        desktop.hideTrayIcon();
        EXPECT_FALSE(tray->shown) << c.name;
    }
}

TEST_F(Desktop, WithoutATrayOrTaskbarNothingIsShownOrAsked)
{
    // Null tray and taskbar: each call below must do nothing and emit no request.
    DesktopIntegration desktop(&window, nullptr, nullptr, {&play});
    QSignalSpy asked(&desktop, &DesktopIntegration::activationRequested);
    desktop.showInTray();
    desktop.showTaskbarButton();
    desktop.hideTrayIcon();
    EXPECT_TRUE(asked.isEmpty());
}
