#pragma once

#include "core/ecdict/BaseForms.h"
#include "core/ecdict/WordRanks.h"
#include "core/lookup/DetailsDic.h"
#include "core/lookup/DicSearch.h"
#include "core/lookup/LookupHistory.h"
#include "core/speech/RepeatTimer.h"
#include "ui/base/Page.h"

#include <QObject>

#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace tarvel {

class AppContext;
class Asker;
class DicManageTab;
class WebSearchController;

// The lookups from the main input box Input and the mini window's
// input_mini: dictionary search, result page, speech and the user dictionary.
// What it asks of the rest of the window it says through its signals.
class LookupController : public QObject {
    Q_OBJECT
public:
    using PlanSource = std::function<speech::SpeechPlan()>;

    LookupController(AppContext &ctx, Asker &asker, QWidget *parent, WebSearchController &web, DicManageTab *dics);

    // Where the plan's voice options are read (Bln_TV, bln_MV). Without one
    // the mini box speaks nothing.
    void setPlanSource(PlanSource source) { m_plan = std::move(source); }

    // Hooks on the input boxes: Enter and Esc in Input; Enter, mouse release
    // and drop on input_mini. Either may be null.
    void attach(QLineEdit *input, QLineEdit *inputMini);
    // The line that names the base word when a lookup of an inflected form
    // finds nothing; its link looks the base word up. May be null.
    void attachBaseFormHint(QLabel *hint);
    // The buttons that go back and forward over the words looked up from
    // Input in this run; a word gone back to is looked up again but not
    // recorded again. Either may be null.
    void attachHistoryButtons(QAbstractButton *back, QAbstractButton *forward);
    void goBack();
    void goForward();
    // Reads, indexes and sorts the dictionaries a lookup searches, ahead of
    // it and on a worker thread; then the details index and the result
    // view's warm-up, here.
    void prepare();

    void InputKeyPress(int key);
    void tBtnSpeakClick();
    void input_miniKeyPress(int key);
    void tbtn_Speak_miniClick();
    void input_miniMouseUp();
    void input_miniDragDrop();
    void SpeakWordByWord(const QString &text);

    DicSearch &search() { return m_search; }
    DetailsDic &details() { return m_details; }

Q_SIGNALS:
    // A lookup from Input starts: a running player pauses.
    void lookupStarted();
    // Speak a text: 1 is the recorded voice with the machine voice as fallback.
    void speakRequested(int kind, const QString &text);
    void machineSpeakRequested(const QString &text);
    // The mini box found a word: its texts for the mini window's labels.
    void miniWordFound(const QString &word, const QString &yinbiao, const QString &shiyi);
    // Esc in Input: the display page; Enter: the lookup page.
    void pageRequested(tarvel::Page page);
    // The lookup's messages for the status bar (not found, dictionaries that
    // could not be read), all of this lookup's in one text.
    void messageShown(const QString &text);
    // The next lookup takes back the last one's messages.
    void messageWithdrawn(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The details index and the result view's warm-up, once the searched
    // dictionaries' tables are in.
    void prepareDetailsAndView(const QList<CatalogueItem> &allSearched);
    // Writes the result page and shows it; when it cannot be written, shows
    // it from memory.
    void showResult(const QStringList &resultLines);
    void record(const QString &word);
    // Adds a message of this lookup to its status message; clearStatus
    // withdraws the last lookup's messages.
    void addStatus(const QString &text);
    void clearStatus();
    // Names the dictionaries that could not be read, if any, in the status bar.
    void reportUnreadable(const QStringList &names);
    // Nothing found: the notice of our own with spelling suggestions when
    // there are any, else the first engine's page or the plain notice.
    void showNotFound(const QString &word, int enginePage);
    // A link on one of our pages: the word looked up as if typed.
    void lookUpLinkedWord(const QString &word);
    // The line above a base word's entry: "states → state, plural".
    QString formText(const QString &form, const ecdict::FormOf &of) const;
    // Appends the form line and the base word's blocks when text is an
    // inflected form whose base a searched dictionary holds; when text
    // itself was not found, the found entry is then the base word's. Returns
    // the base word shown, or empty.
    QString appendBaseEntry(const QString &text, const QList<CatalogueItem> &searched, QStringList &resultLines,
                            QStringList &unreadable);
    void showBaseFormHint(const QString &word);

    AppContext &m_ctx;
    Asker &m_asker;
    QWidget *m_parent;
    PlanSource m_plan;
    WebSearchController &m_web;
    DicManageTab *m_dics;
    QLineEdit *m_input = nullptr;
    QLineEdit *m_inputMini = nullptr;
    DicSearch m_search;
    DetailsDic m_details;
    // The lookup's messages shown in the status bar.
    QString m_statusText;
    ecdict::BaseForms m_forms;
    ecdict::WordRanks m_ranks;
    QLabel *m_baseFormHint = nullptr;
    lookup::LookupHistory m_history;
    QAbstractButton *m_backButton = nullptr;
    QAbstractButton *m_forwardButton = nullptr;
    // The lookup under way goes back or forward: not a new visit, not a new record.
    bool m_fromHistory = false;
    void updateHistoryButtons();
    void lookUpFromHistory(const QString &word);
    // Whether the user was told that result pages cannot be written.
    bool m_toldUnwritable = false;
    // How many searched dictionaries the result view's warm-up samples.
    static constexpr qsizetype kWarmUpDics = 16;
    // How many spellings a miss suggests.
    static constexpr int kSpellingSuggestions = 8;
};

} // namespace tarvel
