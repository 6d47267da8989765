#pragma once

#include "core/base/TarvelError.h"

#include <QIODevice>

#include <string>
#include <vector>

namespace tarvel::ecdict {

// Why a CSV input was refused, and on which line its record began.
class CsvError : public TarvelError {
public:
    enum class Kind { OpenQuote, FieldTooLong, RecordTooLong, TooManyFields };
    CsvError(Kind kind, qint64 line, const char *code, QStringList args)
        : TarvelError(code, std::move(args)), m_kind(kind), m_line(line) {}
    Kind kind() const { return m_kind; }
    qint64 line() const { return m_line; }

private:
    Kind m_kind;
    qint64 m_line;
};

// A streaming reader of comma-separated records (RFC 4180): fields in double
// quotes may hold commas, quotes written twice and line breaks; records end
// in LF or CR LF. The input is read in chunks and each byte is looked at
// once, so a file of any size takes little memory and time in proportion to
// its size; a record may span chunks. Fields and records are capped so that
// hostile input cannot take memory without bound.
class CsvReader {
public:
    struct Limits {
        std::size_t fieldBytes = std::size_t(1) << 20; // one field
        std::size_t recordBytes = std::size_t(4) << 20; // the fields of one record together
        std::size_t fields = 1024;                      // fields of one record
    };

    explicit CsvReader(QIODevice &in, qsizetype chunkSize = qsizetype(1) << 20);
    CsvReader(QIODevice &in, qsizetype chunkSize, Limits limits);

    // Reads the next record into fields (their capacity is reused). False at
    // the end of the input. Throws CsvError on a quote left open at the end
    // and on a field or record past the limits.
    bool next(std::vector<std::string> &fields);

    // Bytes of the input taken by the records read so far.
    qint64 bytesRead() const { return m_consumedBefore + qint64(m_pos); }
    // Line number (from 1) where the last record began.
    qint64 recordLine() const { return m_recordLine; }
    // Whether the last record read ended in a line end (false only for a
    // last record cut off at the end of the input).
    bool recordTerminated() const { return m_terminated; }

private:
    bool fill();
    void appendField(std::string &field, const char *from, std::size_t n);

    QIODevice &m_in;
    qsizetype m_chunk;
    Limits m_limits;
    std::string m_buf;
    std::size_t m_pos = 0;
    bool m_eof = false;
    qint64 m_consumedBefore = 0;
    qint64 m_line = 1;
    qint64 m_recordLine = 0;
    bool m_terminated = true;
    std::size_t m_recordBytes = 0;
};

} // namespace tarvel::ecdict
