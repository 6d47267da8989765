#include "core/srs/DayClock.h"

#include <algorithm>

namespace tarvel::srs {
namespace {

// Julian day of 1970-01-01.
constexpr qint64 kEpochJulianDay = 2440588;

// The years days are counted without the zone's rules when it has no
// transitions in them: 2000 to 2100.
constexpr qint64 kFixedSince = 946684800;
constexpr qint64 kFixedUntil = 4102444800;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

DayClock::DayClock(const QTimeZone &zone, int rolloverHour)
    : m_zone(zone.isValid() ? zone : QTimeZone::utc()), m_rollover(std::clamp(rolloverHour, 0, 23))
{
    // Zones that changed their rules long ago (China's summer time ended in
    // 1991) count as fixed from kFixedSince on.
    const QDateTime since = QDateTime::fromSecsSinceEpoch(kFixedSince, QTimeZone::utc());
    const QDateTime until = QDateTime::fromSecsSinceEpoch(kFixedUntil, QTimeZone::utc());
    m_fixed = !m_zone.hasTransitions() || m_zone.transitions(since, until).isEmpty();
    if (m_fixed)
        m_offsetSeconds = m_zone.offsetFromUtc(since);
}

int DayClock::day(const QDateTime &time) const
{
    const qint64 secs = floorDiv(time.toMSecsSinceEpoch(), 1000);
    if (m_fixed && secs >= kFixedSince && secs < kFixedUntil) {
        const qint64 local = secs + m_offsetSeconds - m_rollover * 3600LL;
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
