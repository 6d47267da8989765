/*
 * Checks the web search settings page together with the result tabs and the controller.
 * WebSearchSetup writes Setup.ini, loads the tab's settings, builds the panel on fake browsers and
 * then builds the controller over both. The engine list is filled from [SearchEngine] in key
 * order, the ticks come from the index keys under [UseSearchEngine], and UserSearchEngine turns
 * the engine tabs on or off. Apply writes the ticks back and asks for the display page.
 * navigateEngines sends only the first two engines, and only when they are ticked.
 */
#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakeWebBrowser.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/lookup/WebSearchController.h"
#include "ui/lookup/WebSearchTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The settings page, the result tabs on fake browsers and the controller
// between them, over a Setup.ini written by the test.
struct WebSearchSetup {
    // loadSettings runs before the panel and the controller are built, so both start from the
    // engines and ticks read from the file.
    explicit WebSearchSetup(const QByteArray &setupIni)
    {
        dir.write("Setup.ini", setupIni);
        ctx = std::make_unique<AppContext>(dir.path());
        tab = std::make_unique<WebSearchTab>(*ctx, *asker);
        tab->loadSettings();
        panel = std::make_unique<SearchPanel>(*ctx, *asker, browsers.factory());
        controller = std::make_unique<WebSearchController>(*ctx, *tab, *panel);
    }

    // The object names are used exactly as the tab defines them.
    QCheckBox *webDictionariesOn() const { return tab->findChild<QCheckBox *>("blnUseDicOnNet"); }
    QListWidget *list() const { return tab->findChild<QListWidget *>("SearchDicOnNet"); }
    QGroupBox *group() const { return tab->findChild<QGroupBox *>("SearchEinge"); }
    test::FakeWebBrowser *browser(int n) const
    {
        return static_cast<test::FakeWebBrowser *>(panel->existingBrowser(n));
    }

    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakeBrowsers browsers;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<WebSearchTab> tab;
    std::unique_ptr<SearchPanel> panel;
    std::unique_ptr<WebSearchController> controller;
};

// There are four entries in key order: Spare is the third, with a www host, and NoAddress has an
// empty value.
const QByteArray kEngines = "[SearchEngine]\r\n"
                            "SearchEngine01=http://one.test/d/\r\n"
                            "SearchEngine02=http://two.test/s?q=\r\n"
                            "Spare=http://www.three.test/\r\n"
                            "NoAddress=\r\n";

} // namespace

TEST(WebSearchTab, StartUpFillsTheListAndHidesTheEnginePagesWhenOff)
{
    // Indexes 0 and 2 are ticked and web search is off.
    WebSearchSetup s(kEngines + "[UseSearchEngine]\r\n0=1\r\n2=1\r\n[Search]\r\nUserSearchEngine=0\r\n");
    ASSERT_EQ(s.list()->count(), 4);
    // The sites' names, not the keys; an entry without an address shows its key.
    EXPECT_EQ(s.list()->item(0)->text(), "one.test");
    EXPECT_EQ(s.list()->item(2)->text(), "three.test");
    EXPECT_EQ(s.list()->item(3)->text(), "NoAddress");
    // The settings keep the entry's key as its name, even though the list shows the host.
    EXPECT_EQ(s.tab->settings().engines.at(2).name, "Spare");
    EXPECT_EQ(s.list()->item(0)->checkState(), Qt::Checked);
    // Index 1 has no key under UseSearchEngine, so it starts unchecked.
    EXPECT_EQ(s.list()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(s.list()->item(2)->checkState(), Qt::Checked);

    EXPECT_FALSE(s.webDictionariesOn()->isChecked());
    EXPECT_FALSE(s.group()->isEnabled());
    // Turning web search off hides only the engine tabs; the local page tab stays visible.
    EXPECT_TRUE(s.panel->isTabVisible(SearchPanel::LocalPage));
    EXPECT_FALSE(s.panel->isTabVisible(SearchPanel::Engine1Page));
    EXPECT_FALSE(s.panel->isTabVisible(SearchPanel::Engine2Page));

    // The checkbox takes effect at once, enabling the group and showing both engine tabs without
    // Apply.
    s.webDictionariesOn()->click();
    EXPECT_TRUE(s.group()->isEnabled());
    EXPECT_TRUE(s.panel->isTabVisible(SearchPanel::Engine1Page));
    EXPECT_TRUE(s.panel->isTabVisible(SearchPanel::Engine2Page));

    s.webDictionariesOn()->click();
    EXPECT_FALSE(s.panel->isTabVisible(SearchPanel::Engine2Page));
}

TEST(WebSearchTab, ApplyStoresTheTicksAndAsksForTheDisplayPage)
{
    // There is no UserSearchEngine key, so web search starts off until the checkbox is clicked.
    WebSearchSetup s(kEngines + "[UseSearchEngine]\r\n0=1\r\n");
    QSignalSpy display(s.tab.get(), &WebSearchTab::pageRequested);
    s.webDictionariesOn()->click();
    s.list()->item(0)->setCheckState(Qt::Unchecked);
    s.list()->item(1)->setCheckState(Qt::Checked);

    s.tab->findChild<QPushButton *>("btnSearchEngApply")->click();

    ASSERT_EQ(display.count(), 1);
    // The requested page arrives as a Page value in the signal's first argument.
    EXPECT_EQ(display.at(0).at(0).value<Page>(), Page::Display);
    const IniFile &ini = s.ctx->setupIni();
    EXPECT_EQ(ini.readString("Search", "UserSearchEngine", "?"), "1");
    EXPECT_EQ(ini.readString("UseSearchEngine", "0", "?"), "0");
    EXPECT_EQ(ini.readString("UseSearchEngine", "1", "?"), "1");
    // An unticked entry is written explicitly as 0, not left out.
    EXPECT_EQ(ini.readString("UseSearchEngine", "2", "?"), "0");
    EXPECT_TRUE(s.asker->errors.isEmpty());
}

TEST(WebSearchTab, EnginePagesOpenOnlyForTheTickedFirstTwoEngines)
{
    // For each case, the expected address of browsers 2 and 3 after looking up "a&b#c/d e", fully
    // encoded.
    const struct {
        const char *name;
        QByteArray ini;
        const char *browser2; // nullptr: never sent anywhere
        const char *browser3;
    } cases[] = {
        {"off", kEngines + "[UseSearchEngine]\r\n0=1\r\n1=1\r\n2=1\r\n", nullptr, nullptr},
        {"on, none ticked", kEngines + "[Search]\r\nUserSearchEngine=1\r\n", nullptr, nullptr},
        {"first only", kEngines + "[UseSearchEngine]\r\n0=1\r\n2=1\r\n[Search]\r\nUserSearchEngine=1\r\n",
         "http://one.test/d/a%26b%23c%2Fd%20e", nullptr},
        {"second only", kEngines + "[UseSearchEngine]\r\n1=1\r\n[Search]\r\nUserSearchEngine=1\r\n", nullptr,
         "http://two.test/s?q=a%26b%23c%2Fd%20e"},
        {"one engine listed",
         "[SearchEngine]\r\nSearchEngine01=http://one.test/d/\r\n[UseSearchEngine]\r\n0=1\r\n1=1\r\n"
         "[Search]\r\nUserSearchEngine=1\r\n",
         "http://one.test/d/a%26b%23c%2Fd%20e", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WebSearchSetup s(c.ini);
        // The characters &, #, / and space must become %26, %23, %2F and %20 in the address that
        // is sent.
        s.controller->navigateEngines("a&b#c/d e");

        // Browser 1 is the local page browser, and navigating the engines never creates it.
        EXPECT_EQ(s.panel->existingBrowser(1), nullptr);
        for (const auto &[n, expected] : {std::pair{2, c.browser2}, std::pair{3, c.browser3}}) {
            if (!expected) {
                EXPECT_EQ(s.panel->existingBrowser(n), nullptr) << n;
                continue;
            }
            ASSERT_NE(s.browser(n), nullptr) << n;
            ASSERT_EQ(s.browser(n)->visited.size(), 1) << n;
            // Comparing the FullyEncoded form checks the exact percent-encoding sent, not a
            // decoded form that would look the same.
            EXPECT_EQ(s.browser(n)->visited[0].toString(QUrl::FullyEncoded), expected) << n;
            EXPECT_EQ(s.browser(n)->kind, BrowserKind::WebPages);
            EXPECT_EQ(s.browser(n)->objectName(), QString("WebBrowser%1").arg(n));
        }
    }
}

// Uses a real SearchPanel without the fake factory, to show that lookups with nothing ticked
// create no web view at all.
TEST(WebSearchTab, NoWebViewExistsUntilAPageIsSent)
{
    test::TempDir dir;
    dir.write("Setup.ini", kEngines + "[Search]\r\nUserSearchEngine=1\r\n");
    AppContext ctx(dir.path());
    auto asker = std::make_shared<test::FakeAsker>();
    WebSearchTab tab(ctx, *asker);
    tab.loadSettings();
    SearchPanel panel(ctx, *asker);
    WebSearchController controller(ctx, tab, panel);
    panel.show();
    // cachedPage and navigateEngines run with no engine ticked, and neither call may create a
    // browser.
    controller.cachedPage("apple");
    controller.navigateEngines("apple"); // nothing ticked

    EXPECT_FALSE(test::hasWebEngineView(panel));
    EXPECT_TRUE(panel.findChildren<WebBrowser *>().isEmpty());
}
