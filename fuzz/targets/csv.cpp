// The ECDICT CSV reader against a reference parser written for clarity: one
// pass over the whole input, a byte at a time. For any input, chunk size and
// limits both give the same records (fields, start lines, line ends) or both
// refuse it at the same record for the same reason.
//
// Input: one byte choosing the chunk size, then the CSV bytes.

#include "FuzzSupport.h"

#include "core/ecdict/CsvReader.h"

#include <QBuffer>

#include <optional>
#include <string>
#include <vector>

namespace {

using tarvel::ecdict::CsvError;
using tarvel::ecdict::CsvReader;

// One parsed record: its fields as raw bytes, the line it starts on (1-based), and whether a '\n'
// ended it rather than the end of input.
struct Record {
    std::vector<std::string> fields;
    qint64 line = 0;
    bool terminated = false;
    bool operator==(const Record &) const = default;
};

// The refusal: an open quote, or a limit passed (field, record or count).
enum class Refusal { OpenQuote, TooLarge };

struct Outcome {
    std::vector<Record> records;
    std::optional<Refusal> refusal;
    // Stays 0 when there is no refusal, so the check on it also passes when both sides finish
    // cleanly.
    qint64 refusalLine = 0;
};

Refusal refusalOf(CsvError::Kind kind)
{
    // Every kind other than an open quote maps to TooLarge, so the field, record and count limits
    // are compared only as one reason.
    return kind == CsvError::Kind::OpenQuote ? Refusal::OpenQuote : Refusal::TooLarge;
}

Outcome reference(const std::string &in, const CsvReader::Limits &limits)
{
    Outcome out;
    std::size_t pos = 0;
    qint64 line = 1;
    const std::size_t n = in.size();
    while (pos < n) {
        Record rec;
        rec.line = line;
        std::size_t recordBytes = 0;
        bool tooLarge = false;
        // The byte is pushed even when it passes a limit; only the flag stops the record, and the
        // whole record is then refused.
        auto add = [&](std::string &field, char c) {
            if (++recordBytes > limits.recordBytes || field.size() + 1 > limits.fieldBytes)
                tooLarge = true;
            field.push_back(c);
        };
        for (;;) {
            // Checked before each field, so with 12 allowed a 12-field record passes but a comma
            // after its 12th field refuses it.
            if (rec.fields.size() == limits.fields) {
                tooLarge = true;
                break;
            }
            std::string field;
            if (pos < n && in[pos] == '"') {
                ++pos;
                for (;;) {
                    if (pos >= n) {
                        out.refusal = Refusal::OpenQuote;
                        out.refusalLine = rec.line;
                        return out;
                    }
                    if (in[pos] == '"') {
                        if (pos + 1 < n && in[pos + 1] == '"') {
                            add(field, '"');
                            pos += 2;
                            if (tooLarge)
                                break;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    // Newlines inside quotes belong to the same record but advance the line
                    // counter, so the next record's start line counts them.
                    line += in[pos] == '\n';
                    add(field, in[pos++]);
                    if (tooLarge)
                        break;
                }
            }
            if (tooLarge)
                break;
            // Bytes after a closing quote up to the next comma or newline join the same field.
            // Only a '\r' from that plain part is stripped: for `"b""c"\r\n` the field is b"c,
            // while a '\r' inside the quotes is kept.
            const std::size_t plainFrom = field.size();
            while (pos < n && in[pos] != ',' && in[pos] != '\n' && !tooLarge)
                add(field, in[pos++]);
            if (tooLarge)
                break;
            if (field.size() > plainFrom && field.back() == '\r')
                field.pop_back();
            rec.fields.push_back(field);
            if (pos < n && in[pos] == ',') {
                ++pos;
                continue;
            }
            // At the end of input there is no newline to consume, so the last record is
            // unterminated and the line counter is not advanced.
            rec.terminated = pos < n;
            if (pos < n) {
                ++pos;
                ++line;
            }
            break;
        }
        if (tooLarge) {
            out.refusal = Refusal::TooLarge;
            out.refusalLine = rec.line;
            return out;
        }
        out.records.push_back(std::move(rec));
    }
    return out;
}

Outcome underTest(const QByteArray &bytes, qsizetype chunk, const CsvReader::Limits &limits)
{
    Outcome out;
    // QBuffer needs a non-const array, hence the copy.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer, chunk, limits);
    std::vector<std::string> fields;
    try {
        while (reader.next(fields))
            out.records.push_back({fields, reader.recordLine(), reader.recordTerminated()});
        // Reached only after a clean end: the reader must have consumed every byte, whatever the
        // chunk size.
        FUZZ_CHECK(reader.bytesRead() == bytes.size());
    } catch (const CsvError &e) {
        out.refusal = refusalOf(e.kind());
        out.refusalLine = e.line();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The chunk size is always 1 to 64; for example, a first byte of 200 gives 1 + 200 % 64 = 9.
    const qsizetype chunk = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    CsvReader::Limits limits;
    // Small limits so that short fuzz inputs can reach them.
    limits.fieldBytes = 48;
    limits.recordBytes = 160;
    limits.fields = 12;

    const Outcome want = reference(bytes.toStdString(), limits);
    const Outcome got = underTest(bytes, chunk, limits);
    FUZZ_CHECK(got.refusal == want.refusal);
    FUZZ_CHECK(got.refusalLine == want.refusalLine);
    // On a refusal the records read before it are not compared; only the reason and the line are.
    if (!want.refusal)
        FUZZ_CHECK(got.records == want.records);
    // Without refusals the limits change nothing: the default ones agree.
    const Outcome unlimited = underTest(bytes, chunk, CsvReader::Limits{});
    if (!want.refusal)
        FUZZ_CHECK(unlimited.records == want.records && !unlimited.refusal);
    return 0;
}
