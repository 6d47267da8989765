#pragma once

#include <QIODevice>

#include <string>
#include <vector>

namespace tarvel::ecdict {

// A streaming reader of comma-separated records (RFC 4180): fields in double
// quotes may hold commas, quotes written twice and line breaks; records end
// in LF or CR LF. The input is read in chunks, so a file of any size takes
// little memory; a record may span chunks.
class CsvReader {
public:
    explicit CsvReader(QIODevice &in, qsizetype chunkSize = qsizetype(1) << 20);

    // Reads the next record into fields (their capacity is reused). False at
    // the end of the input. Throws TarvelError on a quote left open at the end.
    bool next(std::vector<std::string> &fields);

    // Bytes of the input taken by the records read so far.
    qint64 bytesRead() const { return m_consumedBefore + qint64(m_pos); }
    // Line number (from 1) where the last record began.
    qint64 recordLine() const { return m_recordLine; }

private:
    enum class Parse { Done, NeedMore };
    Parse parse(std::vector<std::string> &fields, std::size_t &end, qint64 &lines) const;
    bool fill();

    QIODevice &m_in;
    qsizetype m_chunk;
    std::string m_buf;
    std::size_t m_pos = 0;
    bool m_eof = false;
    qint64 m_consumedBefore = 0;
    qint64 m_line = 1;
    qint64 m_recordLine = 0;
};

} // namespace tarvel::ecdict
