#pragma once

#include "core/lookup/WebSearch.h"
#include "ui/base/Page.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace tarvel {

class AppContext;
class Asker;

// Other settings: whether a lookup also opens the web dictionaries, and
// which of them.
class WebSearchTab : public QWidget {
    Q_OBJECT
public:
    explicit WebSearchTab(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // Start-up: fills the list from Setup.ini and applies the check box.
    void loadSettings();
    // Enables the engine list and shows the engine pages when ticked.
    void updateEngineList();
    // Stores the check box and the ticks, then asks for the display page.
    void applySettings();

    bool webDictionariesOn() const;
    // Whether list item index is ticked; false for an item that does not exist.
    bool engineTicked(int index) const;
    // The state of the controls.
    websearch::Settings settings() const;

Q_SIGNALS:
    // updateEngineList ran: the engine pages are to be shown or hidden.
    void engineTabsVisibleChanged(bool visible);
    // The settings were applied: the display page is wanted.
    void pageRequested(tarvel::Page page);

private:
    AppContext &m_ctx;
    Asker &m_asker;
    QCheckBox *m_useWebDictionaries = nullptr;
    QGroupBox *m_engineGroup = nullptr;
    QListWidget *m_engineList = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace tarvel
