#include "core/srs/DayClock.h"

#include <gtest/gtest.h>

using namespace tarvel::srs;

namespace {

QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

TEST(DayClock, DayBeginsAtTheRolloverHourOfLocalTime)
{
    // Beijing time, UTC+8: 4 AM local is 20:00 UTC the evening before.
    const DayClock clock(QTimeZone(8 * 3600), 4);
    const int dec13 = DayClock::dayOf(QDate(2026, 12, 13));
    EXPECT_EQ(clock.day(utc(12, 12, 19, 59)), dec13 - 1); // 03:59 on the 13th: still the 12th
    EXPECT_EQ(clock.day(utc(12, 12, 20, 0)), dec13);      // 04:00
    EXPECT_EQ(clock.day(utc(12, 13, 15, 59)), dec13);     // 23:59
    EXPECT_EQ(clock.day(utc(12, 13, 19, 59)), dec13);     // 03:59 the next night
    EXPECT_EQ(clock.start(dec13), utc(12, 12, 20, 0));
    EXPECT_EQ(DayClock::date(dec13), QDate(2026, 12, 13));
}

TEST(DayClock, RolloverHourZeroIsMidnight)
{
    const DayClock clock(QTimeZone::utc(), 0);
    EXPECT_EQ(clock.day(utc(3, 1, 0, 0)), DayClock::dayOf(QDate(2026, 3, 1)));
    EXPECT_EQ(clock.day(utc(2, 28, 23, 59)), DayClock::dayOf(QDate(2026, 2, 28)));
    // Before 1970 too (the fast path divides with floor).
    EXPECT_EQ(clock.day(QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::UTC)),
              DayClock::dayOf(QDate(1969, 12, 31)));
}

TEST(DayClock, DaylightSavingZonesCountByLocalWallClock)
{
    const QTimeZone berlin("Europe/Berlin");
    if (!berlin.isValid())
        GTEST_SKIP() << "no time zone data";
    const DayClock clock(berlin, 4);
    // 2026-03-29: clocks go from 2:00 to 3:00; 4 AM CEST is 02:00 UTC.
    const int mar29 = DayClock::dayOf(QDate(2026, 3, 29));
    EXPECT_EQ(clock.day(utc(3, 29, 1, 59)), mar29 - 1);
    EXPECT_EQ(clock.day(utc(3, 29, 2, 0)), mar29);
    // In winter 4 AM CET is 03:00 UTC.
    EXPECT_EQ(clock.day(utc(1, 10, 2, 59)), DayClock::dayOf(QDate(2026, 1, 9)));
    EXPECT_EQ(clock.day(utc(1, 10, 3, 0)), DayClock::dayOf(QDate(2026, 1, 10)));
    EXPECT_EQ(clock.start(mar29), utc(3, 29, 2, 0));
}

TEST(DayClock, ZoneWithOldSummerTimeCountsLikeItsFixedOffset)
{
    // China kept summer time until 1991: since then 4 AM is 20:00 UTC.
    const QTimeZone shanghai("Asia/Shanghai");
    if (!shanghai.isValid())
        GTEST_SKIP() << "no time zone data";
    const DayClock zone(shanghai, 4);
    const DayClock fixed(QTimeZone(8 * 3600), 4);
    for (int h = 0; h < 48; h += 5) {
        const QDateTime t = utc(7, 1, 0).addSecs(h * 3600 + 59 * 60);
        EXPECT_EQ(zone.day(t), fixed.day(t)) << h;
    }
    // Before that the zone's own rules count: 1990-07-01 19:30 UTC was 4:30
    // the next morning in summer time (UTC+9), 3:30 by the later offset.
    EXPECT_EQ(zone.day(QDateTime(QDate(1990, 7, 1), QTime(19, 30), Qt::UTC)),
              DayClock::dayOf(QDate(1990, 7, 2)));
}

} // namespace
