/*
 * Tests LookupHistory, a browser-like list of visited words with a current position. visit adds a
 * word after the current one and drops every word ahead of it. back and forward move the position
 * and return the word they reach, or an empty string when they cannot move. A second test checks
 * that only kMaxWords words are kept and the oldest are dropped first.
 */
#include "core/lookup/LookupHistory.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(LookupHistory, BackAndForwardLikeABrowser)
{
    lookup::LookupHistory h;
    EXPECT_TRUE(h.back().isEmpty());
    EXPECT_TRUE(h.forward().isEmpty());
    // Each step: an action ("+word" visits, "<" back, ">" forward), the word
    // it gives and the current word after it.
    const struct {
        const char *action, *gives, *current;
        bool canBack, canForward;
    } steps[] = {
        {"+go", "", "go", false, false},   {"+went", "", "went", true, false}, {"+went", "", "went", true, false},
        {"+gone", "", "gone", true, false}, {"<", "went", "went", true, true},  {"<", "go", "go", false, true},
        {"<", "", "go", false, true},       {">", "went", "went", true, true},  {"+goes", "", "goes", true, false},
        {">", "", "goes", true, false},     {"<", "went", "went", true, true},  {"+", "", "went", true, true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.action);
        QString gives;
        if (s.action[0] == '+')
            h.visit(QString::fromUtf8(s.action + 1));
        else
            gives = s.action[0] == '<' ? h.back() : h.forward();
        EXPECT_EQ(gives, s.gives);
        EXPECT_EQ(h.current(), s.current);
        EXPECT_EQ(h.canGoBack(), s.canBack);
        EXPECT_EQ(h.canGoForward(), s.canForward);
    }
}

TEST(LookupHistory, TheOldestWordsGoPastTheLimit)
{
    lookup::LookupHistory h;
    // Visits "0" up to kMaxWords + 9.
    for (int i = 0; i < lookup::LookupHistory::kMaxWords + 10; ++i)
        h.visit(QString::number(i));
    QString last;
    while (h.canGoBack())
        last = h.back();
    // Walking back ends at "10", so the ten oldest words were dropped.
    EXPECT_EQ(last, "10");
}
