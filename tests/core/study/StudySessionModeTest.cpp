/*
 * Tests how the session moves between the standard window, the strip and the window-title display,
 * and how the full-screen flag follows. The title display is laid over a window form that it
 * remembers: mode() reports what is shown and windowForm() the form behind it, and each change
 * sends one modeChanged with the new and the previous mode. Each case replays a list of calls on a
 * fresh session and compares the end state and the signals.
 */
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tarvel::study;
using tarvel::WordTable;

namespace {

using M = DisplayMode;

struct ModeCase {
    const char *name;
    std::vector<std::function<void(StudySession &)>> intents;
    DisplayMode mode;
    DisplayMode form;
    // The (now, before) pairs of every modeChanged, in order.
    std::vector<std::pair<M, M>> changes;
};

// Each helper wraps one session call, so a case can list its calls as data.
auto enter(M m) { return [m](StudySession &s) { s.enterMode(m); }; }
auto toggle() { return [](StudySession &s) { s.toggleMini(); }; }
auto endTitle() { return [](StudySession &s) { s.endTitle(); }; }

class ModeTransitions : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeTransitions, EndInTheRightFormWithOneSignalPerChange)
{
    const ModeCase &c = GetParam();
    WordTable table;
    StudySession s(table);
    std::vector<std::pair<M, M>> seen;
    QObject::connect(&s, &StudySession::modeChanged, [&](M now, M before) { seen.emplace_back(now, before); });
    for (const auto &intent : c.intents)
        intent(s);
    EXPECT_EQ(s.mode(), c.mode);
    EXPECT_EQ(s.windowForm(), c.form);
    EXPECT_EQ(seen, c.changes);
}

// Entering the mode already in use sends nothing, except the title, which starts over with
// (WindowTitle, WindowTitle); from the title, toggleMini gives the other form, enterMode(Standard)
// gives Standard over either form, and endTitle returns to the remembered form.
const ModeCase kModeCases[] = {
    {"StartsStandard", {}, M::Standard, M::Standard, {}},
    {"F2GoesIntoTheStrip", {toggle()}, M::Mini, M::Mini, {{M::Mini, M::Standard}}},
    {"F2TwiceComesBack", {toggle(), toggle()}, M::Standard, M::Standard,
     {{M::Mini, M::Standard}, {M::Standard, M::Mini}}},
    {"AStartInTheStripIsOneChange", {enter(M::Mini)}, M::Mini, M::Mini, {{M::Mini, M::Standard}}},
    {"EnteringTheModeInUseChangesNothing", {enter(M::Standard), toggle(), enter(M::Mini)}, M::Mini, M::Mini,
     {{M::Mini, M::Standard}}},
    {"TitleKeepsTheStandardFormBehindIt", {enter(M::WindowTitle)}, M::WindowTitle, M::Standard,
     {{M::WindowTitle, M::Standard}}},
    {"TitleFromTheStripKeepsTheStrip", {toggle(), enter(M::WindowTitle)}, M::WindowTitle, M::Mini,
     {{M::Mini, M::Standard}, {M::WindowTitle, M::Mini}}},
    // The editor asks for the standard window: from the title display it
    // comes back standard, never as the strip.
    {"StandardFromTitleIsTheStandardWindow", {enter(M::WindowTitle), enter(M::Standard)}, M::Standard,
     M::Standard, {{M::WindowTitle, M::Standard}, {M::Standard, M::WindowTitle}}},
    {"StandardFromTitleOverTheStrip", {toggle(), enter(M::WindowTitle), enter(M::Standard)}, M::Standard,
     M::Standard, {{M::Mini, M::Standard}, {M::WindowTitle, M::Mini}, {M::Standard, M::WindowTitle}}},
    // The strip's switch from the title display gives the other form.
    {"ToggleFromTitleOverStandardGivesTheStrip", {enter(M::WindowTitle), toggle()}, M::Mini, M::Mini,
     {{M::WindowTitle, M::Standard}, {M::Mini, M::WindowTitle}}},
    {"ToggleFromTitleOverTheStripGivesStandard", {toggle(), enter(M::WindowTitle), toggle()}, M::Standard,
     M::Standard, {{M::Mini, M::Standard}, {M::WindowTitle, M::Mini}, {M::Standard, M::WindowTitle}}},
    {"TitleAgainStartsOverKeepingTheForm", {toggle(), enter(M::WindowTitle), enter(M::WindowTitle)},
     M::WindowTitle, M::Mini,
     {{M::Mini, M::Standard}, {M::WindowTitle, M::Mini}, {M::WindowTitle, M::WindowTitle}}},
    {"EndingTheTitleRestoresTheForm", {toggle(), enter(M::WindowTitle), endTitle()}, M::Mini, M::Mini,
     {{M::Mini, M::Standard}, {M::WindowTitle, M::Mini}, {M::Mini, M::WindowTitle}}},
    {"EndingNoTitleDoesNothing", {toggle(), endTitle()}, M::Mini, M::Mini, {{M::Mini, M::Standard}}},
};

INSTANTIATE_TEST_SUITE_P(StudySession, ModeTransitions, testing::ValuesIn(kModeCases),
                         [](const testing::TestParamInfo<ModeCase> &param) { return std::string(param.param.name); });

TEST(StudySessionMode, FullScreenIsAFlagOfTheStandardWindowOnly)
{
    WordTable table;
    StudySession s(table);
    int changes = 0;
    QObject::connect(&s, &StudySession::fullScreenChanged, [&](bool) { ++changes; });
    // Full screen belongs to the standard form only: switching to the strip clears it, sending
    // fullScreenChanged before modeChanged, and a request for it in the strip is ignored.
    s.toggleFullScreen();
    EXPECT_TRUE(s.fullScreen());
    // The strip ends full screen, said before the mode changes.
    std::vector<QString> order;
    QObject::connect(&s, &StudySession::fullScreenChanged, [&](bool) { order.push_back("full"); });
    QObject::connect(&s, &StudySession::modeChanged, [&](M, M) { order.push_back("mode"); });
    s.toggleMini();
    EXPECT_FALSE(s.fullScreen());
    EXPECT_EQ(order, (std::vector<QString>{"full", "mode"}));
    // No full screen in the strip.
    s.setFullScreen(true);
    EXPECT_FALSE(s.fullScreen());
    // The first counter saw only the switch on and the switch off; the refused request sent
    // nothing.
    EXPECT_EQ(changes, 2);
}

} // namespace
