#include "core/srs/DayClock.h"

#include <algorithm>

namespace tarvel::srs {
namespace {

// Julian day of 1970-01-01.
constexpr qint64 kEpochJulianDay = 2440588;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

DayClock::DayClock(const QTimeZone &zone, int rolloverHour)
    : m_zone(zone.isValid() ? zone : QTimeZone::utc()), m_rollover(std::clamp(rolloverHour, 0, 23))
{
    if (!m_zone.hasDaylightTime()) {
        // hasDaylightTime() says whether the zone observes it now; a zone
        // that never did has no transitions at all.
        m_fixed = !m_zone.hasTransitions() || m_zone.transitions(QDateTime::fromSecsSinceEpoch(0),
                                                                 QDateTime::fromSecsSinceEpoch(4102444800))
                                                   .isEmpty();
        if (m_fixed)
            m_offsetSeconds = m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(0));
    }
}

int DayClock::day(const QDateTime &time) const
{
    if (m_fixed) {
        const qint64 local = floorDiv(time.toMSecsSinceEpoch(), 1000) + m_offsetSeconds - m_rollover * 3600LL;
        return static_cast<int>(floorDiv(local, 86400) + kEpochJulianDay);
    }
    const QDateTime local = time.toTimeZone(m_zone);
    QDate date = local.date();
    if (local.time().hour() < m_rollover)
        date = date.addDays(-1);
    return static_cast<int>(date.toJulianDay());
}

QDateTime DayClock::start(int day) const
{
    return QDateTime(date(day), QTime(m_rollover, 0), m_zone).toUTC();
}

} // namespace tarvel::srs
