/*
 * Converts between a plan file's [Plan] keys and a StudyPlan value, and reads the sliders' bounds
 * from a setup file into PlanRanges. Each field goes through its key object from StudyKeys, which
 * gives the default for a missing or malformed key. Reading adjusts only two values itself:
 * newWords and retention. Writing wraps every key in one IniFile batch, so the file is replaced
 * once, and it leaves DefaultBook as it is.
 */
#include "core/study/StudyPlan.h"

#include "core/base/IniFile.h"
#include "core/study/StudyKeys.h"

#include <algorithm>

namespace tarvel::study {

// Maps the stored Order number to an Order. Zero, negatives and anything above 4 all give None; a
// stored 7, for example, leaves no order button checked.
Order orderFromValue(int value)
{
    switch (value) {
    case 1:
        return Order::Default;
    case 2:
        return Order::Reverse;
    case 3:
        return Order::Random;
    case 4:
        return Order::DueFirst;
    default:
        return Order::None;
    }
}

StudyPlan readStudyPlan(const IniFile &plan)
{
    StudyPlan p;
    p.defaultBook = keys::kDefaultBook.read(plan);
    p.order = keys::kOrder.read(plan);
    p.wordLevel = keys::kWordLevel.read(plan);
    p.allScope = keys::kAllScope.read(plan);
    p.from01 = keys::kFrom01.read(plan);
    p.end01 = keys::kEnd01.read(plan);
    p.speed = keys::kSpeed.read(plan);
    p.tts = keys::kTts.read(plan);
    p.ttsType = keys::kTtsType.read(plan);
    p.ttsTimes = keys::kTtsTimes.read(plan);
    p.hideEng = keys::kHideEng.read(plan);
    p.hideYinBiao = keys::kHideYinBiao.read(plan);
    p.hideShiyi = keys::kHideShiyi.read(plan);
    p.autoReplay = keys::kAutoReplay.read(plan);
    p.displayTimes = keys::kDisplayTimes.read(plan);
    p.shiYiHuanChu = keys::kShiYiHuanChu.read(plan);
    // A negative count of new words a day is read as 0.
    p.newWords = std::max(0, keys::kNewWords.read(plan));
    p.recallMode = keys::kRecallMode.read(plan);
    // Retention is a percent kept within kRetentionMin..kRetentionMax. A hand-edited value outside
    // those bounds is pulled to the nearer one.
    p.retention = std::clamp(keys::kRetention.read(plan), keys::kRetentionMin, keys::kRetentionMax);
    return p;
}

void writeStudyPlan(IniFile &plan, const StudyPlan &v)
{
    // One replacement of the file for the whole plan.
    IniFile::Batch batch(plan);
    keys::kOrder.write(plan, v.order);
    keys::kWordLevel.write(plan, v.wordLevel);
    keys::kAllScope.write(plan, v.allScope);
    keys::kFrom01.write(plan, v.from01);
    keys::kEnd01.write(plan, v.end01);
    keys::kSpeed.write(plan, v.speed);
    keys::kTts.write(plan, v.tts);
    keys::kTtsTimes.write(plan, v.ttsTimes);
    keys::kHideEng.write(plan, v.hideEng);
    keys::kHideYinBiao.write(plan, v.hideYinBiao);
    keys::kHideShiyi.write(plan, v.hideShiyi);
    keys::kAutoReplay.write(plan, v.autoReplay);
    keys::kDisplayTimes.write(plan, v.displayTimes);
    keys::kShiYiHuanChu.write(plan, v.shiYiHuanChu);
    keys::kTtsType.write(plan, v.ttsType);
    keys::kNewWords.write(plan, v.newWords);
    keys::kRecallMode.write(plan, v.recallMode);
    keys::kRetention.write(plan, v.retention);
    // The single replacement of the file happens here, after every key has been set in the batch.
    batch.commit();
}

PlanRanges readPlanRanges(const IniFile &setup)
{
    PlanRanges r;
    r.end01Min = keys::kEnd01Min.read(setup);
    r.end01Step = keys::kEnd01Step.read(setup);
    r.end01Max = keys::kEnd01Max.read(setup);
    r.startMin = keys::kStartMin.read(setup);
    r.startStep = keys::kStartStep.read(setup);
    r.startMax = keys::kStartMax.read(setup);
    r.speedMin = keys::kSpeedMin.read(setup);
    r.speedStep = keys::kSpeedStep.read(setup);
    r.speedMax = keys::kSpeedMax.read(setup);
    return r;
}

} // namespace tarvel::study
