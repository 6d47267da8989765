#include "ui/speech/VoiceCoverageGroup.h"

#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace tarvel;

TEST(VoiceCoverageGroup, CollectsChecksAndSavesTheUnrecordedWords)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\nOff=Off.KM\r\n[Dic]\r\nDicPath=Data\r\n");
    dir.write("Data/GRE.KM", "zeal\t/z/\tx\r\nAbate\t/a/\tx\r\n");
    dir.write("Data/CET.KM", "abate\t/a/\tx\r\nwent\t/w/\tx\r\n");
    dir.write("Data/Off.KM", "hidden\t/h/\tx\r\n");
    dir.write("Voice/wordlist999.txt", "zeal=zeal.wav\r\nwent=went.wav\r\n");
    dir.write("Voice/z/zeal.wav", "RIFF");
    AppContext ctx(dir.path());
    QString saveTo = dir.file("out.txt");
    Prompts prompts;
    prompts.saveFile = [&](QWidget *, const QString &, const QString &, const QString &) { return saveTo; };
    prompts.openFile = [&](QWidget *, const QString &, const QString &, const QString &) { return dir.file("in.txt"); };
    VoiceCoverageGroup group(
        ctx, [] { return QList<CatalogueItem>{{"GRE", true}, {"CET", true}, {"Off", false}}; },
        [] { return QStringLiteral("Voice"); }, prompts);

    group.CheckTVWord();
    EXPECT_EQ(group.words(), (QStringList{"Abate", "went", "zeal"}));
    group.CheckWaveFileExits1Click();
    EXPECT_EQ(group.ticks(), (QList<bool>{false, false, true}));
    group.SaveWordListwihtoutWaveFile1Click();
    EXPECT_EQ(dir.read("out.txt"), "Abate\r\nwent\r\n");
    group.TVWordCheckDblClick();
    EXPECT_EQ(dir.read("out.txt"), "Abate\r\nwent\r\nzeal\r\n");

    // A saved list opens again; UTF-8 lists too.
    dir.write("in.txt", "caf\xC3\xA9\nzeal\n");
    group.OpenWordList1Click();
    EXPECT_EQ(group.words(), (QStringList{QStringLiteral(u"café"), "zeal"}));
    EXPECT_TRUE(asker->errors.isEmpty());

    // An unreadable book is reported and the list stays.
    dir.write("Setup.ini", "[FileName]\r\nGone=Gone.KM\r\n[Dic]\r\nDicPath=Data\r\n");
    VoiceCoverageGroup broken(ctx, [] { return QList<CatalogueItem>{{"Gone", true}}; },
                              [] { return QStringLiteral("Voice"); }, prompts);
    broken.CheckTVWord();
    EXPECT_EQ(asker->errors.size(), 1);
}
