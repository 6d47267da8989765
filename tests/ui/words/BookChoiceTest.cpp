#include "core/study/BookSession.h"
#include "ui/app/FrameFixture.h"
#include "ui/support/Child.h"
#include "ui/base/TrackBar.h"

#include <QComboBox>
#include <QRadioButton>

using namespace tarvel;

namespace {

struct BookChoice {
    bool allScope;
    int endValue; // End01 after the choice: the whole book, or the group size last used in it
};

class BookChoiceTest : public test::FrameFixture, public ::testing::WithParamInterface<BookChoice> {};

} // namespace

// A book picked in the plan's chooser is loaded; the level list and the
// range sliders follow it (the rows end above its first blank one).
TEST_P(BookChoiceTest, PickedBookIsLoadedWithItsLevelsAndRows)
{
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET.KM=CET\r\n");
    dir.write("Data/CET.KM", "alpha\t\t\t5\r\nbeta\t\t\t2\r\ngamma\t\t\t5\r\n\t\t\t\r\ndelta\t\t\t9\r\n");
    dir.write("StudyPlan/_DefaultPlan.ini", QByteArray("[Plan]\r\nDefaultBook=GRE.KM\r\nEnd01=1\r\nAllScope=")
                                                + (GetParam().allScope ? "1" : "0") + "\r\n["
                                                + study::placeSection("CET.KM").toLatin1()
                                                + "]\r\nFrom01=1\r\nEnd01=2\r\n");
    auto win = start();
    auto *chooser = test::child<QComboBox>(*win, "choosedic");
    ASSERT_EQ(win.app().wordTable().text(1, 1), "abate");

    chooser->setCurrentIndex(chooser->findText("CET"));
    Q_EMIT chooser->textActivated("CET");

    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    EXPECT_EQ(win.app().wordTable().text(1, 1), "alpha");
    auto *levels = test::child<QComboBox>(*win, "WordLevel");
    QStringList items;
    for (int i = 0; i < levels->count(); ++i)
        items << levels->itemText(i);
    EXPECT_EQ(items, (QStringList{"2", "5"}));
    auto *end = test::child<TrackBar>(*win, "End01");
    EXPECT_EQ(end->maximum(), 3);
    EXPECT_EQ(test::child<TrackBar>(*win, "start_Pos")->maximum(), 3);
    EXPECT_EQ(end->value(), GetParam().endValue);
    EXPECT_TRUE(ctx->planIni().readString("Plan", "DefaultBook", "").contains("CET.KM"));
}

INSTANTIATE_TEST_SUITE_P(Scope, BookChoiceTest,
                         ::testing::Values(BookChoice{true, 3}, BookChoice{false, 2}));
