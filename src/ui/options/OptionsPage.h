/*
 * Declares the options page widget, which holds a tab control and the four settings tabs and gives
 * each of them out through a getter.
 */
#pragma once

#include <QWidget>

class QTabWidget;

namespace tarvel {

class AppContext;
class Asker;
class AppearanceTab;
class DicManageTab;
class VoiceTab;
class WebSearchTab;

// The options page: its own page control with the tabs at the bottom.
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPage(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // Each pointer is set in the constructor and never reassigned, so none of them is null
    // afterwards.
    QTabWidget *options() const { return m_options; }
    AppearanceTab *appearanceTab() const { return m_appearance; }
    VoiceTab *voiceTab() const { return m_voice; }
    DicManageTab *dicManageTab() const { return m_dicManage; }
    WebSearchTab *webSearchTab() const { return m_webSearch; }

private:
    QTabWidget *m_options;
    AppearanceTab *m_appearance;
    VoiceTab *m_voice;
    DicManageTab *m_dicManage;
    WebSearchTab *m_webSearch;
};

} // namespace tarvel
