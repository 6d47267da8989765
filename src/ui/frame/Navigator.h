#pragma once

#include "ui/base/Page.h"

#include <QObject>

#include <array>

class QDockWidget;
class QMainWindow;
class QTabWidget;

namespace tarvel {

namespace study {
class StudySession;
}
class OutlookBar;
class OutlookHeader;

// Page, tab and navigation header kept in step: a page opened by any
// command opens its header, a header's click opens its page, and the header
// follows the tab however it was changed.
class Navigator : public QObject {
    Q_OBJECT
public:
    static constexpr int kHeaders = 5;

    // headers: the navigation bar's five headers, top to bottom; dock and
    // normalWin: the dock that holds the bar and the window it docks in.
    Navigator(study::StudySession &session, QTabWidget &pages, OutlookBar &bar,
              const std::array<OutlookHeader *, kHeaders> &headers, QDockWidget &dock, QMainWindow &normalWin,
              QObject *parent = nullptr);

    // Opens a page the way its navigation command does: the display ends
    // the title display, the entry editor brings the standard window back.
    void openPage(tarvel::Page page);
    // A header's click: the header opens, with its page when it has one.
    void openHeader(int number);
    // The page stored in the settings, by its own numbering: 4 is the
    // options page, anything unknown the plan page.
    void openStoredPage(int stored);
    Page currentPage() const;
    // The header a page belongs to, 1 to 5.
    static int headerOfPage(Page page);
    // Floats the navigation bar, or docks it back.
    void toggleFloating();
    // Lays out a page and its header's buttons ahead of their first showing.
    void prerender(Page page);

Q_SIGNALS:
    // A page was opened by a command; wasShown: it was the current page
    // already.
    void pageOpened(tarvel::Page page, bool wasShown);

private:
    void showPage(Page page);
    OutlookHeader *header(int number) const;

    study::StudySession &m_session;
    QTabWidget &m_pages;
    OutlookBar &m_bar;
    std::array<OutlookHeader *, kHeaders> m_headers;
    QDockWidget &m_dock;
    QMainWindow &m_normalWin;
};

} // namespace tarvel
