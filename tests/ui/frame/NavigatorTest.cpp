/*
 * Tests Navigator, which keeps the main window's page tabs and the five-header navigation bar in
 * step. A header click opens that header's page, and any page change, by tab or by openPage, makes
 * the matching header active. Opening the editor page while it is already shown emits pageOpened
 * again with a flag set. The Navigation fixture lays out a QMainWindow with one tab per Page and a
 * dock holding an OutlookBar. It builds the Navigator last, once the headers exist.
 */
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "ui/frame/Navigator.h"
#include "ui/frame/OutlookBar.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The pages, the navigation bar with its five headers and the dock, as the
// main window lays them out.
struct Navigation : ::testing::Test {
    // Declared before session because members are initialized in declaration order and the session
    // is built on this table.
    WordTable table;
    study::StudySession session{table};
    // The widgets below are parented to this window or its dock, so Qt deletes them with it; the
    // fixture only keeps raw pointers.
    QMainWindow normalWin;
    QTabWidget *pages = new QTabWidget(&normalWin);
    QDockWidget *dock = new QDockWidget(&normalWin);
    OutlookBar *bar = new OutlookBar(dock);
    std::array<OutlookHeader *, Navigator::kHeaders> headers{};
    // Declared last so it is destroyed first, while the pages, bar and dock it refers to still
    // exist.
    std::unique_ptr<Navigator> nav;

    void SetUp() override
    {
        // Adds one tab for each Page value from 0 through Statistics, so a tab's index equals its
        // Page's integer value, which the tests rely on through static_cast<int>(page).
        for (int i = 0; i <= static_cast<int>(Page::Statistics); ++i)
            pages->addTab(new QWidget, QString::number(i));
        for (int i = 0; i < Navigator::kHeaders; ++i)
            headers[static_cast<size_t>(i)] = bar->addHeader(QStringLiteral("h%1").arg(i + 1), QString());
        dock->setWidget(bar);
        normalWin.setCentralWidget(pages);
        normalWin.addDockWidget(Qt::LeftDockWidgetArea, dock);
        // Built only after every header exists, since it is handed the filled headers array.
        nav = std::make_unique<Navigator>(session, *pages, *bar, headers, *dock, normalWin);
    }
    // Header numbers are 1-based as in the cases: header(1) is headers[0] and header(5) is
    // headers[4].
    OutlookHeader *header(int number) const { return headers[static_cast<size_t>(number - 1)]; }
};

} // namespace

TEST_F(Navigation, AHeadersClickOpensItsPage)
{
    struct Case {
        int header;
        Page page; // the page afterwards; from the options page
    };
    const Case cases[] = {
        {1, Page::Plan}, {2, Page::Display}, {3, Page::Lookup},
        // Their buttons open windows: the page stays.
        {4, Page::Options}, {5, Page::Options},
    };
    for (const Case &c : cases) {
        // Each case starts from Options so that a page change is visible; for headers 4 and 5 the
        // page is still Options afterwards.
        nav->openPage(Page::Options);
        Q_EMIT bar->headerClicked(header(c.header));
        EXPECT_EQ(nav->currentPage(), c.page) << c.header;
        EXPECT_EQ(bar->activeHeader(), header(c.header)) << c.header;
    }
}

TEST_F(Navigation, TheHeaderFollowsThePageHoweverItWasShown)
{
    // Several pages share a header (Lookup, Browse and Editor all map to header 3; Statistics maps
    // to header 1), so the header is chosen per page, not per tab index.
    const std::pair<Page, int> cases[] = {{Page::Plan, 1},   {Page::Display, 2}, {Page::Lookup, 3},
                                          {Page::Browse, 3}, {Page::Editor, 3},  {Page::Options, 4},
                                          {Page::Statistics, 1}};
    for (const auto &[page, number] : cases) {
        // The tab itself, as a click on it changes it.
        pages->setCurrentIndex(static_cast<int>(page));
        EXPECT_EQ(bar->activeHeader(), header(number)) << static_cast<int>(page);
        // Moving the bar to header 5 between the two checks shows openPage sets the header itself
        // instead of leaving the one the tab change set.
        bar->setActiveHeader(header(5));
        // A command.
        nav->openPage(page);
        EXPECT_EQ(bar->activeHeader(), header(number)) << static_cast<int>(page);
    }
}

TEST_F(Navigation, OpeningTheShownEditorRefillsItWithoutChangingThePage)
{
    QSignalSpy opened(nav.get(), &Navigator::pageOpened);
    nav->openPage(Page::Editor);
    nav->openPage(Page::Editor);
    ASSERT_EQ(opened.size(), 2);
    // The pageOpened signal's second argument is false on the first opening and true when the
    // Editor page was already the current one.
    EXPECT_FALSE(opened[0][1].toBool());
    EXPECT_TRUE(opened[1][1].toBool());
    EXPECT_EQ(nav->currentPage(), Page::Editor);
}
