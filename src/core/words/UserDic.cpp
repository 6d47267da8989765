#include "core/words/UserDic.h"

#include "core/app/AppContext.h"
#include "core/app/AppPath.h"
#include "core/app/TarvelError.h"
#include "core/app/TextFile.h"
#include "core/lookup/TabField.h"

#include <QFileInfo>

#include <limits>

namespace tarvel::userdic {
namespace {

QString entryLine(const QString &word, const QString &yinbiao, const QString &shiyi, int count)
{
    return word + QLatin1Char('\t') + yinbiao + QLatin1Char('\t') + shiyi + QLatin1Char('\t')
           + QString::number(count);
}

} // namespace

QString userDicPath(const AppContext &ctx)
{
    const QString file = ctx.planIni().readString(QStringLiteral("MyDic"), QStringLiteral("FileName"), QString());
    if (file.isEmpty())
        return {};
    const QString dicPath = ctx.setupIni().readString(QStringLiteral("Dic"), QStringLiteral("DicPath"), QString());
    return paths::toLocalPath(paths::join(ctx.appPath(), dicPath, file));
}

void addSearchToUserDic(AppContext &ctx, const QString &word, const QString &yinbiao, const QString &shiyi)
{
    const QString path = userDicPath(ctx);
    if (path.isEmpty())
        return;
    TextFile file;
    if (QFileInfo::exists(path))
        file = TextFile::read(path);

    bool found = false;
    for (QString &line : file.lines) {
        if (!line.contains(QLatin1Char('\t')) || lookup::getTabField(line, 0) != word)
            continue;
        const QString countText = lookup::getTabField(line, 3).trimmed();
        int count = 0;
        if (!countText.isEmpty()) {
            bool ok = false;
            count = countText.toInt(&ok, 10);
            if (!ok)
                throw TarvelError(QStringLiteral("'%1' is not a valid integer value").arg(countText));
            // Counts stop at the largest int instead of overflowing.
            count = count < std::numeric_limits<int>::max() ? count + 1 : count;
        }
        line = entryLine(word, yinbiao, shiyi, count);
        found = true;
        break;
    }
    if (!found && !(word.isEmpty() && yinbiao.isEmpty() && shiyi.isEmpty())) {
        file.lines.append(entryLine(word, yinbiao, shiyi, 1));
        file.finalNewline = true;
    }
    file.write(path);
}

} // namespace tarvel::userdic
