#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

class AppContext;

// The tips of the tips window and which one comes next. Stepping on past the
// last tip first shows nothing (the last tip stays in view), then starts
// again with the first.
class TipCycle {
public:
    // The lines of tips.txt below appPath, read once; no file gives no tips.
    // Throws TarvelError when the file exists but cannot be read.
    static TipCycle load(const AppContext &ctx);

    TipCycle() = default;
    explicit TipCycle(QStringList tips) : m_tips(std::move(tips)) {}

    int count() const { return static_cast<int>(m_tips.size()); }
    const QString &tip(int index) const { return m_tips.at(index); }

    // The tip to show when the window is made; moves past it.
    std::optional<int> first();
    // The tip Next shows; nothing on the click after the last tip.
    std::optional<int> next();

private:
    QStringList m_tips;
    int m_index = 0;
};

} // namespace tarvel
