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

bool RecitationPlayer::armNextStep()
{
    if (!m_running || m_armed)
        return false;
    m_armed = true;
    return true;
}

namespace {

// Whether rows pass a level filter, from the table's level codes.
class LevelFilter {
public:
    LevelFilter(const WordTable &table, const QString &wordLevel)
        : m_table(table), m_wordLevel(wordLevel), m_codes(table.levelCodes().data()), m_rows(table.maxRow())
    {
        // An empty level, or one that is no number, passes; a one-digit level
        // passes when it is the filter's level (a filter text equal to the
        // digit has that level); other numbers are compared as text.
        m_verdict[index(WordTable::kLevelBlank)] = kPass;
        m_verdict[index(WordTable::kLevelText)] = kPass;
        m_verdict[index(WordTable::kLevelNumber)] = kAskText;
        m_verdict[index(static_cast<qint8>(filterLevel(wordLevel)))] = kPass;
    }

    int rows() const { return m_rows; }

    bool operator()(int row) const { return row >= 1 && row <= m_rows && passes(row); }

    // The first row from `from` on, stepping by step (1 or -1), that passes;
    // 0 or rows() + 1 when none does.
    int find(int from, int step) const
    {
        int row = from;
        for (; row >= 1 && row <= m_rows; row += step) {
            if (m_verdict[index(m_codes[row - 1])] != kFail && passes(row))
                return row;
        }
        return row;
    }

private:
    enum Verdict : unsigned char { kFail, kPass, kAskText };
    static size_t index(qint8 code) { return static_cast<unsigned char>(code); }

    bool passes(int row) const
    {
        const Verdict v = m_verdict[index(m_codes[row - 1])];
        return v == kPass || (v == kAskText && levelQualifies(m_table.text(row, 4), m_wordLevel));
    }

    const WordTable &m_table;
    const QString &m_wordLevel;
    const qint8 *m_codes;
    int m_rows;
    Verdict m_verdict[256] = {};
};

} // namespace

const std::vector<int> *RecitationPlayer::knownPassingRows(const WordTable &table, const QString &wordLevel) const
{
    const PassingRows &p = m_passing;
    return p.valid && p.revision == table.revision() && p.wordLevel == wordLevel ? &p.rows : nullptr;
}

const std::vector<int> &RecitationPlayer::passingRows(const WordTable &table, const QString &wordLevel)
{
    if (const std::vector<int> *known = knownPassingRows(table, wordLevel))
        return *known;
    PassingRows &p = m_passing;
    p.rows.clear();
    const LevelFilter passes(table, wordLevel);
    for (int r = passes.find(1, 1); r <= passes.rows(); r = passes.find(r + 1, 1))
        p.rows.push_back(r);
    p.valid = true;
    p.revision = table.revision();
    p.wordLevel = wordLevel;
    return p.rows;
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
    case Order::DueFirst: // the session's review queue picks the rows
        break;
    }
    return false;
}

bool RecitationPlayer::search(const StepInputs &in, const WordTable &table, bool &advanced)
{
    int &row = m_state.currentRow;
    const int rows = table.maxRow();
    const LevelFilter passes(table, in.wordLevel);
    if (in.order != Order::Random) {
        // Walks toward one end of the table and stops on the first row that
        // passes, or just past the end; without an order the row never
        // moves, so one look decides.
        if (row < 1 || row > rows)
            return false;
        if (passes(row))
            return true;
        if (!advance(in))
            return false;
        advanced = true;
        const bool forward = in.order == Order::Default;
        // The rows known to pass answer at once; otherwise the walk reads the
        // level codes, which is cheaper than learning them all again.
        if (const std::vector<int> *passing = knownPassingRows(table, in.wordLevel)) {
            if (forward) {
                const auto it = std::lower_bound(passing->begin(), passing->end(), row);
                row = it == passing->end() ? rows + 1 : *it;
                return it != passing->end();
            }
            const auto it = std::upper_bound(passing->begin(), passing->end(), row);
            row = it == passing->begin() ? 0 : *(it - 1);
            return it != passing->begin();
        }
        row = passes.find(row, forward ? 1 : -1);
        return row >= 1 && row <= rows;
    }

    // Random order: a row that does not pass is replaced by one drawn from
    // the rows that pass, each equally likely. When every row passes this
    // is the order's own draw.
    if (passes(row))
        return true;
    advanced = true;
    const std::vector<int> &passing = passingRows(table, in.wordLevel);
    const int drawMax = std::max(1, in.quantityMax);
    const auto count = static_cast<int>(
        std::upper_bound(passing.begin(), passing.end(), std::min(drawMax, rows)) - passing.begin());
    if (count == 0) {
        advance(in);
        return false;
    }
    if (count == drawMax)
        row = m_random(1, drawMax);
    else
        row = passing[static_cast<size_t>(m_random(0, count - 1))];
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

void RecitationPlayer::stepTaken(int speed)
{
    m_interval = std::max(1, speed);
    m_armed = false;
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
