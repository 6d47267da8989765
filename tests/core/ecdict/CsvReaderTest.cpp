/*
 * Drives CsvReader over an in-memory QBuffer in chunks of a chosen size, recording each record and
 * whether it ended with a line end. The tests cover where carriage returns are kept or dropped and
 * that parsing stays linear in the length of a huge field. They also check that every limit on
 * field size, record size and field count, as well as an unclosed quote, raises a CsvError naming
 * the line where the record began, whatever the chunk size.
 */
#include "core/ecdict/CsvReader.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace tarvel;
using ecdict::CsvError;
using ecdict::CsvReader;

namespace {

struct Read {
    std::vector<std::vector<std::string>> records;
    std::vector<bool> terminated;
};

// data is taken by value because QBuffer works on a pointer to a modifiable QByteArray; fields is
// reused across calls to next.
Read readAll(QByteArray data, qsizetype chunk, CsvReader::Limits limits = {})
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer, chunk, limits);
    Read r;
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        r.records.push_back(fields);
        r.terminated.push_back(reader.recordTerminated());
    }
    return r;
}

} // namespace

TEST(CsvReader, CarriageReturnsAreDroppedOnlyFromUnquotedTextBeforeTheLineEnd)
{
    // The CR inside quotes stays ("q\r"). The final "z\r" has no LF, so its record comes back
    // unterminated with the CR gone.
    const Read r = readAll("\"ab\"cd\r,e\r\n\"q\r\"\r\nz\r", 3);
    const std::vector<std::vector<std::string>> expected = {{"abcd", "e"}, {"q\r"}, {"z"}};
    EXPECT_EQ(r.records, expected);
    EXPECT_EQ(r.terminated, (std::vector<bool>{true, true, false}));
}

TEST(CsvReader, AVeryLongFieldIsReadInTimeProportionalToItsLength)
{
    // 16 MB in one quoted field, read in 4 KB chunks: a reader that parses the
    // record again from its start at every chunk does 4,000 passes over
    // megabytes of it (minutes); one pass takes milliseconds.
    const qsizetype size = qsizetype(16) << 20;
    QByteArray csv = "a,\"" + QByteArray(size, 'x') + "\",b\nnext,1\n";
    CsvReader::Limits roomy;
    roomy.fieldBytes = std::size_t(size);
    // This leaves room for the two one-byte fields beside the big one; 16 spare bytes are more
    // than the 2 needed.
    roomy.recordBytes = std::size_t(size) + 16;
    QElapsedTimer clock;
    clock.start();
    const Read r = readAll(csv, 4096, roomy);
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0][1].size(), std::size_t(size));
    EXPECT_EQ(r.records[1], (std::vector<std::string>{"next", "1"}));
}

TEST(CsvReader, InputPastTheLimitsIsRefusedNamingItsLine)
{
    // The record limit counts field bytes without separators. The last check reads 8 + 8 + 4 = 20
    // bytes of fields, which would be 22 with the commas, and its second record has exactly 4
    // fields, so both sit at the limit.
    CsvReader::Limits limits;
    limits.fieldBytes = 8;
    limits.recordBytes = 20;
    limits.fields = 4;
    const struct {
        const char *name;
        QByteArray csv;
        CsvError::Kind kind;
    } cases[] = {
        {"unquoted field", "ok\n123456789\n", CsvError::Kind::FieldTooLong},
        {"quoted field with a line break", "ok\n\"1234\n56789\"\n", CsvError::Kind::FieldTooLong},
        {"record", "ok\n1234567,1234567,1234567\n", CsvError::Kind::RecordTooLong},
        {"fields", "ok\n,,,,\n", CsvError::Kind::TooManyFields},
        {"open quote", "ok\n\"a,\nb\n", CsvError::Kind::OpenQuote},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (qsizetype chunk : {1, 5, 1 << 20}) {
            try {
                readAll(c.csv, chunk, limits);
                ADD_FAILURE() << "no error, chunk " << chunk;
            } catch (const CsvError &e) {
                EXPECT_EQ(e.kind(), c.kind);
                EXPECT_EQ(e.line(), 2);
            }
        }
    }
    // At the limits exactly, all is read.
    EXPECT_EQ(readAll("12345678,12345678,1234\n,,,\n", 2, limits).records.size(), 2u);
}
