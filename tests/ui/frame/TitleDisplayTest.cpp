/*
 * Tests TitleDisplay, which writes the current word into the caption of the window in front and
 * gives each caption back when its window leaves. FakeCaptions stands for the window system: it
 * holds each window's caption, which window is active, whether captions can be written, and how
 * many writes were made. Each step() looks at the front window, restores the window it marked
 * before if that caption is still its own, and marks the new one. Windows the display treats as
 * its own are never marked. Start and stop drive those steps from a timer.
 */
#include "ui/frame/TitleDisplay.h"
#include "ui/support/FakeCaptions.h"

#include <gtest/gtest.h>

using namespace tarvel;
using Caption = CaptionWriter::Caption;

namespace {

// Own is the only window the ownWindows predicate set below accepts.
constexpr CaptionWriter::WindowId A = 0x1200001, B = 0x1400001, Own = 0x1600001;

struct Title {
    // Shared because the TitleDisplay is constructed with the same writer the test inspects.
    std::shared_ptr<test::FakeCaptions> x = std::make_shared<test::FakeCaptions>();
    QString word = QStringLiteral("abate");
    std::unique_ptr<TitleDisplay> title;

    Title()
    {
        x->windows = {{A, {QStringLiteral("xterm"), false}}, {B, {QStringLiteral(u"编辑器"), true}},
                      {Own, {QStringLiteral("Tarvel"), true}}};
        title = std::make_unique<TitleDisplay>(x);
        // The source reads word on every step, so changing t.word before a step changes what the
        // next marking writes.
        title->setTextSource([this] { return TitleDisplay::titleText(word, QStringLiteral(u" 减轻 ")); });
        title->setOwnWindows([](CaptionWriter::WindowId w) { return w == Own; });
    }

    // Makes w the active window and runs one step, as a timer tick would.
    void front(CaptionWriter::WindowId w)
    {
        x->active = w;
        title->step();
    }
    static QString marked(const QString &word, const QString &caption)
    {
        // Builds the caption expected after marking: the given word, the fixed translation the
        // text source uses, a separator, and the window's own caption in quotes.
        return word + QStringLiteral(u"  减轻   ---  “") + caption + QStringLiteral(u"”");
    }
};

} // namespace

TEST(TitleDisplay, EachWindowIsMarkedWhenItComesToTheFrontAndGivenBackWhenItLeaves)
{
    Title t;
    t.front(A);
    EXPECT_EQ(t.x->text(A), Title::marked("abate", "xterm"));
    t.word = "abbey";
    t.front(B);
    // On leaving the front, A gets back its exact original caption, including the Caption's second
    // member.
    EXPECT_EQ(t.x->windows[A], (Caption{"xterm", false}));
    EXPECT_EQ(t.x->text(B), Title::marked("abbey", QStringLiteral(u"编辑器")));
    t.word = "abhor";
    t.front(A);
    EXPECT_EQ(t.x->text(A), Title::marked("abhor", "xterm"));
    EXPECT_EQ(t.x->windows[B], (Caption{QStringLiteral(u"编辑器"), true}));
}

TEST(TitleDisplay, AWindowThatStaysInFrontKeepsItsFirstWord)
{
    Title t;
    t.front(A);
    for (const char *w : {"abbey", "abhor", "abide"}) {
        t.word = w;
        t.title->step();
    }
    EXPECT_EQ(t.x->text(A), Title::marked("abate", "xterm"));
    // Steps while A stays in front write nothing more, so A keeps the word it was marked with.
    EXPECT_EQ(t.x->writes, 1);
}

TEST(TitleDisplay, OwnWindowsAndNoWindowInFrontGiveBackAndMarkNothing)
{
    // Both one of the program's own windows and the id 0 of no window in front leave A restored
    // and mark nothing.
    for (CaptionWriter::WindowId none : {Own, CaptionWriter::WindowId(0)}) {
        Title t;
        t.front(A);
        t.front(none);
        EXPECT_EQ(t.x->windows[A], (Caption{"xterm", false}));
        EXPECT_EQ(t.x->text(Own), "Tarvel");
        // Back in front: marked again with the word of now.
        t.word = "abbey";
        t.front(A);
        EXPECT_EQ(t.x->text(A), Title::marked("abbey", "xterm"));
    }
}

TEST(TitleDisplay, ACaptionChangedSinceOrAWindowGoneIsLeftAlone)
{
    Title t;
    t.front(A);
    // A's caption changes by itself while it is marked; restoring it would overwrite that change.
    t.x->windows[A].text = "vim: notes.txt";
    t.front(B);
    EXPECT_EQ(t.x->text(A), "vim: notes.txt");
    // B closes while marked; the next window is marked as usual.
    t.x->windows.erase(B);
    t.front(A);
    EXPECT_EQ(t.x->text(A), Title::marked("abate", "vim: notes.txt"));
    // A window that vanished while in front, and one without a caption.
    t.x->windows[B] = {QString(), false};
    t.front(B);
    EXPECT_EQ(t.x->text(B), QString());
    // An id the fake does not know: B gets no mark to restore, and A keeps the caption restored to
    // it earlier.
    t.front(0x99);
    EXPECT_EQ(t.x->text(A), "vim: notes.txt");
}

TEST(TitleDisplay, NoWordShownMarksNothing)
{
    Title t;
    t.front(A);
    // A blank word with no translation counts as no word shown.
    t.title->setTextSource([] { return TitleDisplay::titleText(QStringLiteral("  "), QString()); });
    t.front(B);
    EXPECT_EQ(t.x->windows[A], (Caption{"xterm", false}));
    EXPECT_EQ(t.x->text(B), QStringLiteral(u"编辑器"));
}

TEST(TitleDisplay, StoppingAndEndingGiveTheLastCaptionBack)
{
    Title t;
    // A 200 ms interval is above the floor, so the display reports itself running.
    t.title->start(200);
    EXPECT_TRUE(t.title->running());
    t.front(B);
    t.title->stop();
    EXPECT_FALSE(t.title->running());
    EXPECT_EQ(t.x->windows[B], (Caption{QStringLiteral(u"编辑器"), true}));

    t.front(A);
    // Destroying the display gives back the caption of the window it last marked.
    t.title.reset();
    EXPECT_EQ(t.x->windows[A], (Caption{"xterm", false}));
}

TEST(TitleDisplay, StepsNeverComeFasterThanTheFloor)
{
    Title t;
    // Requests of 1 and 0 are raised to kMinInterval, while 800 is kept as asked.
    for (auto [asked, got] : {std::pair{1, TitleDisplay::kMinInterval}, {0, TitleDisplay::kMinInterval}, {800, 800}}) {
        t.title->start(asked);
        EXPECT_EQ(t.title->interval(), got) << asked;
    }
}

TEST(TitleDisplay, NothingIsWrittenWhereCaptionsCannotBe)
{
    Title t;
    // With captions unavailable, a step writes nothing.
    t.x->isAvailable = false;
    t.front(A);
    EXPECT_EQ(t.x->writes, 0);
    // Without a writer the display reports itself unavailable, and step and stop can still be
    // called.
    TitleDisplay none(nullptr);
    EXPECT_FALSE(none.available());
    none.step();
    none.stop();
}

// A word with U+202E turned the caption of the window in front around
// ("txt.exe" shown as "exe.txt"): direction controls never reach it.
TEST(TitleDisplay, DirectionControlsOfTheWordNeverReachOtherCaptions)
{
    Title t;
    // The embedding, override, isolate and mark characters that change text direction; each one is
    // removed from the word, so the marking reads "abate".
    for (const char16_t control : {u'\u202E', u'\u202D', u'\u202A', u'\u202B', u'\u202C', u'\u2066', u'\u2067',
                                   u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C'}) {
        t.word = QStringLiteral("ab") + QChar(control) + QStringLiteral("ate");
        t.front(B);
        t.front(A);
        EXPECT_EQ(t.x->windows[A].text, Title::marked(QStringLiteral("abate"), QStringLiteral("xterm")))
            << int(control);
    }
}
