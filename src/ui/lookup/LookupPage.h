#pragma once

#include "ui/lookup/WebBrowser.h"

#include <QWidget>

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

private:
    SearchPanel *m_searchPanel;
};

} // namespace tarvel
