#include "ui/lookup/LookupController.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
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
} // namespace

LookupController::LookupController(AppContext &ctx, Asker &asker, QWidget *parent, WebSearchController &web,
                                   DicManageTab *dics, DetailsDic &details)
    : QObject(parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_parent(parent)
    , m_web(web)
    , m_dics(dics)
    , m_books(ctx)
    , m_details(details)
    , m_detailsDictionary(std::make_shared<lookup::DetailsDictionary>(details))
    , m_ecdict(std::make_shared<ecdict::EcdictDictionary>(ctx))
{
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
    lookUpTypedWord();
    m_fromHistory = false;
}

void LookupController::lookUpLinkedWord(const QString &word)
{
    if (!m_input || words::normalizeWord(word).isEmpty())
        return;
    m_input->setText(word);
    lookUpTypedWord();
}

lookup::DictionarySet LookupController::searchedBooks()
{
    return m_books.searched(m_dics->searchedItems());
}

lookup::DictionarySet LookupController::dictionaries()
{
    lookup::DictionarySet set({m_detailsDictionary, m_ecdict});
    const lookup::DictionarySet books = searchedBooks();
    for (const std::shared_ptr<lookup::Dictionary> &book : books.dictionaries())
        set.append(book);
    return set;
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
        lookUpTypedWord();
    });
}

void LookupController::showBaseFormHint(const QString &word, const QString &base)
{
    if (!m_baseFormHint || base.isEmpty())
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
        const auto key = static_cast<Qt::Key>(static_cast<QKeyEvent *>(event)->key());
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == m_input && (enter || key == Qt::Key_Escape)) {
            handleInputKey(key);
            return enter; // the box's list part is never filled
        }
        if (watched == m_inputMini && enter) {
            handleMiniInputKey(key);
            return true;
        }
    } else if (watched == m_inputMini && type == QEvent::MouseButtonRelease) {
        // After the box has handled the release (caret placed), speak.
        const bool handled = QObject::eventFilter(watched, event);
        speakMiniWord();
        return handled;
    } else if (watched == m_inputMini && type == QEvent::Drop) {
        m_inputMini->event(event);
        selectDroppedText();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void LookupController::speakTypedWord()
{
    if (!m_input || m_input->text().isEmpty())
        return;
    Q_EMIT speakRequested(1, m_input->text().trimmed().toLower());
}

void LookupController::record(const QString &word, const std::optional<lookup::DicEntry> &entry)
{
    const lookup::DicEntry e = entry.value_or(lookup::DicEntry{});
    userdic::addSearchToUserDic(m_ctx, word, e.yinBiao, e.shiYi);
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
    const QStringList near = searchedBooks().spellingSuggestions(word, kSpellingSuggestions, m_ecdict->ranks());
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

void LookupController::showResult(const lookup::LookupResult &result)
{
    const QByteArray page = resultpage::htmlPage(m_ctx, result);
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
            paths.append(m_books.filePath(item.name));
    }
    auto promise = std::make_shared<QPromise<Tables>>();
    auto *watcher = new QFutureWatcher<Tables>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, searched] {
        Tables tables = watcher->future().takeResult();
        watcher->deleteLater();
        for (auto &[path, t] : tables)
            m_books.indexes().get(path).adopt(std::move(t));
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
    try {
        m_details.findInDetailsDic(none);
    } catch (const TarvelError &) {
    }
    // The result view, likewise: its sample page holds the result of a
    // headword, made as for a lookup, and the names that head result pages.
    QStringList entry;
    const lookup::DictionarySet books = m_books.searched(searched);
    const QStringList words = books.prefixMatch(QStringLiteral("a"), 1);
    if (!words.isEmpty()) {
        lookup::DictionarySet sample({m_detailsDictionary});
        for (const std::shared_ptr<lookup::Dictionary> &book : books.dictionaries())
            sample.append(book);
        entry = resultpage::resultLines(m_ctx, sample.lookUp(words.first(), lookup::SearchMode::AllDictionaries));
    }
    QStringList names = {m_details.displayName()};
    for (const CatalogueItem &item : searched)
        names.append(item.name);
    m_web.warmUpLocalPage(names, entry);
}

void LookupController::handleInputKey(Qt::Key key)
{
    if (key == Qt::Key_Escape)
        Q_EMIT pageRequested(Page::Display);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        lookUpTypedWord();
}

void LookupController::lookUpTypedWord()
{
    if (!m_input)
        return;
    m_asker.guarded(m_parent, [this] {
        Q_EMIT lookupStarted();
        resultpage::deleteTemporaryResult(m_ctx);
        Q_EMIT pageRequested(Page::Lookup);
        speakTypedWord();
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
        const QString saved = m_web.cachedPage(text);
        if (!saved.isEmpty())
            lookUpWithSavedPage(text, saved, fromHistory);
        else
            lookUpWithPage(text, enginePage, fromHistory);
        m_input->selectAll();
    });
}

void LookupController::lookUpWithSavedPage(const QString &text, const QString &saved, bool fromHistory)
{
    m_web.showLocalPage(saved);
    const lookup::DictionarySet books = searchedBooks();
    lookup::LookupResult result = books.lookUp(text, lookup::SearchMode::AllDictionaries);
    QStringList unreadable = result.failed;
    // The saved page answered the word: a capitalised one ("Ability" at the
    // start of a sentence) counts with the dictionaries' lower-case entry.
    const QString lower = text.toLower();
    if (!result.found() && lower != text) {
        result = books.lookUp(lower, lookup::SearchMode::AllDictionaries);
        unreadable.append(result.failed);
    }
    unreadable.removeDuplicates();
    reportUnreadable(unreadable);
    if (const std::optional<lookup::DicEntry> entry = result.entry(); entry && !fromHistory)
        userdic::addSearchToUserDic(m_ctx, entry->word, entry->yinBiao, entry->shiYi);
}

void LookupController::lookUpWithPage(const QString &text, int enginePage, bool fromHistory)
{
    // Every dictionary's block; an inflected form shows its base word's
    // entry too, below its own when it has one.
    const lookup::LookupResult result = dictionaries().lookUp(text, lookup::SearchMode::AllDictionaries);
    if (result.found() || result.baseFound()) {
        showResult(result);
    } else {
        showNotFound(text, enginePage);
        showBaseFormHint(text, result.form.base);
    }
    reportUnreadable(result.failed);
    m_input->selectAll();
    // A form only its base word answers is recorded as that word: what
    // there is to learn is the entry shown. A miss while a dictionary could
    // not be read is no answer: the word's stored phonetic and definition
    // stay as they are.
    if (fromHistory) {
        // Seen before in this run: already recorded.
    } else if (!result.found() && result.baseFound()) {
        record(result.form.base, result.baseEntry());
    } else if (result.found() || !result.incomplete) {
        record(text, result.entry());
    }
}

void LookupController::handleMiniInputKey(Qt::Key key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        lookUpMiniWord();
}

void LookupController::lookUpMiniWord()
{
    if (!m_inputMini)
        return;
    speakMiniWord();
    m_inputMini->selectAll();
    clearStatus();
    const QString text = words::normalizeWord(m_inputMini->text());
    if (text.isEmpty())
        return;
    m_asker.guarded(m_parent, [this, &text] {
        const lookup::LookupResult result = searchedBooks().lookUp(text, lookup::SearchMode::FirstHit);
        reportUnreadable(result.failed);
        const std::optional<lookup::DicEntry> entry = result.entry();
        if (!entry)
            return;
        Q_EMIT miniWordFound(entry->word, entry->yinBiao, entry->shiYi);
        record(text, entry);
    });
}

void LookupController::speakMiniWord()
{
    if (!m_inputMini)
        return;
    const QString text = m_inputMini->text();
    if (!text.isEmpty()) {
        const speech::SpeechPlan plan = m_plan ? m_plan() : speech::SpeechPlan{false, false, false, {}};
        if (plan.trueVoice)
            speakWordByWord(text);
        if (plan.machineVoice)
            Q_EMIT machineSpeakRequested(text);
    }
    m_inputMini->selectAll();
}

void LookupController::selectDroppedText()
{
    if (m_inputMini)
        m_inputMini->selectAll();
}

void LookupController::speakWordByWord(const QString &text)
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
