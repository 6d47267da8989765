#pragma once

#include "ui/lookup/WebBrowser.h"

#include <QWidget>

class QLabel;

namespace tarvel {

class AppContext;
class SearchPanel;

// The lookup result page: the search panel with the local result page and
// the two web dictionaries.
class LookupPage : public QWidget {
    Q_OBJECT
public:
    // browsers: where the panel's browsers come from; the web engine when empty.
    LookupPage(AppContext &ctx, WebBrowserFactory browsers = {}, QWidget *parent = nullptr);

    SearchPanel *searchPanel() const { return m_searchPanel; }
    // A line above the panel naming the base word of an inflected form that
    // no dictionary holds, with a link that looks the base word up; hidden
    // until a lookup shows it.
    QLabel *baseFormHint() const { return m_baseFormHint; }

private:
    SearchPanel *m_searchPanel;
    QLabel *m_baseFormHint;
};

} // namespace tarvel
