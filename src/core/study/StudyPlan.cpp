#include "core/study/StudyPlan.h"

#include "core/app/IniFile.h"

namespace tarvel::study {

namespace {
const QString kPlan = QStringLiteral("Plan");
} // namespace

Order orderFromValue(int value)
{
    switch (value) {
    case 1:
        return Order::Default;
    case 2:
        return Order::Reverse;
    case 3:
        return Order::Random;
    default:
        return Order::None;
    }
}

StudyPlan readStudyPlan(const IniFile &plan)
{
    const StudyPlan d;
    StudyPlan p;
    p.defaultBook = plan.readString(kPlan, QStringLiteral("DefaultBook"), d.defaultBook);
    p.order = plan.readInteger(kPlan, QStringLiteral("Order"), d.order);
    p.wordLevel = plan.readString(kPlan, QStringLiteral("WordLevel"), d.wordLevel);
    p.allScope = plan.readBool(kPlan, QStringLiteral("AllScope"), d.allScope);
    p.from01 = plan.readInteger(kPlan, QStringLiteral("From01"), d.from01);
    p.end01 = plan.readInteger(kPlan, QStringLiteral("End01"), d.end01);
    p.speed = plan.readInteger(kPlan, QStringLiteral("Speed"), d.speed);
    p.tts = plan.readBool(kPlan, QStringLiteral("TTS"), d.tts);
    p.ttsType = plan.readBool(kPlan, QStringLiteral("TTSType"), d.ttsType);
    p.ttsTimes = plan.readString(kPlan, QStringLiteral("TTSTimes"), d.ttsTimes);
    p.hideEng = plan.readBool(kPlan, QStringLiteral("HideEng"), d.hideEng);
    p.hideYinBiao = plan.readBool(kPlan, QStringLiteral("HideYinBiao"), d.hideYinBiao);
    p.hideShiyi = plan.readBool(kPlan, QStringLiteral("HideShiyi"), d.hideShiyi);
    p.autoReplay = plan.readBool(kPlan, QStringLiteral("AutoReplay"), d.autoReplay);
    p.displayTimes = plan.readInteger(kPlan, QStringLiteral("DisplayTimes"), d.displayTimes);
    p.shiYiHuanChu = plan.readBool(kPlan, QStringLiteral("blnShiYiHuanChu"), d.shiYiHuanChu);
    return p;
}

void writeStudyPlan(IniFile &plan, const StudyPlan &v)
{
    // One replacement of the file for the whole plan.
    IniFile::Batch batch(plan);
    plan.writeInteger(kPlan, QStringLiteral("Order"), v.order);
    plan.writeString(kPlan, QStringLiteral("WordLevel"), v.wordLevel);
    plan.writeBool(kPlan, QStringLiteral("AllScope"), v.allScope);
    plan.writeInteger(kPlan, QStringLiteral("From01"), v.from01);
    plan.writeInteger(kPlan, QStringLiteral("End01"), v.end01);
    plan.writeInteger(kPlan, QStringLiteral("Speed"), v.speed);
    plan.writeBool(kPlan, QStringLiteral("TTS"), v.tts);
    plan.writeString(kPlan, QStringLiteral("TTSTimes"), v.ttsTimes);
    plan.writeBool(kPlan, QStringLiteral("HideEng"), v.hideEng);
    plan.writeBool(kPlan, QStringLiteral("HideYinBiao"), v.hideYinBiao);
    plan.writeBool(kPlan, QStringLiteral("HideShiyi"), v.hideShiyi);
    plan.writeBool(kPlan, QStringLiteral("AutoReplay"), v.autoReplay);
    plan.writeInteger(kPlan, QStringLiteral("DisplayTimes"), v.displayTimes);
    plan.writeBool(kPlan, QStringLiteral("blnShiYiHuanChu"), v.shiYiHuanChu);
    plan.writeBool(kPlan, QStringLiteral("TTSType"), v.ttsType);
    batch.commit();
}

PlanRanges readPlanRanges(const IniFile &setup)
{
    const PlanRanges d;
    PlanRanges r;
    const QString s = QStringLiteral("Min_Max");
    r.end01Min = setup.readInteger(s, QStringLiteral("End01_Min"), d.end01Min);
    r.end01Step = setup.readInteger(s, QStringLiteral("End01_Step"), d.end01Step);
    r.end01Max = setup.readInteger(s, QStringLiteral("End01_Max"), d.end01Max);
    r.startMin = setup.readInteger(s, QStringLiteral("start_Pos_Min"), d.startMin);
    r.startStep = setup.readInteger(s, QStringLiteral("Start_Pos_step"), d.startStep);
    r.startMax = setup.readInteger(s, QStringLiteral("start_Pos_max"), d.startMax);
    r.speedMin = setup.readInteger(QStringLiteral("Min_max"), QStringLiteral("Speed_min"), d.speedMin);
    r.speedStep = setup.readInteger(s, QStringLiteral("Speed_Step"), d.speedStep);
    r.speedMax = setup.readInteger(QStringLiteral("Min_max"), QStringLiteral("Speed_max"), d.speedMax);
    return r;
}

} // namespace tarvel::study
