/*
 * Keeps the tab widget's page, the navigation bar's active header and the study session in step.
 * openPage, openHeader and openStoredPage may first change the session's display mode, then switch
 * the tab and emit pageOpened. Header clicks on the bar come back through openHeader, and any tab
 * change moves the active header through the currentChanged connection.
 */
#include "ui/frame/Navigator.h"

#include "core/study/StudySession.h"
#include "ui/base/Widgets.h"
#include "ui/frame/OutlookBar.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QTabWidget>

namespace tarvel {

Navigator::Navigator(study::StudySession &session, QTabWidget &pages, OutlookBar &bar,
                     const std::array<OutlookHeader *, kHeaders> &headers, QDockWidget &dock, QMainWindow &normalWin,
                     QObject *parent)
    : QObject(parent), m_session(session), m_pages(pages), m_bar(bar), m_headers(headers), m_dock(dock),
      m_normalWin(normalWin)
{
    // The active header follows the page, however it was shown.
    connect(&m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // QTabWidget reports -1 when it has no current page, so the range check keeps such indexes
        // out of the header table.
        if (index >= 0 && index <= static_cast<int>(Page::Statistics))
            m_bar.setActiveHeader(header(headerOfPage(static_cast<Page>(index))));
    });
    connect(&m_bar, &OutlookBar::headerClicked, this, [this](OutlookHeader *clicked) {
        // The bar has already opened the clicked header; the loop finds its position and turns it
        // into the 1-based number that openHeader takes.
        for (int i = 0; i < kHeaders; ++i) {
            if (m_headers[static_cast<size_t>(i)] == clicked)
                openHeader(i + 1);
        }
    });
    connect(&m_bar, &OutlookBar::headerDoubleClicked, this, &Navigator::toggleFloating);
}

int Navigator::headerOfPage(Page page)
{
    // Indexed by the Page value; several pages share a header, so three entries map to header 3.
    static constexpr int kHeaderOfPage[] = {1, 2, 3, 3, 3, 4, 1};
    return kHeaderOfPage[static_cast<int>(page)];
}

OutlookHeader *Navigator::header(int number) const
{
    // Numbers outside 1 to 5 give null, which OutlookBar::setActiveHeader ignores, leaving the
    // active header as it was.
    return number >= 1 && number <= kHeaders ? m_headers[static_cast<size_t>(number - 1)] : nullptr;
}

Page Navigator::currentPage() const
{
    return static_cast<Page>(m_pages.currentIndex());
}

void Navigator::showPage(Page page)
{
    m_pages.setCurrentIndex(static_cast<int>(page));
    m_bar.setActiveHeader(header(headerOfPage(page)));
}

void Navigator::openPage(Page page)
{
    // Taken before showPage switches the tab, so it tells whether the page was already current.
    const bool wasShown = currentPage() == page;
    switch (page) {
    case Page::Display:
        // The standard-window command.
        m_session.endTitle();
        break;
    case Page::Editor:
        // The editor opens in the standard window, whatever form the window
        // had; shown already, it is filled again (pageOpened).
        m_session.enterMode(study::DisplayMode::Standard);
        break;
    default:
        break;
    }
    showPage(page);
    // The first two pages are their headers' own.
    if (page == Page::Plan || page == Page::Display)
        m_bar.setActiveHeaderGradient();
    Q_EMIT pageOpened(page, wasShown);
}

void Navigator::openHeader(int number)
{
    switch (number) {
    case 1:
        openPage(Page::Plan);
        break;
    case 2:
        openPage(Page::Display);
        break;
    case 3:
        openPage(Page::Lookup);
        break;
    // A number outside 1 to 5 finds no header, so only the gradient flag below changes.
    default:
        // Its buttons open windows, not pages.
        m_bar.setActiveHeader(header(number));
        break;
    }
    m_bar.setActiveHeaderGradient();
}

void Navigator::openStoredPage(int stored)
{
    // For example, stored 1 opens header 2 with the display page, and 0 or 5 falls to header 1
    // with the plan page.
    switch (stored) {
    case 1:
        openHeader(2);
        break;
    case 2:
        openPage(Page::Lookup);
        break;
    case 3:
        openPage(Page::Browse);
        break;
    case 4:
        openPage(Page::Options);
        break;
    default:
        openHeader(1);
        break;
    }
}

void Navigator::toggleFloating()
{
    if (!m_dock.isFloating()) {
        // Position and size are read before floating, so the floating window appears where the
        // docked bar was.
        const QPoint at = m_dock.mapToGlobal(QPoint(0, 0));
        const QSize size = m_dock.size();
        m_dock.setFloating(true);
        m_dock.setGeometry(QRect(at, size));
    } else {
        m_bar.show();
        m_dock.show();
        m_dock.setFloating(false);
        m_normalWin.resizeDocks({&m_dock}, {m_bar.width() + 1}, Qt::Horizontal);
    }
}

void Navigator::prerender(Page page)
{
    widgets::prerender(m_pages.widget(static_cast<int>(page)));
    m_bar.prerenderSection(header(headerOfPage(page)));
}

} // namespace tarvel
