#include "ui/app/FrameFixture.h"
#include "ui/study/DisplayPage.h"
#include "core/study/StudySession.h"
#include "ui/frame/StatusBar.h"

#include <QApplication>
#include <QTest>

using namespace tarvel;

namespace {
struct UserDicName : test::FrameFixture {};
} // namespace

// A plan naming no user dictionary (the key missing or blank) records into
// the default installation's file, says so once and is given that name.
TEST_F(UserDicName, PlanWithoutUserDictionaryNameFallsBackToTheDefaultOnce)
{
    for (const char *plan : {"[Plan]\r\nDefaultBook=GRE.KM\r\n", "[Plan]\r\nDefaultBook=GRE.KM\r\n[MyDic]\r\nFileName=\r\n"}) {
        SCOPED_TRACE(plan);
        setup("[Dic]\r\nDicPath=Data\r\n");
        dir.write("StudyPlan/_DefaultPlan.ini", plan);
        QFile::remove(dir.file("Data/MyDic.KM"));
        {
            auto win = start();
            EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join('\n').toStdString();
            EXPECT_EQ(win->status()->message(),
                      QString::fromUtf8("计划没有指定生词本文件，已改用 MyDic.KM，并写入了计划。"));
            EXPECT_TRUE(dir.read("StudyPlan/_DefaultPlan.ini").contains("[MyDic]\r\nFileName=MyDic.KM\r\n"));
            // A click on the shown word records it there.
            win->show();
            win->navigator().openHeader(2);
            win.app().session().showRow(1);
            QTest::mouseClick(test::child<QFrame>(*win, "DisplayScreen"), Qt::LeftButton, {},
                              QPoint(2, 2));
            EXPECT_EQ(dir.read("Data/MyDic.KM"), "abate\t/a/\tx\t1\r\n");
        }
        // Named now: nothing more is said.
        auto win = start();
        EXPECT_TRUE(win->status()->message().isEmpty()) << win->status()->message().toStdString();
    }
}
