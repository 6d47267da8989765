#include "core/app/AppContext.h"

#include "core/app/AppPath.h"

namespace tarvel {

AppContext::AppContext(const QString &appPath)
    : m_appPath(appPath)
    , m_setup(appPath + QStringLiteral("\\Setup.ini"))
{
    // The stored names begin with a separator and are glued on as they stand.
    m_plan = IniFile(appPath
                     + m_setup.readString(QStringLiteral("Dic"), QStringLiteral("defaultPlan"),
                                          QStringLiteral("\\StudyPlan\\_DefaultPlan.ini")));
    m_lang = LanguageFile(IniFile(appPath
                     + m_setup.readString(QStringLiteral("UI"), QStringLiteral("UI_Face"),
                                          QStringLiteral("\\Lang\\CHS.ini"))));
}

QString AppContext::messageText(const QString &code, const QString &def) const
{
    return m_lang.text(QStringLiteral("Message"), code, def);
}

QString AppContext::appFile(const QString &relative) const
{
    return paths::toLocalPath(paths::join(m_appPath, relative));
}

} // namespace tarvel
