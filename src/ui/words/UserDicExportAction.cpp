/*
 * Exports the user dictionary's entries either as a new word book or as an Anki text file. Both
 * read the entries inside m_asker.guarded and throw TarvelError when there is nothing to export,
 * so the message is shown and the command returns false. The word book export emits wordBookAdded,
 * then offers to study the new book. The Anki export proposes a file in Documents, or home when
 * Documents is unavailable, and asks before replacing a file. It then writes the file and reports
 * how many cards it wrote.
 */
#include "ui/words/UserDicExportAction.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/words/UserDicExport.h"
#include "ui/base/Asker.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace tarvel {

UserDicExportAction::UserDicExportAction(AppContext &ctx, Asker &asker, QWidget *parent)
    : QObject(parent), m_ctx(ctx), m_asker(asker), m_parent(parent)
{
}

bool UserDicExportAction::exportAsWordBook()
{
    userdic::WordBookExport made;
    // made is filled inside the lambda and read only when ok is true.
    const bool ok = m_asker.guarded(m_parent, [&] {
        const QList<userdic::Entry> entries = userdic::readEntries(m_ctx);
        if (entries.isEmpty())
            throw TarvelError(m_ctx.messageText(QStringLiteral("570"), QStringLiteral(u"生词本里还没有单词。")));
        // The name template and today's date go to exportWordBook. The displayName it returns is
        // what the signals and the question below use.
        made = userdic::exportWordBook(m_ctx, entries,
                                       m_ctx.messageText(QStringLiteral("571"), QStringLiteral(u"我的生词 %1")),
                                       QDate::currentDate());
    });
    if (!ok)
        return false;
    // wordBookAdded comes before the question, so the catalogue takes in the book even when the
    // user declines to study it.
    Q_EMIT wordBookAdded(made.displayName);
    const QString question = m_ctx.messageText(QStringLiteral("572"),
                                               QStringLiteral(u"已生成词库“%1”（%2 个单词）。现在就背诵它吗？"));
    // In the question, %1 is the display name and %2 the word count.
    if (m_asker.confirm(m_parent, question.arg(made.displayName).arg(made.words)))
        Q_EMIT studyRequested(made.displayName);
    return true;
}

bool UserDicExportAction::exportForAnki()
{
    QList<userdic::Entry> entries;
    if (!m_asker.guarded(m_parent, [&] {
            entries = userdic::readEntries(m_ctx);
            if (entries.isEmpty())
                throw TarvelError(m_ctx.messageText(QStringLiteral("570"), QStringLiteral(u"生词本里还没有单词。")));
            // The export stops here when no entry passes userdic::isAnkiCard, because the file
            // would have no cards.
            if (std::none_of(entries.begin(), entries.end(), userdic::isAnkiCard))
                throw TarvelError(m_ctx.messageText(QStringLiteral("650"),
                                                    QStringLiteral(u"生词本里没有带释义的单词，没有可导出的卡片。")));
        }))
        return false;

    // The home folder is used when the documents location is empty or does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(QStringLiteral("tarvel-anki.txt"));
    const QString title = m_ctx.messageText(QStringLiteral("573"), QStringLiteral(u"导出到 Anki"));
    const QString path = m_asker.saveFile(m_parent, title, suggested, QStringLiteral("Anki (*.txt)"));
    if (path.isEmpty())
        return false;
    // Declining the replacement returns false before anything is written.
    if (QFileInfo::exists(path)) {
        const QString question = m_ctx.messageText(QStringLiteral("574"), QStringLiteral(u"“%1”已存在。要替换它吗？"));
        if (!m_asker.confirm(m_parent, question.arg(QDir::toNativeSeparators(path))))
            return false;
    }
    int cards = 0;
    // The count writeAnkiFile returns is what the report shows. An error while writing returns
    // false with no report.
    if (!m_asker.guarded(m_parent, [&] { cards = userdic::writeAnkiFile(entries, path); }))
        return false;
    const QString done = m_ctx.messageText(QStringLiteral("575"),
                                           QStringLiteral(u"已导出 %1 个单词到 %2。在 Anki 中用“文件 → 导入”打开它。"));
    m_asker.information(m_parent, done.arg(cards).arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace tarvel
