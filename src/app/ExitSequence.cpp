#include "app/ExitSequence.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/ResultPage.h"
#include "core/study/BookSession.h"
#include "core/study/StudyPlan.h"
#include "core/study/StudySession.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"
#include "core/words/WordTable.h"
#include "ui/base/Asker.h"
#include "ui/lookup/EditorPage.h"

#include <QWidget>

namespace tarvel {

ExitSequence::ExitSequence(AppContext &ctx, Parts parts) : m_ctx(ctx), m_parts(std::move(parts)) {}

QStringList ExitSequence::saveSettings()
{
    try {
        m_parts.saveSettings();
    } catch (const TarvelError &e) {
        return {e.text(m_ctx.language())};
    }
    return {};
}

ExitSequence::Leave ExitSequence::saveOrAsk(const QString &question, bool saveBook, QStringList errors,
                                            const std::function<QStringList()> &also)
{
    // Each save is tried on its own: a book that cannot be written does not
    // cost the settings and the plan.
    if (saveBook) {
        try {
            m_parts.book->save();
        } catch (const TarvelError &e) {
            errors.append(e.text(m_ctx.language()));
        }
    }
    if (also)
        errors += also();
    if (errors.isEmpty())
        return Leave::Saved;
    // The user's changes stay in memory unless they choose to drop them.
    return m_parts.asker->confirm(m_parts.window, errors.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + question)
               ? Leave::Unsaved
               : Leave::Stay;
}

QString ExitSequence::quitQuestion() const
{
    return m_ctx.messageText(QStringLiteral("112"));
}

bool ExitSequence::leaveBook()
{
    const QString loaded = keys::kDefaultBook.read(m_ctx.planIni());
    const QString table = m_parts.table->filePath();
    const bool planNamesTable = !table.isEmpty() && wordbook::bookPath(m_ctx, loaded) == table;
    if (saveOrAsk(m_ctx.messageText(QStringLiteral("118")), true) == Leave::Stay)
        return false;
    if (planNamesTable) {
        // The place is a convenience: a plan file that cannot be written
        // does not keep the user in the book.
        try {
            study::writeBookPlace(m_ctx.planIni(), loaded, m_parts.session->place());
        } catch (const TarvelError &) {
        }
    }
    return true;
}

void ExitSequence::quit()
{
    m_parts.editor->leave();
    QStringList errors;
    try {
        resultpage::deleteTemporaryResult(m_ctx);
    } catch (const TarvelError &e) {
        errors.append(e.text(m_ctx.language()));
    }
    switch (saveOrAsk(quitQuestion(), true, errors, [this] { return saveSettings(); })) {
    case Leave::Stay:
        return;
    case Leave::Unsaved:
        m_exitConfirmed = true;
        m_skipSaving = true;
        m_parts.window->close();
        return;
    case Leave::Saved:
        break;
    }
    if (!m_parts.asker->confirm(m_parts.window, m_ctx.messageText(QStringLiteral("111"))))
        return;
    m_parts.session->pause();
    m_exitConfirmed = true;
    m_parts.window->close();
}

void ExitSequence::saveAndClose()
{
    m_parts.editor->leave();
    if (saveOrAsk(quitQuestion(), true) == Leave::Stay)
        return;
    m_exitConfirmed = true;
    m_parts.window->close();
}

bool ExitSequence::mayClose()
{
    if (m_skipSaving) {
        m_parts.closeOwnWindows();
        return true;
    }
    // Closed by the window manager or the session: the exit command did not
    // save the word book, so it is saved here.
    m_parts.editor->leave();
    if (saveOrAsk(quitQuestion(), !m_exitConfirmed, {}, [this] { return saveSettings(); }) == Leave::Stay) {
        m_exitConfirmed = false;
        return false;
    }
    m_parts.closeOwnWindows();
    return true;
}

} // namespace tarvel
