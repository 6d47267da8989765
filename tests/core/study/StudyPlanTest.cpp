/*
 * Checks the study plan's round trip through its INI file, the reading of range limits from the
 * setup file, and the text helpers that filter rows by level and pad or format what is displayed.
 * Each plan test uses its own temporary folder, so a file exists there only if the test or the
 * code under test writes it.
 */
#include "core/base/IniFile.h"
#include "core/study/DisplayText.h"
#include "core/study/StudyPlan.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;
using namespace tarvel::study;

// A missing file gives each field's default, and reading alone must not create the file, as the
// last check shows.
TEST(StudyPlan, EmptyPlanFileGivesTheDefaults)
{
    test::TempDir dir;
    IniFile ini(dir.file("plan.ini"));
    const StudyPlan p = readStudyPlan(ini);
    EXPECT_EQ(p.defaultBook, "GRE.KM");
    EXPECT_EQ(orderFromValue(p.order), Order::Default);
    EXPECT_EQ(p.wordLevel, "0");
    EXPECT_FALSE(p.allScope);
    EXPECT_EQ(p.from01, 1);
    EXPECT_EQ(p.end01, 10);
    EXPECT_EQ(p.speed, 5000);
    EXPECT_FALSE(p.tts);
    EXPECT_FALSE(p.ttsType);
    EXPECT_EQ(p.ttsTimes, "1");
    EXPECT_TRUE(p.hideEng && p.hideYinBiao && p.hideShiyi);
    EXPECT_FALSE(p.autoReplay);
    EXPECT_EQ(p.displayTimes, 1);
    EXPECT_FALSE(p.shiYiHuanChu);
    EXPECT_FALSE(dir.exists("plan.ini"));
}

// DefaultBook is not taken from the written plan: the read gives back the file's CET4.KM, and the
// unrelated MyDic section survives the save.
TEST(StudyPlan, WriteThenReadGivesTheSameValuesAndKeepsTheBook)
{
    test::TempDir dir;
    dir.write("plan.ini", "[Plan]\r\nDefaultBook=CET4.KM\r\n[MyDic]\r\nFileName=MyDic.KM\r\n");
    IniFile ini(dir.file("plan.ini"));
    StudyPlan v;
    v.order = 3;
    v.wordLevel = "7";
    v.allScope = true;
    // A start past the end and a negative display count come back unchanged, so neither writing
    // nor reading clamps them.
    v.from01 = 40;
    v.end01 = 25;
    v.speed = 1500;
    v.tts = true;
    v.ttsType = true;
    v.ttsTimes = "3";
    v.hideEng = false;
    v.hideYinBiao = true;
    v.hideShiyi = false;
    v.autoReplay = true;
    v.displayTimes = -2;
    v.shiYiHuanChu = true;
    writeStudyPlan(ini, v);
    // The whole plan in one replacement of the file.
    EXPECT_EQ(ini.saveCount(), 1);

    const StudyPlan r = readStudyPlan(IniFile(dir.file("plan.ini")));
    EXPECT_EQ(r.defaultBook, "CET4.KM");
    EXPECT_EQ(r.order, 3);
    EXPECT_EQ(r.wordLevel, "7");
    EXPECT_TRUE(r.allScope);
    EXPECT_EQ(r.from01, 40);
    EXPECT_EQ(r.end01, 25);
    EXPECT_EQ(r.speed, 1500);
    EXPECT_TRUE(r.tts);
    EXPECT_TRUE(r.ttsType);
    EXPECT_EQ(r.ttsTimes, "3");
    EXPECT_FALSE(r.hideEng);
    EXPECT_TRUE(r.hideYinBiao);
    EXPECT_FALSE(r.hideShiyi);
    EXPECT_TRUE(r.autoReplay);
    EXPECT_EQ(r.displayTimes, -2);
    EXPECT_TRUE(r.shiYiHuanChu);
    const QByteArray text = dir.read("plan.ini");
    EXPECT_TRUE(text.contains("TTS=1\r\n"));
    EXPECT_TRUE(text.contains("[MyDic]\r\nFileName=MyDic.KM"));
}

TEST(StudyPlan, RangesAreReadUnderBothSpellingsOfTheSection)
{
    test::TempDir dir;
    dir.write("Setup.ini", "[Min_Max]\r\nEnd01_Max=80\r\nstart_Pos_max=3\r\nSpeed_min=20\r\nSpeed_Step=10\r\n"
                           "Speed_max=60000\r\n");
    const PlanRanges r = readPlanRanges(IniFile(dir.file("Setup.ini")));
    // End01_Min is not in the file, so its default of 1 is expected.
    EXPECT_EQ(r.end01Min, 1);
    EXPECT_EQ(r.end01Max, 80);
    EXPECT_EQ(r.startMax, 3);
    EXPECT_EQ(r.speedMin, 20);
    EXPECT_EQ(r.speedStep, 10);
    EXPECT_EQ(r.speedMax, 60000);
}

TEST(DisplayText, LevelRules)
{
    struct Case {
        const char *cell;
        const char *filter;
        bool passes;
        int sliderLevel;
    };
    // A cell passes when its level lies from 0 up to the filter's, so "3" fails against "0" and
    // "9" passes against "12"; a negative cell fails, a blank or unreadable one passes, and an
    // unreadable filter counts as 0. rowLevel clamps into 0..9, so "12" gives 9, and a blank or
    // unreadable cell takes the filter's level, as "x" with "4" gives 4.
    const Case cases[] = {
        {"", "0", true, 0},     {"  ", "3", true, 3},   {"0", "0", true, 0},     {" 0 ", "0", true, 0},
        {"3", "0", false, 3},   {"12", "0", false, 9},  {"12", "12", true, 9},  {"9", "12", true, 9},
        {"-1", "0", false, 0},  {"x", "4", true, 4},    {"2", "two", false, 2}, {"0", "two", true, 0},
        {"", "", true, 0},      {"5", " 5", true, 5},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(levelQualifies(c.cell, c.filter), c.passes) << c.cell << " / " << c.filter;
        EXPECT_EQ(rowLevel(c.cell, c.filter), c.sliderLevel) << c.cell << " / " << c.filter;
    }
}

TEST(DisplayText, PaddedTextsAndStatus)
{
    EXPECT_EQ(displayWordText("abate"), "abate   ");
    EXPECT_EQ(miniWordText("abate"), "abate  ");
    EXPECT_EQ(phoneticText("[ə'beɪt]"), "[ə'beɪt]  ");
    EXPECT_EQ(displayDefinitionText("减少", false), "减少");
    EXPECT_EQ(displayDefinitionText("减少", true), "减少                ");
    EXPECT_EQ(miniDefinitionText("减少"), "减少    ");
    EXPECT_EQ(positionStatus(6, 25), "6/25");
    EXPECT_EQ(speedLevelStatus("速度", 3000, "毫秒", "级别", 0), "速度 3000 毫秒, 级别 0");
    // A label such as %2 is kept as it stands, and empty labels still leave their separating
    // blanks.
    EXPECT_EQ(speedLevelStatus("%2", 5, "", "", 1), "%2 5 ,  1");
}
