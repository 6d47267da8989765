#pragma once

#include "core/ecdict/BaseForms.h"
#include "core/lookup/DetailsDic.h"
#include "core/lookup/DicSearch.h"

#include <QObject>

#include <functional>

class QLabel;
class QLineEdit;

namespace tarvel {

class AppContext;
class DicManageTab;
class WebSearchController;

// The lookups from the main input box Input and the mini window's
// input_mini: dictionary search, result page, speech and the user dictionary.
// Services owned elsewhere come in through hooks; an unset hook does nothing.
class LookupController : public QObject {
    Q_OBJECT
public:
    LookupController(AppContext &ctx, QWidget *root, WebSearchController &web, DicManageTab *dics);

    // Hooks on the input boxes: Enter and Esc in Input; Enter, mouse release
    // and drop on input_mini. Either may be null.
    void attach(QLineEdit *input, QLineEdit *inputMini);
    // The line that names the base word when a lookup of an inflected form
    // finds nothing; its link looks the base word up. May be null.
    void attachBaseFormHint(QLabel *hint);

    void InputKeyPress(int key);
    void tBtnSpeakClick();
    void input_miniKeyPress(int key);
    void tbtn_Speak_miniClick();
    void input_miniMouseUp();
    void input_miniDragDrop();
    void SpeakWordByWord(const QString &text);

    DicSearch &search() { return m_search; }
    DetailsDic &details() { return m_details; }

    // --- hooks
    std::function<bool()> playerRunning;                    // Timer_JianGe enabled
    std::function<void()> tbPauseClick;
    std::function<void(int kind, const QString &)> TTS_Speak;
    std::function<void(const QString &)> TTS_Machine_Speak;
    std::function<void()> showDisplayPage;                  // mxOutlookBarHeader2Click
    std::function<void()> showLookupPage;                   // OutlookButton7Click
    std::function<void(int panel, const QString &)> setStatusText;

    // The status bar panel of the lookup's own messages.
    static constexpr int kStatusPanel = 4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checked(const char *name) const;
    void record(const QString &word);
    // Adds a message of this lookup to the status panel; clearStatus removes
    // the last lookup's messages.
    void addStatus(const QString &text);
    void clearStatus();
    // Names the dictionaries that could not be read, if any, in the status bar.
    void reportUnreadable(const QStringList &names);
    // Nothing found: the first engine's page, or a notice of our own.
    void showNotFound(const QString &word, int enginePage);
    void showBaseFormHint(const QString &word);

    AppContext &m_ctx;
    QWidget *m_root;
    WebSearchController &m_web;
    DicManageTab *m_dics;
    QLineEdit *m_input = nullptr;
    QLineEdit *m_inputMini = nullptr;
    DicSearch m_search;
    DetailsDic m_details;
    // The lookup's messages shown in the status panel.
    QString m_statusText;
    ecdict::BaseForms m_forms;
    QLabel *m_baseFormHint = nullptr;
};

} // namespace tarvel
