#pragma once

#include <QWidget>

#include <memory>

class QTabWidget;

namespace tarvel {

class AppContext;
class ResultView;

// The lookup page: the result tabs SearchPanel with the local result page
// (WebBrowser1) and the two web engines' pages.
class LookupPage : public QWidget {
    Q_OBJECT
public:
    enum Tab { LocalTab = 0, FirstEngineTab = 1, SecondEngineTab = 2 };

    explicit LookupPage(AppContext &ctx, QWidget *parent = nullptr);

    QTabWidget *searchPanel() const { return m_searchPanel; }
    ResultView *webBrowser1() const { return m_browser1; }
    // Puts another view in place of WebBrowser1 (a web view, later).
    void setWebBrowser1(ResultView *view);

private:
    AppContext &m_ctx;
    QTabWidget *m_searchPanel;
    ResultView *m_browser1;
};

} // namespace tarvel
