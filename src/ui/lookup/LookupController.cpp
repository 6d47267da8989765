#include "ui/lookup/LookupController.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/ecdict/EcdictImport.h"
#include "core/words/LookupWord.h"
#include "core/lookup/ResultPage.h"
#include "core/words/UserDic.h"
#include "ui/base/Asker.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/lookup/WebSearchController.h"
#include "ui/words/DicManageTab.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QTabWidget>
#include <QThreadPool>
#include <QUrl>

#include <memory>
#include <utility>
#include <vector>

namespace tarvel {
namespace {
constexpr int kEnter = 13;
constexpr int kEsc = 27;
} // namespace

LookupController::LookupController(AppContext &ctx, Asker &asker, QWidget *parent, WebSearchController &web, DicManageTab *dics)
    : QObject(parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_parent(parent)
    , m_web(web)
    , m_dics(dics)
    , m_search(ctx)
    , m_details(ctx)
    , m_forms(ecdict::formsPath(ctx))
    , m_ranks(ecdict::ranksPath(ctx))
{
    m_search.setRanks([this](const QString &folded) { return m_ranks.cachedRankOf(folded); });
    connect(&m_web, &WebSearchController::wordLinkActivated, this, &LookupController::lookUpLinkedWord);
}

void LookupController::attachHistoryButtons(QAbstractButton *back, QAbstractButton *forward)
{
    m_backButton = back;
    m_forwardButton = forward;
    if (back) {
        back->setToolTip(m_ctx.messageText(QStringLiteral("651"), QStringLiteral(u"后退（上一个查询的单词）")));
        connect(back, &QAbstractButton::clicked, this, &LookupController::goBack);
    }
    if (forward) {
        forward->setToolTip(m_ctx.messageText(QStringLiteral("652"), QStringLiteral(u"前进（下一个查询的单词）")));
        connect(forward, &QAbstractButton::clicked, this, &LookupController::goForward);
    }
    updateHistoryButtons();
}

void LookupController::updateHistoryButtons()
{
    if (m_backButton)
        m_backButton->setEnabled(m_history.canGoBack());
    if (m_forwardButton)
        m_forwardButton->setEnabled(m_history.canGoForward());
}

void LookupController::goBack()
{
    lookUpFromHistory(m_history.back());
}

void LookupController::goForward()
{
    lookUpFromHistory(m_history.forward());
}

void LookupController::lookUpFromHistory(const QString &word)
{
    updateHistoryButtons();
    if (word.isEmpty() || !m_input)
        return;
    m_input->setText(word);
    m_fromHistory = true;
    InputKeyPress(kEnter);
    m_fromHistory = false;
}

void LookupController::lookUpLinkedWord(const QString &word)
{
    if (!m_input || words::normalizeWord(word).isEmpty())
        return;
    m_input->setText(word);
    InputKeyPress(kEnter);
}

QString LookupController::formText(const QString &form, const ecdict::FormOf &of) const
{
    struct Kind {
        QChar letter;
        const char *code;
        const char16_t *text;
    };
    static const Kind kinds[] = {
        {u'p', "642", u"过去式"},     {u'd', "643", u"过去分词"}, {u'i', "644", u"现在分词"},
        {u'3', "645", u"第三人称单数"}, {u'r', "646", u"比较级"},   {u't', "647", u"最高级"},
        {u's', "648", u"复数"},
    };
    QStringList names;
    for (const QChar c : of.kinds) {
        for (const Kind &k : kinds) {
            if (k.letter == c)
                names.append(m_ctx.messageText(QString::fromLatin1(k.code), QString::fromUtf16(k.text)));
        }
    }
    if (names.isEmpty())
        return m_ctx.messageText(QStringLiteral("649"), QStringLiteral(u"%1 → %2")).arg(form, of.base);
    return m_ctx.messageText(QStringLiteral("641"), QStringLiteral(u"%1 → %2，%3"))
        .arg(form, of.base, names.join(QStringLiteral(" / ")));
}

QString LookupController::appendBaseEntry(const QString &text, const QList<CatalogueItem> &searched,
                                          QStringList &resultLines, QStringList &unreadable)
{
    const ecdict::FormOf of = m_forms.formOf(text);
    if (of.base.isEmpty())
        return {};
    const lookup::DicEntry own = m_search.found;
    QStringList baseLines;
    try {
        m_details.writeDetailsDicHtml(of.base, baseLines);
    } catch (const TarvelError &) {
    }
    const bool found = m_search.findInSearchedDics(searched, of.base, &baseLines);
    for (const QString &name : m_search.failedDics) {
        if (!unreadable.contains(name))
            unreadable.append(name);
    }
    // A form found itself keeps its own entry as the found one.
    if (!found || !own.word.isEmpty())
        m_search.found = own;
    if (!found)
        return {};
    resultLines.append(resultpage::formLine(formText(text, of)));
    resultLines.append(baseLines);
    return of.base;
}

void LookupController::attachBaseFormHint(QLabel *hint)
{
    m_baseFormHint = hint;
    if (!hint)
        return;
    connect(hint, &QLabel::linkActivated, this, [this](const QString &link) {
        const QUrl url(link);
        if (url.scheme() != QLatin1String("lookup") || !m_input)
            return;
        m_input->setText(url.path());
        InputKeyPress(kEnter);
    });
}

void LookupController::showBaseFormHint(const QString &word)
{
    if (!m_baseFormHint)
        return;
    const QString base = m_forms.baseOf(word.trimmed());
    if (base.isEmpty())
        return;
    QUrl link;
    link.setScheme(QStringLiteral("lookup"));
    link.setPath(base);
    const QString text = m_ctx.messageText(QStringLiteral("560"), QStringLiteral(u"“%1” 是 %2 的变化形式。"));
    const QString action = m_ctx.messageText(QStringLiteral("561"), QStringLiteral(u"查询 %1"));
    // The hint is rich text for its link: the language file's texts are
    // escaped like the words.
    m_baseFormHint->setText(
        text.toHtmlEscaped().arg(word.trimmed().toHtmlEscaped(), QStringLiteral("<b>%1</b>").arg(base.toHtmlEscaped()))
        + QStringLiteral(" <a href=\"%1\">%2</a>")
              .arg(QString::fromUtf8(link.toEncoded()).toHtmlEscaped(), action.toHtmlEscaped().arg(base.toHtmlEscaped())));
    m_baseFormHint->show();
}

void LookupController::attach(QLineEdit *input, QLineEdit *inputMini)
{
    m_input = input;
    m_inputMini = inputMini;
    if (m_input)
        m_input->installEventFilter(this);
    if (m_inputMini) {
        m_inputMini->installEventFilter(this);
        m_inputMini->setAcceptDrops(true);
    }
}

bool LookupController::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int code = (key == Qt::Key_Return || key == Qt::Key_Enter) ? kEnter
                         : key == Qt::Key_Escape                          ? kEsc
                                                                          : 0;
        if (watched == m_input && code) {
            InputKeyPress(code);
            return code == kEnter; // the box's list part is never filled
        }
        if (watched == m_inputMini && code == kEnter) {
            input_miniKeyPress(code);
            return true;
        }
    } else if (watched == m_inputMini && type == QEvent::MouseButtonRelease) {
        // After the box has handled the release (caret placed), speak.
        const bool handled = QObject::eventFilter(watched, event);
        input_miniMouseUp();
        return handled;
    } else if (watched == m_inputMini && type == QEvent::Drop) {
        m_inputMini->event(event);
        input_miniDragDrop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void LookupController::tBtnSpeakClick()
{
    if (!m_input || m_input->text().isEmpty())
        return;
    Q_EMIT speakRequested(1, m_input->text().trimmed().toLower());
}

void LookupController::record(const QString &word)
{
    userdic::addSearchToUserDic(m_ctx, word, m_search.found.yinBiao, m_search.found.shiYi);
}

void LookupController::addStatus(const QString &text)
{
    m_statusText = m_statusText.isEmpty() ? text : m_statusText + QStringLiteral("  ") + text;
    Q_EMIT messageShown(m_statusText);
}

void LookupController::clearStatus()
{
    if (m_statusText.isEmpty())
        return;
    Q_EMIT messageWithdrawn(std::exchange(m_statusText, QString()));
}

void LookupController::reportUnreadable(const QStringList &names)
{
    if (names.isEmpty())
        return;
    addStatus(resultpage::withWord(m_ctx.messageText(QStringLiteral("420"), QStringLiteral(u"无法读取词库：%s")),
                                names.join(QStringLiteral(", "))));
}

void LookupController::showNotFound(const QString &word, int enginePage)
{
    const QString text = m_ctx.messageText(QStringLiteral("421"), QStringLiteral(u"没有找到“%s”。"));
    m_ranks.refresh();
    const QStringList near = m_search.spellingSuggestions(m_dics->searchedItems(), word, kSpellingSuggestions);
    // Suggestions lead to the entry in one click, so they are shown rather
    // than the web dictionary's page, which stays one tab away.
    if (!near.isEmpty())
        m_web.showNotice(resultpage::noticePage(
            text, word, m_ctx.messageText(QStringLiteral("640"), QStringLiteral(u"您要找的是不是：")), near));
    else if (enginePage >= 0)
        m_web.showPage(enginePage);
    else
        m_web.showNotice(resultpage::noticePage(text, word));
    addStatus(resultpage::withWord(text, word));
}

void LookupController::showResult(const QStringList &resultLines)
{
    const QByteArray page = resultpage::htmlPage(m_ctx, resultLines);
    const QString path = resultpage::temporaryResultPath(m_ctx);
    try {
        writeFileAtomically(path, page);
    } catch (const TarvelError &) {
        // A folder that takes no files (read-only, full) still shows the
        // page, from memory; that nothing is saved there is said once.
        m_web.showLocalPage(path, page);
        if (!m_toldUnwritable) {
            m_toldUnwritable = true;
            m_asker.information(m_parent, resultpage::withWord(m_ctx.messageText(QStringLiteral("590")),
                                                                QFileInfo(path).absolutePath()));
        }
        return;
    }
    m_web.showLocalPage(path);
}

void LookupController::prepare()
{
    // The first lookup and the first keystroke read, index and sort every
    // searched dictionary; done here, while the user has not asked yet, they
    // are as quick as the next ones. The largest dictionaries take a while,
    // so their tables are made on a worker thread and handed over here; a
    // lookup asked for before makes its own. A file that cannot be read is
    // reported at the lookup that needs it.
    using Tables = std::vector<std::pair<QString, lookup::DicFileTables>>;
    const QList<CatalogueItem> searched = m_dics->searchedItems();
    QStringList paths;
    for (const CatalogueItem &item : searched) {
        if (item.checked)
            paths.append(m_search.dicFilePath(item.name));
    }
    auto promise = std::make_shared<QPromise<Tables>>();
    auto *watcher = new QFutureWatcher<Tables>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, searched] {
        Tables tables = watcher->future().takeResult();
        watcher->deleteLater();
        for (auto &[path, t] : tables)
            m_search.indexes().get(path).adopt(std::move(t));
        prepareDetailsAndView(searched);
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, paths] {
        Tables tables;
        for (const QString &path : paths) {
            try {
                tables.emplace_back(path, lookup::DicFileIndex::makeTables(path));
            } catch (const TarvelError &) {
            }
        }
        promise->addResult(std::move(tables));
        promise->finish();
    });
}

void LookupController::prepareDetailsAndView(const QList<CatalogueItem> &allSearched)
{
    // The first dictionaries head the first pages; a sample of them readies
    // the view as well as all would, however long the list.
    const QList<CatalogueItem> searched = allSearched.mid(0, kWarmUpDics);
    // No headword holds a tab, so nothing is found.
    const QString none = QStringLiteral("\t");
    const bool searchAll = m_search.searchAllDics;
    try {
        m_details.findInDetailsDic(none);
    } catch (const TarvelError &) {
    }
    // The result view, likewise: its sample page holds the result of a
    // headword, made as for a lookup, and the names that head result pages.
    QStringList entry;
    const QStringList words = m_search.suggestions(searched, QStringLiteral("a"), 1);
    if (!words.isEmpty()) {
        try {
            m_details.writeDetailsDicHtml(words.first(), entry);
        } catch (const TarvelError &) {
        }
        m_search.searchAllDics = true;
        m_search.findInSearchedDics(searched, words.first(), &entry);
        m_search.searchAllDics = searchAll;
        m_search.failedDics.clear();
        m_search.clearFound();
    }
    QStringList names = {m_details.displayName()};
    for (const CatalogueItem &item : searched)
        names.append(item.name);
    m_web.warmUpLocalPage(names, entry);
}

void LookupController::InputKeyPress(int key)
{
    if (key == kEsc) {
        Q_EMIT pageRequested(Page::Display);
        return;
    }
    if (key != kEnter || !m_input)
        return;
    m_asker.guarded(m_parent, [this] {
        Q_EMIT lookupStarted();
        resultpage::deleteTemporaryResult(m_ctx);
        Q_EMIT pageRequested(Page::Lookup);
        tBtnSpeakClick();
        clearStatus();
        if (m_baseFormHint)
            m_baseFormHint->hide();
        // Tabs, line breaks and outer blanks never reach a search, a file
        // name or a record.
        const QString text = words::normalizeWord(m_input->text());
        if (text.isEmpty())
            return;
        const bool fromHistory = m_fromHistory;
        if (!fromHistory) {
            m_history.visit(text);
            updateHistoryButtons();
        }
        const int enginePage = m_web.navigateEngines(text);
        // Every ticked dictionary's block, whatever mode the mini box or the
        // import left behind.
        m_search.searchAllDics = true;
        const QList<CatalogueItem> searched = m_dics->searchedItems();
        const QString cached = m_web.cachedPage(text);
        if (!cached.isEmpty()) {
            m_web.showLocalPage(cached);
            bool found = m_search.findInSearchedDics(searched, text);
            QStringList unreadable = m_search.failedDics;
            // The saved page answered the word: a capitalised one ("Ability"
            // at the start of a sentence) counts with the dictionaries'
            // lower-case entry.
            const QString lower = text.toLower();
            if (!found && lower != text) {
                found = m_search.findInSearchedDics(searched, lower);
                unreadable.append(m_search.failedDics);
            }
            unreadable.removeDuplicates();
            reportUnreadable(unreadable);
            if (found && !fromHistory)
                userdic::addSearchToUserDic(m_ctx, m_search.found.word, m_search.found.yinBiao,
                                            m_search.found.shiYi);
        } else {
            QStringList resultLines;
            QStringList unreadable;
            try {
                m_details.writeDetailsDicHtml(text, resultLines);
            } catch (const TarvelError &) {
                unreadable.append(m_details.displayName());
            }
            const bool found = m_search.findInSearchedDics(searched, text, &resultLines);
            unreadable.append(m_search.failedDics);
            const bool missedDics = !m_search.failedDics.isEmpty();
            // An inflected form shows its base word's entry too, below its
            // own when it has one.
            const QString base = appendBaseEntry(text, searched, resultLines, unreadable);
            if (found || !base.isEmpty()) {
                showResult(resultLines);
            } else {
                showNotFound(text, enginePage);
                showBaseFormHint(text);
            }
            reportUnreadable(unreadable);
            m_input->selectAll();
            // A form only its base word answers is recorded as that word:
            // what there is to learn is the entry shown. A miss while a
            // dictionary could not be read is no answer: the word's stored
            // phonetic and definition stay as they are.
            if (fromHistory) {
                // Seen before in this run: already recorded.
            } else if (!found && !base.isEmpty()) {
                userdic::addSearchToUserDic(m_ctx, base, m_search.found.yinBiao, m_search.found.shiYi);
            } else if (found || !missedDics) {
                record(text);
            }
        }
        m_search.clearFound();
        m_input->selectAll();
    });
    m_search.clearFound();
}

void LookupController::input_miniKeyPress(int key)
{
    if (key != kEnter || !m_inputMini)
        return;
    tbtn_Speak_miniClick();
    m_inputMini->selectAll();
    clearStatus();
    const QString text = words::normalizeWord(m_inputMini->text());
    if (text.isEmpty())
        return;
    m_asker.guarded(m_parent, [this, &text] {
        m_search.searchAllDics = false;
        const bool found = m_search.findInSearchedDics(m_dics->searchedItems(), text);
        reportUnreadable(m_search.failedDics);
        if (!found)
            return;
        Q_EMIT miniWordFound(m_search.found.word, m_search.found.yinBiao, m_search.found.shiYi);
        record(text);
    });
    m_search.clearFound();
}

void LookupController::tbtn_Speak_miniClick()
{
    if (!m_inputMini)
        return;
    const QString text = m_inputMini->text();
    if (!text.isEmpty()) {
        const speech::SpeechPlan plan = m_plan ? m_plan() : speech::SpeechPlan{false, false, false, {}};
        if (plan.trueVoice)
            SpeakWordByWord(text);
        if (plan.machineVoice)
            Q_EMIT machineSpeakRequested(text);
    }
    m_inputMini->selectAll();
}

void LookupController::input_miniMouseUp()
{
    tbtn_Speak_miniClick();
}

void LookupController::input_miniDragDrop()
{
    if (m_inputMini)
        m_inputMini->selectAll();
}

void LookupController::SpeakWordByWord(const QString &text)
{
    const QString s = text.trimmed().toLower();
    if (!text.contains(QLatin1Char(' '))) {
        Q_EMIT speakRequested(1, s);
        return;
    }
    for (const QString &piece : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Q_EMIT speakRequested(1, piece);
}

} // namespace tarvel
