#include "core/words/WordBook.h"

#include "core/app/AppContext.h"
#include "core/app/AppPath.h"
#include "core/words/WordTable.h"

namespace tarvel::wordbook {
namespace {

qint16 fileType(const AppContext &ctx)
{
    return static_cast<qint16>(
        ctx.planIni().readInteger(QStringLiteral("DateType"), QStringLiteral("Type"), WordTable::kTabText));
}

} // namespace

QString getFileName(const AppContext &ctx, const QString &displayName)
{
    return ctx.setupIni().readString(QStringLiteral("FileName"), displayName, QString());
}

void setDefaultDic(AppContext &ctx, const QString &displayName)
{
    ctx.planIni().writeString(QStringLiteral("Plan"), QStringLiteral("DefaultBook"),
                              getFileName(ctx, displayName));
}

QString bookPath(const AppContext &ctx, const QString &fileName)
{
    const QString dicPath = ctx.setupIni().readString(QStringLiteral("Dic"), QStringLiteral("DicPath"),
                                                      QStringLiteral("Data"));
    return paths::toLocalPath(paths::join(ctx.appPath(), dicPath, fileName));
}

void loadDefaultDic(AppContext &ctx, WordTable &table)
{
    const QString book = ctx.planIni().readString(QStringLiteral("Plan"), QStringLiteral("DefaultBook"),
                                                  QStringLiteral("GRE.KM"));
    qint16 type = fileType(ctx);
    const QString path = bookPath(ctx, book);
    table.readBook(path, type);
    table.setFilePath(path);
    table.setSheetName(1, ctx.setupIni().readString(QStringLiteral("DicName"), book,
                                                    QStringLiteral("Default Dictionary")));
}

bool saveDic(AppContext &ctx, WordTable &table)
{
    // The catalogue may have no entry for the book, or a changed one: the
    // book goes back where it came from.
    const QString path = table.filePath();
    if (path.isEmpty())
        return false;
    table.writeBook(path, fileType(ctx));
    table.setModified(false);
    return true;
}

} // namespace tarvel::wordbook
