/*
 * Converts spaced-repetition review events to the study log's generic events and back. decode
 * checks every field and drops the whole event on any bad one, and reviewEvents keeps only the
 * events decode accepts. Empty fields carry missing optional numbers, so a missing value reads
 * back as missing rather than as zero.
 */
#include "core/study/ReviewLog.h"

#include <QLocale>

#include <cmath>

namespace tarvel::study::reviewlog {
namespace {

QString number(const std::optional<double> &v)
{
    // Writes the shortest text that reads back as the same double; an empty optional gives an
    // empty field.
    return v ? QString::number(*v, 'g', QLocale::FloatingPointShortest) : QString();
}

QString number(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QString();
}

// An empty field means no value and still counts as read; text that is not a number, or that is
// infinite or NaN, fails the event.
bool readDouble(const QString &field, std::optional<double> &v)
{
    if (field.isEmpty()) {
        v.reset();
        return true;
    }
    bool ok = false;
    const double d = field.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    v = d;
    return true;
}

bool readInt(const QString &field, std::optional<int> &v)
{
    if (field.isEmpty()) {
        v.reset();
        return true;
    }
    bool ok = false;
    const int i = field.toInt(&ok);
    if (!ok)
        return false;
    v = i;
    return true;
}

} // namespace

StudyEvent encode(const srs::ReviewEvent &e)
{
    StudyEvent s;
    s.kind = StudyEvent::Kind::Other;
    s.time = e.time;
    s.otherKind = QString::fromLatin1(e.isAnswer() ? kAnswer : kExposure);
    s.otherFields << QString::number(e.row) << e.word;
    if (e.isAnswer())
        s.otherFields << QString::number(e.grade);
    s.otherFields << number(e.elapsedDays) << number(e.stability) << number(e.difficulty)
                  << number(e.retrievability);
    return s;
}

std::optional<srs::ReviewEvent> decode(const StudyEvent &s)
{
    if (s.kind != StudyEvent::Kind::Other)
        return std::nullopt;
    srs::ReviewEvent e;
    if (s.otherKind == QLatin1String(kAnswer))
        e.kind = srs::ReviewEvent::Kind::Answer;
    else if (s.otherKind == QLatin1String(kExposure))
        e.kind = srs::ReviewEvent::Kind::Exposure;
    else
        return std::nullopt;
    const QStringList &f = s.otherFields;
    // An answer has one more leading field, the grade. With base 3 the four numbers sit at
    // f[3]..f[6], so an answer needs at least 7 fields and an exposure 6; fields past these are
    // never read.
    const int base = e.isAnswer() ? 3 : 2;
    if (f.size() < base + 4)
        return std::nullopt;
    bool ok = false;
    e.time = s.time;
    e.row = f[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Trimmed, so a word made only of spaces counts as blank and is rejected.
    e.word = f[1].trimmed();
    if (e.word.isEmpty())
        return std::nullopt;
    if (e.isAnswer()) {
        e.grade = f[2].toInt(&ok);
        if (!ok || e.grade < 1 || e.grade > 4)
            return std::nullopt;
    }
    if (!readInt(f[base], e.elapsedDays) || !readDouble(f[base + 1], e.stability) ||
        !readDouble(f[base + 2], e.difficulty) || !readDouble(f[base + 3], e.retrievability))
        return std::nullopt;
    return e;
}

std::vector<srs::ReviewEvent> reviewEvents(const std::vector<StudyEvent> &events)
{
    std::vector<srs::ReviewEvent> out;
    for (const StudyEvent &s : events) {
        if (auto e = decode(s))
            out.push_back(std::move(*e));
    }
    return out;
}

} // namespace tarvel::study::reviewlog
