#pragma once

#include <QString>

namespace tarvel {

class IniFile;

namespace study {

// Order of the player: the value stored as [Plan] Order. Any other stored
// value means no order button is checked.
enum class Order { None = 0, Default = 1, Reverse = 2, Random = 3 };

Order orderFromValue(int value);

// The values of a study plan, as stored in [Plan] of the plan file. The three
// hide* flags say what is shown: true shows the item.
struct StudyPlan {
    QString defaultBook = QStringLiteral("GRE.KM");
    int order = 1;
    QString wordLevel = QStringLiteral("0");
    bool allScope = false;
    int from01 = 1;
    int end01 = 10;
    int speed = 5000;
    bool tts = false;
    bool ttsType = false;
    QString ttsTimes = QStringLiteral("1");
    bool hideEng = true;
    bool hideYinBiao = true;
    bool hideShiyi = true;
    bool autoReplay = false;
    int displayTimes = 1;
    bool shiYiHuanChu = false;
};

// Reads [Plan]; every missing or malformed key gives its default.
StudyPlan readStudyPlan(const IniFile &plan);
// Writes every [Plan] key but DefaultBook (which names the book by its
// catalogue entry and is written with the book's display name).
void writeStudyPlan(IniFile &plan, const StudyPlan &values);

// Bounds and steps of the plan page's sliders, from Setup.ini [Min_Max].
struct PlanRanges {
    int end01Min = 1;
    int end01Step = 5;
    int end01Max = 50;
    int startMin = 1;
    int startStep = 5;
    int startMax = 1;
    int speedMin = 500;
    int speedStep = 500;
    int speedMax = 1800000;
};

PlanRanges readPlanRanges(const IniFile &setup);

} // namespace study
} // namespace tarvel
