#include "core/base/TarvelError.h"

#include "core/base/LanguageFile.h"

namespace tarvel {

namespace {

// what() names the code and its values: enough for a log or a failing test,
// without reading the built-in texts at each throw.
std::string describe(const char *code, const QStringList &args)
{
    std::string out = "message ";
    out += code;
    for (const QString &arg : args)
        out += " | " + arg.toStdString();
    return out;
}

} // namespace

TarvelError::TarvelError(const char *code, QStringList args)
    : std::runtime_error(describe(code, args)), m_code(QString::fromLatin1(code)), m_args(std::move(args))
{
}

QString TarvelError::text(const LanguageFile &language) const { return language.message(m_code, m_args); }

QString TarvelError::text() const { return LanguageFile().message(m_code, m_args); }

} // namespace tarvel
