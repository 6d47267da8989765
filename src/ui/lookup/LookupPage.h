#pragma once

#include "ui/platform/WebBrowser.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tarvel {

class AppContext;
class Asker;
class SearchPanel;

// The lookup result page: the search panel with the local result page and
// the two web dictionaries.
class LookupPage : public QWidget {
    Q_OBJECT
public:
    // browsers: where the panel's browsers come from; the web engine when empty.
    LookupPage(AppContext &ctx, Asker &asker, WebBrowserFactory browsers = {}, QWidget *parent = nullptr);

    SearchPanel *searchPanel() const { return m_searchPanel; }
    // A line above the panel naming the base word of an inflected form that
    // no dictionary holds, with a link that looks the base word up; hidden
    // until a lookup shows it.
    QLabel *baseFormHint() const { return m_baseFormHint; }
    // Back and forward over the words looked up in this run, left of the
    // hint (Alt+Left and Alt+Right).
    QToolButton *backButton() const { return m_back; }
    QToolButton *forwardButton() const { return m_forward; }

private:
    SearchPanel *m_searchPanel;
    QLabel *m_baseFormHint;
    QToolButton *m_back;
    QToolButton *m_forward;
};

} // namespace tarvel
