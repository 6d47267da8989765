/*
 * Hands out tip indexes over the lines of tips.txt: first() gives 0, next() steps on, with one
 * empty answer between the last tip and the restart.
 */
#include "core/tips/TipCycle.h"

#include "core/base/AppContext.h"
#include "core/base/TextFile.h"

#include <QFileInfo>

namespace tarvel {

TipCycle TipCycle::load(const AppContext &ctx)
{
    const QString path = ctx.appFile(QStringLiteral("tips.txt"));
    if (!QFileInfo(path).isFile())
        return TipCycle();
    return TipCycle(TextFile::read(path).lines);
}

std::optional<int> TipCycle::first()
{
    m_index = 0;
    if (m_tips.isEmpty())
        return std::nullopt;
    m_index = 1;
    return 0;
}

std::optional<int> TipCycle::next()
{
    if (m_tips.isEmpty())
        return std::nullopt;
    if (m_index > count() - 1) {
        // With 3 tips the calls give 0, 1, 2, nothing, then 0 again.
        m_index -= count();
        return std::nullopt;
    }
    return m_index++;
}

} // namespace tarvel
