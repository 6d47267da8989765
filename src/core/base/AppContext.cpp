#include "core/base/AppContext.h"

#include "core/base/AppKeys.h"
#include "core/base/AppPath.h"
#include "core/base/TextFile.h"

#include <QFileInfo>

namespace tarvel {

AppContext::AppContext(const QString &appPath)
    : m_appPath(appPath)
    , m_setup(appPath + QStringLiteral("\\Setup.ini"))
{
    // The stored names begin with a separator and are glued on as they stand.
    m_plan = IniFile(appPath + keys::kPlanFile.read(m_setup));
    m_lang = LanguageFile(IniFile(appPath + keys::kLanguageFile.read(m_setup)));
}

QString AppContext::messageText(const QString &code, const QStringList &args) const
{
    return m_lang.message(code, args);
}

QString AppContext::appFile(const QString &relative) const
{
    return paths::toLocalPath(paths::join(m_appPath, relative));
}

} // namespace tarvel
