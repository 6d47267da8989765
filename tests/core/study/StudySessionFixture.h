#pragma once

// What the study session tests share: a book of plain words, a record of
// what the session said, and a session set up as the program starts one.

#include "core/base/AppContext.h"
#include "core/study/BookSession.h"
#include "core/study/StudyLog.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace tarvel::study::sessiontest {

using Intent = std::function<void(StudySession &)>;
using Cause = ShownWord::Cause;

struct Row {
    QString word;
    QString phonetic;
    QString definition;
    QString level;
};

inline void fill(WordTable &table, const std::vector<Row> &rows)
{
    int r = 0;
    for (const Row &row : rows) {
        ++r;
        table.setText(r, 1, row.word);
        table.setText(r, 2, row.phonetic);
        table.setText(r, 3, row.definition);
        table.setText(r, 4, row.level);
    }
}

// A book of `rows` plain words with empty level cells.
inline std::vector<Row> plainRows(int rows)
{
    std::vector<Row> v;
    for (int r = 1; r <= rows; ++r)
        v.push_back({QStringLiteral("word%1").arg(r), QStringLiteral("/w%1/").arg(r), QStringLiteral("def %1").arg(r), {}});
    return v;
}

// Everything the session said, in order per signal.
struct Seen {
    int plan = 0;
    int bounds = 0;
    int refused = 0;
    int nothing = 0;
    int options = 0;
    std::vector<bool> running;
    std::vector<ShownWord> shown;
    std::vector<int> levels;
    std::vector<int> asked;
    std::vector<Order> orders;
    std::vector<std::pair<QString, int>> marked;
    QStringList notLogged;

    explicit Seen(StudySession &s)
    {
        QObject::connect(&s, &StudySession::planChanged, [this] { ++plan; });
        QObject::connect(&s, &StudySession::boundsChanged, [this] { ++bounds; });
        QObject::connect(&s, &StudySession::playRefused, [this] { ++refused; });
        QObject::connect(&s, &StudySession::nothingToShow, [this] { ++nothing; });
        QObject::connect(&s, &StudySession::displayOptionsChanged, [this] { ++options; });
        QObject::connect(&s, &StudySession::runningChanged, [this](bool on) { running.push_back(on); });
        QObject::connect(&s, &StudySession::wordShown, [this](const ShownWord &w) { shown.push_back(w); });
        QObject::connect(&s, &StudySession::levelShown, [this](int level) { levels.push_back(level); });
        QObject::connect(&s, &StudySession::rowAsked, [this](int row) { asked.push_back(row); });
        QObject::connect(&s, &StudySession::orderFollowed, [this](Order o) { orders.push_back(o); });
        QObject::connect(&s, &StudySession::marked,
                         [this](const QString &word, int count) { marked.emplace_back(word, count); });
        QObject::connect(&s, &StudySession::markNotLogged, [this](const QString &e) { notLogged.append(e); });
    }

    void clear()
    {
        plan = bounds = refused = nothing = options = 0;
        running.clear();
        shown.clear();
        levels.clear();
        asked.clear();
        orders.clear();
        marked.clear();
        notLogged.clear();
    }

    std::vector<int> shownRows() const
    {
        std::vector<int> rows;
        for (const ShownWord &w : shown)
            rows.push_back(w.row);
        return rows;
    }
};

inline int firstDraw(int lo, int)
{
    return lo;
}

// A session over a book, set up in the order the program starts: Setup's
// ranges, the stored plan, then the book's rows.
struct Fixture {
    WordTable table;
    StudySession session{table, firstDraw};
    Seen seen{session};

    explicit Fixture(const std::vector<Row> &rows, const StudyPlan &plan = planOf(1, 5))
    {
        fill(table, rows);
        session.setRanges(PlanRanges{});
        session.loadPlan(plan);
        session.setBookRows(table.maxRow());
        seen.clear();
    }

    static StudyPlan planOf(int from01, int end01)
    {
        StudyPlan p;
        p.from01 = from01;
        p.end01 = end01;
        p.speed = 3000;
        p.wordLevel = QStringLiteral("0");
        p.order = static_cast<int>(Order::Default);
        // Each step walks on by a row (one pass would start a group a step).
        p.displayTimes = 2;
        return p;
    }

    void play()
    {
        session.play();
        seen.clear();
    }
};
} // namespace tarvel::study::sessiontest
