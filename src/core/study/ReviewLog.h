#pragma once

#include "core/srs/ReviewEvent.h"
#include "core/study/StudyLog.h"

#include <optional>
#include <vector>

namespace tarvel::study::reviewlog {

// The study log's kinds for review events. Their fields, after the log's
// time, in this order:
//
//     answer:    row, word, grade (1–4), elapsed days, stability, difficulty, retrievability
//     exposure:  row, word, elapsed days, stability, difficulty, retrievability
//
// The last four are empty for a new word; numbers are written in their
// shortest exact form. Fields a later version appends are ignored.

inline constexpr char kAnswer[] = "answer";
inline constexpr char kExposure[] = "exposure";

StudyEvent encode(const srs::ReviewEvent &event);
// The review event of a log event; empty for other kinds and for damaged
// fields (a grade outside 1–4, a word that is blank).
std::optional<srs::ReviewEvent> decode(const StudyEvent &event);
// The review events of a log, in its order.
std::vector<srs::ReviewEvent> reviewEvents(const std::vector<StudyEvent> &events);

} // namespace tarvel::study::reviewlog
