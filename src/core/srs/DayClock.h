#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace tarvel::srs {

// Counts learning days. A day begins at the rollover hour of local time (4 AM
// by default, as Anki's "next day starts at"), so that a late-night session
// belongs to the evening before. Days are numbered by the Julian day of their
// local date: differences are the day rollovers between two answers, which
// is what the memory model calls elapsed days.
class DayClock {
public:
    static constexpr int kDefaultRolloverHour = 4;

    // The learner's time zone; tests pass a fixed one.
    explicit DayClock(const QTimeZone &zone = QTimeZone::systemTimeZone(), int rolloverHour = kDefaultRolloverHour);

    const QTimeZone &zone() const { return m_zone; }
    int rolloverHour() const { return m_rollover; }

    // The learning day an instant falls in.
    int day(const QDateTime &time) const;
    // The date a learning day is named by.
    static QDate date(int day) { return QDate::fromJulianDay(day); }
    static int dayOf(const QDate &date) { return static_cast<int>(date.toJulianDay()); }
    // The instant a learning day begins.
    QDateTime start(int day) const;

private:
    QTimeZone m_zone;
    int m_rollover;
    // A zone without daylight saving has one offset: days are then counted
    // without asking the zone for each instant (within 2000–2100).
    bool m_fixed = false;
    qint64 m_offsetSeconds = 0;
};

} // namespace tarvel::srs
