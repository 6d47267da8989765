// A book's study log: a file of any bytes is read without harm; every event
// read is written back as the same line; a mark appended after any bytes is
// the last event read, whatever the bytes before it; marks applied to a book
// change only the level column; review events decoded from it encode and
// decode to themselves and replay into cards whose states stay in range.
//
// Input: the log's bytes, then the book's bytes.

#include "FuzzSupport.h"

#include "core/srs/CardBook.h"
#include "core/study/ReviewLog.h"
#include "core/study/StudyLog.h"
#include "core/words/WordTable.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    using study::StudyEvent;
    using study::StudyLog;
    const auto parts = splitInput(data, size, 2);
    const QString path = scratchFile(QStringLiteral("book.studylog"));
    writeRaw(path, parts[0]);
    const StudyLog log(path);

    const StudyLog::Contents read = log.read();
    for (const StudyEvent &e : read.events) {
        StudyEvent again;
        FUZZ_CHECK(StudyLog::parse(StudyLog::line(e).chopped(1), again));
        FUZZ_CHECK(StudyLog::line(again) == StudyLog::line(e));
    }

    const std::vector<srs::ReviewEvent> reviews = study::reviewlog::reviewEvents(read.events);
    for (const srs::ReviewEvent &e : reviews)
        FUZZ_CHECK(study::reviewlog::decode(study::reviewlog::encode(e)) == e);
    srs::CardBook cards(srs::Scheduler(), srs::DayClock(QTimeZone(8 * 3600), 4));
    cards.replay(reviews);
    for (const srs::CardState &c : cards.cards()) {
        FUZZ_CHECK(c.answers == 0 || (c.memory && c.memory->stability >= 0.001 && c.memory->stability <= 36500
                                      && c.memory->difficulty >= 1 && c.memory->difficulty <= 10
                                      && c.interval >= 1 && c.interval <= 36500));
    }

    const QString bookPath = scratchFile(QStringLiteral("book.km"));
    writeRaw(bookPath, parts[1]);
    WordTable table;
    qint16 type = WordTable::kTabText;
    table.readBook(bookPath, type);
    QStringList before;
    for (int row = 1; row <= table.maxRow(); ++row)
        before.append(table.text(row, 1) + QLatin1Char('\t') + table.text(row, 2) + QLatin1Char('\t')
                      + table.text(row, 3));
    study::applyMarks(read.events, table);
    FUZZ_CHECK(table.maxRow() == before.size());
    for (int row = 1; row <= table.maxRow(); ++row)
        FUZZ_CHECK(table.text(row, 1) + QLatin1Char('\t') + table.text(row, 2) + QLatin1Char('\t')
                       + table.text(row, 3)
                   == before[row - 1]);

    const QString word = QString::fromUtf8(parts[1].left(40));
    const QDateTime time(QDate(2026, 12, 13), QTime(19, 0, 0, 5), Qt::UTC);
    log.append(StudyEvent::mark(time, 3, word, 7));
    const StudyLog::Contents after = log.read();
    FUZZ_CHECK(after.events.size() >= read.events.size() + 1);
    const StudyEvent &last = after.events.back();
    FUZZ_CHECK(last.kind == StudyEvent::Kind::Mark && last.row == 3 && last.level == 7 && last.time == time);
    FUZZ_CHECK(last.word == QString::fromUtf8(word.toUtf8()));
    return 0;
}
