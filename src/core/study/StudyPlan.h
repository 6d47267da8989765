#pragma once

#include "core/study/ReviewKeys.h"
#include "core/study/StudyKeys.h"

#include <QString>

namespace tarvel {

class IniFile;

namespace study {

// Order of the player: the value stored as [Plan] Order. Any other stored
// value means no order button is checked.
enum class Order { None = 0, Default = 1, Reverse = 2, Random = 3, DueFirst = 4 };

Order orderFromValue(int value);

// The values of a study plan, as stored in [Plan] of the plan file. The three
// hide* flags say what is shown: true shows the item.
struct StudyPlan {
    QString defaultBook = keys::kDefaultBook.defaultValue();
    int order = keys::kOrder.def;
    QString wordLevel = keys::kWordLevel.defaultValue();
    bool allScope = keys::kAllScope.def;
    int from01 = keys::kFrom01.def;
    int end01 = keys::kEnd01.def;
    int speed = keys::kSpeed.def;
    bool tts = keys::kTts.def;
    bool ttsType = keys::kTtsType.def;
    QString ttsTimes = keys::kTtsTimes.defaultValue();
    bool hideEng = keys::kHideEng.def;
    bool hideYinBiao = keys::kHideYinBiao.def;
    bool hideShiyi = keys::kHideShiyi.def;
    bool autoReplay = keys::kAutoReplay.def;
    int displayTimes = keys::kDisplayTimes.def;
    bool shiYiHuanChu = keys::kShiYiHuanChu.def;
    // Spaced repetition: new words a day in due-first order, answers asked
    // before the definition shows, and the recall probability (percent) at
    // which a word comes back.
    int newWords = keys::kNewWords.def;
    bool recallMode = keys::kRecallMode.def;
    int retention = keys::kRetention.def;
    bool operator==(const StudyPlan &) const = default;
};

// Reads [Plan]; every missing or malformed key gives its default.
StudyPlan readStudyPlan(const IniFile &plan);
// Writes every [Plan] key but DefaultBook (which names the book by its
// catalogue entry and is written with the book's display name).
void writeStudyPlan(IniFile &plan, const StudyPlan &values);

// Bounds and steps of the plan page's sliders, from Setup.ini [Min_Max].
struct PlanRanges {
    int end01Min = keys::kEnd01Min.def;
    int end01Step = keys::kEnd01Step.def;
    int end01Max = keys::kEnd01Max.def;
    int startMin = keys::kStartMin.def;
    int startStep = keys::kStartStep.def;
    int startMax = keys::kStartMax.def;
    int speedMin = keys::kSpeedMin.def;
    int speedStep = keys::kSpeedStep.def;
    int speedMax = keys::kSpeedMax.def;
};

PlanRanges readPlanRanges(const IniFile &setup);

} // namespace study
} // namespace tarvel
