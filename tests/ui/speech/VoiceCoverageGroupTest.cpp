/*
 * Drives VoiceCoverageGroup over a temporary folder with three word books, one switched off in the
 * catalogue, and a recordings folder holding one recording. The steps share state and run in
 * order: list the words, tick those with a recording, save the unticked ones, then save the whole
 * list with an overwrite question. After that a saved list is opened, and a book that cannot be
 * read is reported.
 */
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
    VoiceCoverageGroup group(
        ctx, *asker, [] { return QList<CatalogueItem>{{"GRE", true}, {"CET", true}, {"Off", false}}; },
        [] { return QStringLiteral("Voice"); });

    group.listInstalledWords();
    // Off's word is left out, abate from both books appears once with GRE's spelling, and the
    // words come back sorted.
    EXPECT_EQ(group.words(), (QStringList{"Abate", "went", "zeal"}));
    group.tickRecordedWords();
    // went is in the word list but has no file on disk, so only zeal is ticked.
    EXPECT_EQ(group.ticks(), (QList<bool>{false, false, true}));
    asker->files = {dir.file("out.txt")};
    group.saveWordsWithoutRecording();
    EXPECT_EQ(dir.read("out.txt"), "Abate\r\nwent\r\n");
    // Saving the words without a recording asked no question here.
    EXPECT_TRUE(asker->questions.isEmpty());
    // An existing list is replaced only when the user says so.
    asker->files = {dir.file("out.txt"), dir.file("out.txt")};
    // The first overwrite is refused and leaves the file as it was; the second is accepted and
    // writes all three words.
    asker->answers = {false, true};
    group.saveWordList();
    EXPECT_EQ(dir.read("out.txt"), "Abate\r\nwent\r\n");
    group.saveWordList();
    EXPECT_EQ(dir.read("out.txt"), "Abate\r\nwent\r\nzeal\r\n");
    ASSERT_EQ(asker->questions.size(), 2);
    // The overwrite question names the file it would replace.
    EXPECT_TRUE(asker->questions[0].contains(dir.file("out.txt"))) << asker->questions[0].toStdString();

    // A saved list opens again; UTF-8 lists too.
    dir.write("in.txt", "caf\xC3\xA9\nzeal\n");
    asker->files = {dir.file("in.txt")};
    group.openWordList();
    EXPECT_EQ(group.words(), (QStringList{QStringLiteral(u"café"), "zeal"}));
    EXPECT_TRUE(asker->errors.isEmpty());

    // An unreadable book is reported and the list stays.
    dir.write("Setup.ini", "[FileName]\r\nGone=Gone.KM\r\n[Dic]\r\nDicPath=Data\r\n");
    VoiceCoverageGroup broken(ctx, *asker, [] { return QList<CatalogueItem>{{"Gone", true}}; },
                              [] { return QStringLiteral("Voice"); });
    broken.listInstalledWords();
    // A catalogue entry whose book file does not exist produces exactly one error.
    EXPECT_EQ(asker->errors.size(), 1);
}
