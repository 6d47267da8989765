/*
 * Builds the context of one application folder. Setup.ini is opened at a fixed name below the
 * folder, and its [Dic] defaultPlan and [UI] UI_Face values name the study plan and language
 * files. Message texts are looked up in the language file's [Message] section.
 * removeStaleTemporaries collects the folders of the stored files and data paths and sweeps each
 * distinct folder once.
 */
#include "core/app/AppContext.h"

#include "core/app/AppPath.h"
#include "core/app/TextFile.h"

#include <QFileInfo>

namespace tarvel {

// The body reads the plan and language names from m_setup, so m_setup must be open before the body
// runs.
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

QStringList AppContext::removeStaleTemporaries() const
{
    const auto folderOf = [](const QString &storedFile) {
        return QFileInfo(paths::toLocalPath(storedFile)).absolutePath();
    };
    // A file name is appended to each folder path so that folderOf, which keeps only the
    // containing folder, gives back that folder itself.
    const QString anyFile = QStringLiteral("x");
    // The Detail_Dic value is glued on without a separator because its default both starts and
    // ends with one, giving appPath + "\data\DetailsDic\" + "x".
    QStringList folders = {
        folderOf(m_setup.path()),
        folderOf(m_plan.path()),
        folderOf(paths::join(m_appPath,
                             m_setup.readString(QStringLiteral("Dic"), QStringLiteral("DicPath"), QStringLiteral("Data")),
                             anyFile)),
        folderOf(paths::join(m_appPath,
                             m_setup.readString(QStringLiteral("Search"), QStringLiteral("Path"), QStringLiteral("path")),
                             anyFile)),
        folderOf(m_appPath
                 + m_setup.readString(QStringLiteral("Detail_Dic"), QStringLiteral("path"),
                                      QStringLiteral("\\data\\DetailsDic\\"))
                 + anyFile),
    };
    // Two settings can name the same folder, and it is then swept only once.
    folders.removeDuplicates();
    QStringList removed;
    for (const QString &folder : folders)
        removed += tarvel::removeStaleTemporaries(folder);
    return removed;
}

} // namespace tarvel
