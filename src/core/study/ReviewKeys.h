#pragma once

#include "core/base/IniKey.h"

// Keys of spaced repetition: the plan's choices (the plan file's [Plan]) and
// the learner's own memory-model weights (the plan file's [Review]).
namespace tarvel::keys {

// New words taken a day in due-first order.
inline constexpr IniKey<int> kNewWords{u"Plan", u"NewWords", 20};
// The learner answers each word before its definition shows.
inline constexpr IniKey<bool> kRecallMode{u"Plan", u"RecallMode", false};
// Desired retention in percent, kept within the bounds below.
inline constexpr IniKey<int> kRetention{u"Plan", u"Retention", 90};
inline constexpr int kRetentionMin = 70;
inline constexpr int kRetentionMax = 97;

// The memory model's weights fitted to the learner's answers: numbers
// separated by commas, their count telling the model version. Missing or
// unreadable: the model's defaults.
inline constexpr IniKey<QString> kReviewWeights{u"Review", u"Weights", u""};

} // namespace tarvel::keys
