#include "core/base/LanguageFile.h"

#include <QFile>

// Resources of a static library are registered by name, outside any namespace.
static void initBuiltInResources()
{
    Q_INIT_RESOURCE(builtin);
}

namespace tarvel {

LanguageFile::LanguageFile() = default;

LanguageFile::LanguageFile(IniFile file) : m_file(std::move(file)) {}

QString LanguageFile::text(const QString &section, const QString &key, const QString &def) const
{
    const QString own = m_file.readString(section, key, QString());
    if (!own.isEmpty())
        return own;
    const QString builtInText = builtIn().readString(section, key, QString());
    return builtInText.isEmpty() ? def : builtInText;
}

const IniFile &LanguageFile::builtIn()
{
    static const IniFile texts = [] {
        initBuiltInResources();
        QFile file(QStringLiteral(":/tarvel/CHS.ini"));
        return IniFile::fromBytes(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return texts;
}

} // namespace tarvel
