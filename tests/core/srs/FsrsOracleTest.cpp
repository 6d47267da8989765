// The scheduler against ts-fsrs 5.4.2: every answer of the committed
// histories (tests/core/data/srs-oracle.json, written by
// tools/srs-oracle/generate.mjs) must give the oracle's stability,
// difficulty, recall probability before the answer and interval.
#include "core/srs/CardBook.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tarvel::srs;

namespace {

QJsonArray histories()
{
    QFile file(QStringLiteral(TARVEL_CORE_TEST_DATA "/srs-oracle.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("histories")).toArray();
}

std::vector<double> numbers(const QJsonArray &a)
{
    std::vector<double> v;
    for (const QJsonValue &x : a)
        v.push_back(x.toDouble());
    return v;
}

TEST(FsrsOracle, EveryAnswerMatchesTsFsrs)
{
    const QJsonArray all = histories();
    ASSERT_GE(all.size(), 300);
    int answers = 0;
    for (const QJsonValue &hv : all) {
        const QJsonObject h = hv.toObject();
        const QString name = h.value(QStringLiteral("name")).toString();
        const auto parameters = FsrsParameters::fromVector(numbers(h.value(QStringLiteral("w")).toArray()));
        ASSERT_TRUE(parameters) << name.toStdString();
        SchedulerOptions options;
        options.desiredRetention = h.value(QStringLiteral("retention")).toDouble();
        options.maximumInterval = h.value(QStringLiteral("maximumInterval")).toInt();
        options.fuzz = false;
        // The oracle counts days by UTC date; reviews are before noon UTC,
        // after any rollover hour up to 9.
        CardBook book(Scheduler(*parameters, options), DayClock(QTimeZone::utc(), 4));
        int n = 0;
        for (const QJsonValue &sv : h.value(QStringLiteral("steps")).toArray()) {
            const QJsonObject s = sv.toObject();
            SCOPED_TRACE(name.toStdString() + " answer " + std::to_string(++n));
            const QDateTime time = QDateTime::fromString(s.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs);
            ASSERT_TRUE(time.isValid());
            const int grade = s.value(QStringLiteral("grade")).toInt();
            const ReviewEvent e = book.answer(QStringLiteral("word"), 1, time, static_cast<Grade>(grade));
            const CardState &c = *book.find(QStringLiteral("word"));
            const QJsonValue r = s.value(QStringLiteral("r"));
            if (r.isNull()) {
                EXPECT_FALSE(e.retrievability);
            } else {
                ASSERT_TRUE(e.retrievability);
                EXPECT_EQ(*e.elapsedDays, s.value(QStringLiteral("elapsed")).toInt());
                EXPECT_NEAR(*e.retrievability, r.toDouble(), 1e-6);
            }
            const double expectedS = s.value(QStringLiteral("s")).toDouble();
            EXPECT_NEAR(c.memory->stability, expectedS, 1e-5 * expectedS);
            EXPECT_NEAR(c.memory->difficulty, s.value(QStringLiteral("d")).toDouble(), 1e-5);
            // ts-fsrs lets the order push Good and Easy past the maximum
            // interval; here the maximum stays a maximum.
            const int interval = s.value(QStringLiteral("interval")).toInt();
            EXPECT_EQ(c.interval, std::min(interval, options.maximumInterval));
            ++answers;
        }
    }
    EXPECT_GT(answers, 2000);
}

} // namespace
