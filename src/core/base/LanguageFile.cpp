/*
 * Looks up UI texts in the language file, then in built-in texts parsed once from a compiled-in
 * resource, then in the caller's default. message() builds on text() for [Message] codes, and
 * fillIn() substitutes the placeholders; builtIn() registers the resource in its one-time
 * initializer before opening it.
 */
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
    // An empty value counts as missing, so a key present but blank in the language file still
    // falls through to the built-in text.
    const QString own = m_file.readString(section, key, QString());
    if (!own.isEmpty())
        return own;
    const QString builtInText = builtIn().readString(section, key, QString());
    return builtInText.isEmpty() ? def : builtInText;
}

QString LanguageFile::message(const QString &code, const QStringList &args) const
{
    const QString textOfCode = text(QStringLiteral("Message"), code);
    // For example, an unknown code "999" with args {"a", "b"} gives "[999] a b".
    if (textOfCode.isEmpty())
        return (QStringList{QLatin1Char('[') + code + QLatin1Char(']')} + args).join(QLatin1Char(' '));
    return fillIn(textOfCode, args);
}

QString LanguageFile::fillIn(const QString &text, const QStringList &args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            qsizetype index = -1;
            // '1'..'9' map to args 0..8, so "%2 of %1" with {"x", "y"} gives "y of x"; any other
            // "%" is copied as it is.
            if (next >= QLatin1Char('1') && next <= QLatin1Char('9'))
                index = next.unicode() - '1';
            else if (next == QLatin1Char('s'))
                index = 0;
            if (index >= 0 && index < args.size()) {
                out += args.at(index);
                // Skipping the placeholder letter here means substituted text is never scanned
                // again.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

const IniFile &LanguageFile::builtIn()
{
    static const IniFile texts = [] {
        initBuiltInResources();
        QFile file(QStringLiteral(":/tarvel/CHS.ini"));
        // A resource that cannot be opened yields an INI with no texts, so every lookup falls back
        // to def.
        return IniFile::fromBytes(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return texts;
}

} // namespace tarvel
