#include "ui/words/WordListImportAction.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/lookup/WordBookDictionary.h"
#include "core/lookup/WordListFill.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"
#include "core/words/WordListImport.h"
#include "core/words/WordTable.h"
#include "ui/base/Asker.h"
#include "ui/base/Gauge.h"
#include "ui/base/ProgressWindow.h"

namespace tarvel {

WordListImportAction::WordListImportAction(AppContext &ctx, Asker &asker, WordTable &table, lookup::WordBookShelf &books,
                                           std::function<QList<CatalogueItem>()> searched, ProgressWindow &progress,
                                           QWidget *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_table(table)
    , m_books(books)
    , m_searched(std::move(searched))
    , m_progress(progress)
    , m_parent(parent)
{
}

std::optional<QString> WordListImportAction::ask(const char *caption, const char *prompt, const char *proposed)
{
    const auto text = [this](const char *code) { return m_ctx.messageText(QString::fromLatin1(code)); };
    return m_asker.inputText(m_parent, text(caption), text(prompt), text(proposed));
}

void WordListImportAction::importWordList()
{
    m_asker.guarded(m_parent, [this] { run(); });
}

void WordListImportAction::run()
{
    Q_EMIT wordTableRequested();
    // Cancelling a name box ends the import before anything is written.
    const std::optional<QString> dicName = ask("510", "511", "512");
    if (!dicName)
        return;
    wordlist::checkDicName(m_ctx, *dicName);

    // A cancelled file dialog gives an empty list: the book is made empty.
    const QString listFile = m_asker.openFile(m_parent, m_ctx.messageText(QStringLiteral("520")),
                                              paths::toLocalPath(m_ctx.appPath()),
                                              QStringLiteral("Word List (*.txt)"));
    const QStringList lines = listFile.isEmpty() ? QStringList() : wordlist::readLines(listFile);

    const std::optional<QString> fileName = ask("513", "514", "515");
    if (!fileName)
        return;
    wordlist::checkFileName(m_ctx, *fileName);

    // The loaded book steps behind the new one: it is saved first, as on
    // exit, or the user chooses to go on without saving it or to stop.
    if (leaveBook) {
        if (!leaveBook())
            return;
    } else if (m_table.modified()) {
        wordbook::saveDic(m_ctx, m_table);
    }

    const QString path = wordlist::createBook(m_ctx, m_table, *dicName, *fileName, lines);
    const QString name = dicName->trimmed();

    m_progress.gauge1()->setMaxValue(3);
    m_progress.gauge2()->setMaxValue(m_table.maxRow());
    m_progress.gauge1()->setProgress(0);
    m_progress.gauge2()->setProgress(0);
    if (m_asker.confirm(m_parent, m_ctx.messageText(QStringLiteral("530")))) {
        // Stopping keeps the rows filled so far; the book is written either way.
        m_progress.begin(true);
        struct End {
            ProgressWindow &w;
            ~End() { w.end(); }
        } end{m_progress};
        const wordlist::FillProgress progress{
            [this](int row) {
                m_progress.setProgress(m_progress.gauge2(), row + 1);
                return !m_progress.keepResponsive();
            },
            [this](int stage) { m_progress.setProgress(m_progress.gauge1(), stage); }};
        wordlist::autoFill(m_table, m_books.searched(m_searched()), progress);
    }
    m_table.writeBook(path, static_cast<qint16>(keys::kBookFileType.read(m_ctx.planIni())));
    m_table.setModified(false);
    if (bookWritten)
        bookWritten(path);
    Q_EMIT bookImported(name);
}

} // namespace tarvel
