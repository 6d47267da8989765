#pragma once

#include <QString>

#include <stdexcept>

namespace tarvel {

// An error whose text is shown to the user as it stands (in a message box by
// the handler that catches it).
class TarvelError : public std::runtime_error {
public:
    explicit TarvelError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace tarvel
