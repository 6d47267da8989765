/*
 * Tests what marking the shown word does: its level cell rises by one up to nine, the word with
 * trimmed texts goes to a recorder whose returned count is announced, and with a book session
 * attached each level is also appended to the book's log. Fixture from the shared header builds a
 * session over a small table, FakeDictionary stands in for the recorder, and LoggedBook adds a
 * temporary folder, a book file path and a fixed clock so the log can be read back.
 */
#include "core/study/StudySessionFixture.h"

#include <gtest/gtest.h>

using namespace tarvel;
using namespace tarvel::study;
using namespace tarvel::study::sessiontest;

namespace {

// --- Marks ----------------------------------------------------------------

struct Recorded {
    QString word;
    QString phonetic;
    QString definition;
    bool operator==(const Recorded &) const = default;
};

// A recorder that answers with a fixed count and keeps what it was given.
struct FakeDictionary {
    // The count handed back for every word; a negative value makes the session send no marked
    // signal, as the last mark case shows.
    int answer = 1;
    std::vector<Recorded> records;
    StudySession::Recorder recorder()
    {
        return [this](const QString &w, const QString &p, const QString &d) {
            records.push_back({w, p, d});
            return answer;
        };
    }
};

// mark is ignored before any word is shown, after bookChanged drops the shown word, and when the
// shown row's word is only blanks; the unchanged revision shows the table was not touched either.
TEST(StudySessionMarks, NothingHappensWhileNoWordIsShown)
{
    std::vector<Row> rows = plainRows(3);
    rows[1].word = QStringLiteral("   ");
    Fixture f(rows);
    FakeDictionary dict;
    f.session.setRecorder(dict.recorder());
    const quint64 revision = f.table.revision();
    f.session.mark();
    // After a book change, and on a blank word.
    f.session.next();
    f.session.bookChanged();
    f.session.mark();
    f.session.showRow(2);
    f.seen.clear();
    f.session.mark();
    EXPECT_TRUE(dict.records.empty());
    EXPECT_TRUE(f.seen.levels.empty());
    EXPECT_TRUE(f.seen.marked.empty());
    EXPECT_EQ(f.table.revision(), revision);
}

// cell is the level before the mark, answer the recorder's reply, cellAfter and levels what the
// row and levelShown give afterwards, and marked the expected marked signals.
struct MarkCase {
    const char *name;
    QString cell;
    int answer;
    QString cellAfter;
    std::vector<int> levels;
    std::vector<std::pair<QString, int>> marked;
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class StudySessionMark : public testing::TestWithParam<MarkCase> {};

TEST_P(StudySessionMark, RaisesTheLevelByOneAndRecords)
{
    const MarkCase &c = GetParam();
    Fixture f({{QStringLiteral(" abate "), QStringLiteral("/a/ "), QStringLiteral(u" 减轻 "), c.cell}});
    FakeDictionary dict;
    dict.answer = c.answer;
    f.session.setRecorder(dict.recorder());
    f.session.next();
    f.seen.clear();

    f.session.mark();
    EXPECT_EQ(f.table.text(1, 4), c.cellAfter);
    EXPECT_EQ(f.seen.levels, c.levels);
    // The word goes to the dictionary without the blanks around its texts.
    EXPECT_EQ(dict.records,
              (std::vector<Recorded>{{QStringLiteral("abate"), QStringLiteral("/a/"), QStringLiteral(u"减轻")}}));
    EXPECT_EQ(f.seen.marked, c.marked);
}

// At level 9 the cell stays and no levelShown is sent, yet the word is still recorded; a reply of
// -1 still raises 2 to 3 but sends no marked.
const MarkCase kMarkCases[] = {
    {"FromNoLevel", QString(), 1, QStringLiteral("1"), {1}, {{QStringLiteral("abate"), 1}}},
    {"FromALevel", QStringLiteral("4"), 3, QStringLiteral("5"), {5}, {{QStringLiteral("abate"), 3}}},
    {"StopsAtNineButStillRecords", QStringLiteral("9"), 7, QStringLiteral("9"), {}, {{QStringLiteral("abate"), 7}}},
    {"NothingRecordedIsNotSaid", QStringLiteral("2"), -1, QStringLiteral("3"), {3}, {}},
};

INSTANTIATE_TEST_SUITE_P(StudySession, StudySessionMark, testing::ValuesIn(kMarkCases),
                         [](const testing::TestParamInfo<MarkCase> &p) { return std::string(p.param.name); });

TEST(StudySessionMarks, MarksFollowOneAnother)
{
    Fixture f(plainRows(2));
    FakeDictionary dict;
    f.session.setRecorder(dict.recorder());
    f.session.next();
    // Eleven marks from an empty cell climb 1 through 9 and then stay at 9, while each of the
    // eleven still reaches the recorder and the second row is left alone.
    for (int i = 0; i < 11; ++i)
        f.session.mark();
    EXPECT_EQ(f.table.text(1, 4), QStringLiteral("9"));
    EXPECT_EQ(f.session.shownLevel(), 9);
    EXPECT_EQ(dict.records.size(), 11u);
    EXPECT_EQ(f.table.text(2, 4), QString());
}

// A book file with its log beside it, as the program keeps them.
struct LoggedBook {
    test::TempDir dir;
    AppContext ctx{dir.path()};
    Fixture f{{{QStringLiteral("abate"), {}, {}, {}}, {QStringLiteral("abet"), {}, {}, {}}}};
    BookSession book{ctx, f.table, [] { return QDateTime(QDate(2026, 12, 13), QTime(23, 0), Qt::UTC); }};

    LoggedBook()
    {
        f.table.setFilePath(dir.file(QStringLiteral("GRE.KM")));
        f.session.setBookSession(&book);
    }

    std::vector<StudyEvent> log() const { return StudyLog(book.logPath()).read().events; }
};

TEST(StudySessionMarks, ALevelGoesIntoTheRowAndTheLog)
{
    LoggedBook b;
    // Two calls to next land on the second row, abet, which the log checks below expect.
    b.f.session.next();
    b.f.session.next();
    struct Case {
        int level;
        QString cell;
    };
    // Out-of-range levels are clamped before they reach the row and the log: 12 becomes 9 and -3
    // becomes 0.
    for (const Case &c : {Case{6, QStringLiteral("6")}, Case{12, QStringLiteral("9")}, Case{-3, QStringLiteral("0")}}) {
        SCOPED_TRACE(c.level);
        b.f.session.setShownLevel(c.level);
        EXPECT_EQ(b.f.table.text(2, 4), c.cell);
        EXPECT_EQ(b.f.session.shownLevel(), c.cell.toInt());
        const std::vector<StudyEvent> log = b.log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().kind, StudyEvent::Kind::Mark);
        EXPECT_EQ(log.back().row, 2);
        EXPECT_EQ(log.back().word, QStringLiteral("abet"));
        EXPECT_EQ(log.back().level, c.cell.toInt());
    }
    EXPECT_TRUE(b.f.seen.notLogged.isEmpty());
}

TEST(StudySessionMarks, ALevelForAWordNoLongerInItsRowWritesNothing)
{
    struct Case {
        const char *name;
        std::function<void(WordTable &)> change;
    };
    const Case cases[] = {
        {"another word in the row", [](WordTable &t) { t.setText(1, 1, QStringLiteral("abbey")); }},
        {"the row gone", [](WordTable &t) { t.setMaxRow(0); }},
    };
    // Each case leaves the shown row no longer holding the shown word, by renaming it or by
    // dropping every row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoggedBook b;
        b.f.session.next();
        c.change(b.f.table);
        const QString cell = b.f.table.text(1, 4);
        const quint64 revision = b.f.table.revision();
        b.f.seen.clear();
        b.f.session.setShownLevel(6);
        // The slider shows it; neither the table nor the log takes it.
        EXPECT_EQ(b.f.seen.levels, std::vector<int>{6});
        EXPECT_EQ(b.f.table.text(1, 4), cell);
        EXPECT_EQ(b.f.table.revision(), revision);
        EXPECT_TRUE(b.log().empty());
        EXPECT_FALSE(QFile::exists(b.book.logPath()));
    }
}

TEST(StudySessionMarks, AMarkTheLogCannotTakeStaysInTheTable)
{
    LoggedBook b;
    // A folder where the log should be: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(b.book.logPath()));
    FakeDictionary dict;
    dict.answer = 2;
    b.f.session.setRecorder(dict.recorder());
    b.f.session.next();
    b.f.table.setModified(false);
    b.f.seen.clear();

    b.f.session.mark();
    // The failure is reported once with a message, while the cell still rises and the table is
    // flagged modified, so the mark is kept even though its log entry is lost.
    EXPECT_EQ(b.f.seen.notLogged.size(), 1);
    EXPECT_FALSE(b.f.seen.notLogged.value(0).isEmpty());
    EXPECT_EQ(b.f.table.text(1, 4), QStringLiteral("1"));
    EXPECT_TRUE(b.f.table.modified());
    // The word is still recorded.
    EXPECT_EQ(b.f.seen.marked, (std::vector<std::pair<QString, int>>{{QStringLiteral("abate"), 2}}));
}

} // namespace
