#include "core/study/RecitationPlayer.h"

#include "core/study/DisplayText.h"
#include "core/words/WordTable.h"

#include <algorithm>
#include <vector>

namespace tarvel::study {

int SliderValue::clamp(int value) const
{
    return minimum <= maximum ? std::clamp(value, minimum, maximum) : value;
}

RecitationPlayer::RecitationPlayer(Random random) : m_random(std::move(random)) {}

bool RecitationPlayer::play(int startPosition, int quantity)
{
    if (quantity < 1)
        return false;
    m_state.groupStart = startPosition;
    m_state.groupSize = quantity;
    m_state.passCount = 1;
    m_state.groupIndex = m_state.groupStart / m_state.groupSize + 1;
    m_running = true;
    return true;
}

void RecitationPlayer::pause()
{
    m_running = false;
}

bool RecitationPlayer::jianGeTick()
{
    if (!m_running || m_armed)
        return false;
    m_armed = true;
    return true;
}

bool RecitationPlayer::qualifies(const WordTable &table, int row, const QString &wordLevel) const
{
    return row >= 1 && row <= table.maxRow() && levelQualifies(table.text(row, 4), wordLevel);
}

bool RecitationPlayer::advance(const StepInputs &in)
{
    switch (in.order) {
    case Order::Default:
        ++m_state.currentRow;
        return true;
    case Order::Reverse:
        --m_state.currentRow;
        return true;
    case Order::Random:
        m_state.currentRow = m_random(1, std::max(1, in.quantityMax));
        return true;
    case Order::None:
        break;
    }
    return false;
}

bool RecitationPlayer::search(const StepInputs &in, const WordTable &table, bool &advanced)
{
    int &row = m_state.currentRow;
    const int rows = table.maxRow();
    if (in.order != Order::Random) {
        // Walks toward one end of the table and stops there; without an
        // order the row never moves, so one look decides.
        while (row >= 1 && row <= rows) {
            if (qualifies(table, row, in.wordLevel))
                return true;
            if (!advance(in))
                return false;
            advanced = true;
        }
        return false;
    }

    // Random order: draw again while the row does not pass, a bounded
    // number of times; then choose among the rows that pass, which keeps
    // every passing row equally likely.
    const int drawLimit = 4 * std::max(rows, 1);
    for (int draws = 0;; ++draws) {
        if (qualifies(table, row, in.wordLevel))
            return true;
        if (draws == drawLimit)
            break;
        advance(in);
        advanced = true;
    }
    std::vector<int> passing;
    const int last = std::min(std::max(1, in.quantityMax), rows);
    for (int r = 1; r <= last; ++r) {
        if (qualifies(table, r, in.wordLevel))
            passing.push_back(r);
    }
    if (passing.empty())
        return false;
    row = passing[static_cast<size_t>(m_random(0, static_cast<int>(passing.size()) - 1))];
    return true;
}

StepResult RecitationPlayer::step(const StepInputs &in, const WordTable &table)
{
    StepResult r;
    r.filterLevel = filterLevel(in.wordLevel);

    SliderValue start = in.start;
    start.position = start.clamp(start.position);
    const int p = start.position;
    auto setStart = [&start](int value) { start.position = start.clamp(value); };

    if (in.autoReplay) {
        // End01 is an absolute row here, and that row itself is never shown.
        if (p == in.quantity)
            setStart(m_state.groupStart);
    } else {
        const int n = in.displayTimes;
        const int groupEnd = m_state.groupSize * m_state.groupIndex;
        if (n < 0 || m_state.passCount >= static_cast<unsigned>(n)) {
            setStart((m_state.groupIndex - 1) * m_state.groupSize + 1);
            m_state.groupStart = start.position;
            m_state.passCount = 1;
            ++m_state.groupIndex;
        } else if (start.position > groupEnd) {
            setStart(start.position - m_state.groupSize);
        }
    }
    m_state.currentRow = start.position;

    const int searchFrom = m_state.currentRow;
    bool advanced = false;
    const bool found = search(in, table, advanced);
    const int searchTo = m_state.currentRow;
    if (found) {
        r.shownRow = m_state.currentRow;
        if (advance(in))
            advanced = true;
    }
    r.advanced = advanced;
    r.startPosition = start.clamp(m_state.currentRow);

    if (!in.autoReplay) {
        // A pass ends when a step reaches the group's last row: the row it
        // starts from, or one the level search walks over. The walk is a
        // run of rows only in default and reverse order; a random draw
        // landing there ends nothing.
        const int groupEnd = m_state.groupSize * m_state.groupIndex;
        const bool walks = in.order == Order::Default || in.order == Order::Reverse;
        const bool reachedEnd = searchFrom == groupEnd
            || (walks && std::min(searchFrom, searchTo) <= groupEnd && groupEnd <= std::max(searchFrom, searchTo));
        if (reachedEnd)
            ++m_state.passCount;
        // When the search skipped the last row and showed one beyond it, the
        // next pass starts where it would have after the last row: at the
        // group's first row, not one row later.
        if (found && walks && searchFrom <= groupEnd && searchTo > groupEnd)
            r.startPosition = start.clamp(groupEnd + 1);
    }
    m_interval = std::max(1, in.speed);
    r.nextInterval = m_interval;
    m_armed = false;
    return r;
}

int RecitationPlayer::next()
{
    return ++m_state.currentRow;
}

int RecitationPlayer::previous()
{
    return --m_state.currentRow;
}

int RecitationPlayer::first()
{
    m_state.currentRow = m_state.groupStart;
    return m_state.currentRow;
}

} // namespace tarvel::study
