#include "core/ecdict/CsvReader.h"

#include <cstring>

namespace tarvel::ecdict {

CsvReader::CsvReader(QIODevice &in, qsizetype chunkSize) : CsvReader(in, chunkSize, Limits{}) {}

CsvReader::CsvReader(QIODevice &in, qsizetype chunkSize, Limits limits)
    : m_in(in), m_chunk(chunkSize > 0 ? chunkSize : 1 << 20), m_limits(limits)
{
}

// Drops what was consumed and reads the next chunk; false at the end.
bool CsvReader::fill()
{
    if (m_eof)
        return false;
    m_consumedBefore += qint64(m_pos);
    m_buf.erase(0, m_pos);
    m_pos = 0;
    const std::size_t old = m_buf.size();
    m_buf.resize(old + std::size_t(m_chunk));
    const qint64 got = m_in.read(m_buf.data() + old, m_chunk);
    m_buf.resize(old + std::size_t(got > 0 ? got : 0));
    if (got <= 0)
        m_eof = true;
    return got > 0;
}

void CsvReader::appendField(std::string &field, const char *from, std::size_t n)
{
    m_recordBytes += n;
    if (m_recordBytes > m_limits.recordBytes)
        throw CsvError(CsvError::Kind::RecordTooLong, m_recordLine, "719",
                       {QString::number(m_recordLine), QString::number(qulonglong(m_limits.recordBytes))});
    if (field.size() + n > m_limits.fieldBytes)
        throw CsvError(CsvError::Kind::FieldTooLong, m_recordLine, "720",
                       {QString::number(m_recordLine), QString::number(qulonglong(m_limits.fieldBytes))});
    field.append(from, n);
}

bool CsvReader::next(std::vector<std::string> &fields)
{
    if (m_pos >= m_buf.size() && !fill())
        return false;
    m_recordLine = m_line;
    m_terminated = false;
    m_recordBytes = 0;

    // The record is parsed as a state machine that keeps its place across
    // chunks: every byte is consumed once, whatever the length of a field.
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    State state = State::FieldStart;
    std::size_t count = 0;
    std::string *field = nullptr;
    // Length of the field before its unquoted text began: a CR just before
    // the line end is dropped only from unquoted text.
    std::size_t plainFrom = 0;
    auto startField = [&] {
        if (count == m_limits.fields)
            throw CsvError(CsvError::Kind::TooManyFields, m_recordLine, "721",
                           {QString::number(m_recordLine), QString::number(qulonglong(m_limits.fields))});
        if (count == fields.size())
            fields.emplace_back();
        field = &fields[count++];
        field->clear();
        plainFrom = 0;
    };
    auto endPlain = [&] {
        if (field->size() > plainFrom && field->back() == '\r')
            field->pop_back();
    };

    startField();
    for (;;) {
        if (m_pos >= m_buf.size() && !fill()) {
            // End of input: the record ends here.
            if (state == State::Quoted)
                throw CsvError(CsvError::Kind::OpenQuote, m_recordLine, "722", {QString::number(m_recordLine)});
            if (state == State::Unquoted)
                endPlain();
            break;
        }
        const char *buf = m_buf.data();
        const std::size_t n = m_buf.size();
        if (state == State::FieldStart) {
            if (buf[m_pos] == '"') {
                ++m_pos;
                state = State::Quoted;
                continue;
            }
            state = State::Unquoted;
            plainFrom = field->size();
        }
        if (state == State::Quoted) {
            const auto *q = static_cast<const char *>(std::memchr(buf + m_pos, '"', n - m_pos));
            const std::size_t stop = q ? std::size_t(q - buf) : n;
            for (std::size_t k = m_pos; k < stop; ++k)
                m_line += buf[k] == '\n';
            appendField(*field, buf + m_pos, stop - m_pos);
            m_pos = q ? stop + 1 : n;
            if (q)
                state = State::QuoteSeen;
            continue;
        }
        if (state == State::QuoteSeen) {
            if (buf[m_pos] == '"') {
                appendField(*field, "\"", 1);
                ++m_pos;
                state = State::Quoted;
                continue;
            }
            // Stray text after a closing quote runs on as unquoted text.
            state = State::Unquoted;
            plainFrom = field->size();
        }
        // Unquoted text runs to the next comma or line end.
        std::size_t i = m_pos;
        while (i < n && buf[i] != ',' && buf[i] != '\n')
            ++i;
        appendField(*field, buf + m_pos, i - m_pos);
        m_pos = i;
        if (i == n)
            continue;
        ++m_pos;
        endPlain();
        if (buf[i] == ',') {
            startField();
            state = State::FieldStart;
            continue;
        }
        ++m_line;
        m_terminated = true;
        break;
    }
    fields.resize(count);
    return true;
}

} // namespace tarvel::ecdict
