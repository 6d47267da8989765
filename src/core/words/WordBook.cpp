/*
 * Finds, loads and saves dictionary book files through the Setup.ini catalogue and the plan's
 * default book and file type. loadDefaultDic fills a WordTable from the plan's default book.
 * saveDic writes the table back to the path it was read from, asking through a per-call or a
 * process-wide OverwriteQuestion when the file changed on disk in between.
 */
#include "core/words/WordBook.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/FileStamp.h"
#include "core/base/TarvelError.h"
#include "core/words/WordKeys.h"
#include "core/words/WordTable.h"

#include <QDir>

namespace tarvel::wordbook {
namespace {

OverwriteQuestion g_overwriteQuestion;

qint16 fileType(const AppContext &ctx)
{
    return static_cast<qint16>(keys::kBookFileType.read(ctx.planIni()));
}

} // namespace

QString getFileName(const AppContext &ctx, const QString &displayName)
{
    return keys::kBookFiles.read(ctx.setupIni(), displayName);
}

void setDefaultDic(AppContext &ctx, const QString &displayName)
{
    keys::kDefaultBook.write(ctx.planIni(), getFileName(ctx, displayName));
}

QString bookPath(const AppContext &ctx, const QString &fileName)
{
    const QString dicPath = keys::kBookFolder.read(ctx.setupIni());
    return paths::toLocalPath(paths::join(ctx.appPath(), dicPath, fileName));
}

bool storableCell(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

void loadDefaultDic(AppContext &ctx, WordTable &table)
{
    const QString book = keys::kDefaultBook.read(ctx.planIni());
    qint16 type = fileType(ctx);
    const QString path = bookPath(ctx, book);
    table.readBook(path, type);
    table.setFilePath(path);
    // Sheet 1 takes the name kBookNames gives the book's file name.
    table.setSheetName(1, keys::kBookNames.read(ctx.setupIni(), book));
}

OverwriteQuestion setOverwriteQuestion(OverwriteQuestion question)
{
    // Swapping installs the new question and hands back the old one, so a caller can put it back
    // afterwards.
    std::swap(g_overwriteQuestion, question);
    return question;
}

bool saveDic(AppContext &ctx, WordTable &table, const OverwriteQuestion &ask)
{
    // The catalogue may have no entry for the book, or a changed one: the
    // book goes back where it came from.
    const QString path = table.filePath();
    if (path.isEmpty() || !table.modified())
        return false;
    const FileStamp known = table.fileStamp();
    const FileStamp now = FileStamp::of(path);
    // The question only comes up when both the remembered stamp and the file now exist and differ.
    // A file that has vanished is simply written again.
    if (known.exists() && now.exists() && now != known) {
        // A question passed in wins over the one set with setOverwriteQuestion. With neither,
        // saving throws instead of overwriting.
        const OverwriteQuestion &question = ask ? ask : g_overwriteQuestion;
        if (!question)
            throw TarvelError("584", {QDir::toNativeSeparators(path)});
        if (!question(path)) {
            // Theirs stays, and the table shows it from now on.
            const QString sheetName = table.sheetName(table.sheet());
            qint16 type = fileType(ctx);
            table.readBook(path, type);
            table.setFilePath(path);
            table.setSheetName(1, sheetName);
            return false;
        }
    }
    table.writeBook(path, fileType(ctx));
    // The new stamp becomes the baseline for the next overwrite check.
    table.setFileStamp(FileStamp::of(path));
    table.setModified(false);
    return true;
}

} // namespace tarvel::wordbook
