#include "core/speech/SpeechDaemons.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Writes comm with its newline, plus a status file whose Uid line repeats the user id in the first
// two fields.
void addProcess(test::TempDir &proc, int pid, const char *comm, int uid)
{
    const QString dir = QString::number(pid);
    proc.write(dir + "/comm", QByteArray(comm) + "\n");
    proc.write(dir + "/status", "Name:\t" + QByteArray(comm) + "\nUmask:\t0022\nUid:\t" + QByteArray::number(uid)
                                    + "\t" + QByteArray::number(uid) + "\t0\t0\nGid:\t0\t0\t0\t0\n");
}

} // namespace

TEST(SpeechDaemons, FindsTheUsersServersOnly)
{
    test::TempDir proc;
    addProcess(proc, 120, "speech-dispatch", 1000);
    addProcess(proc, 35, "speech-dispatch", 1000);
    addProcess(proc, 121, "sd_espeak-ng", 1000);    // an output module, not the server
    addProcess(proc, 300, "speech-dispatch", 0);    // another user's server
    addProcess(proc, 301, "bash", 1000);
    proc.write("self/comm", "speech-dispatch\n");    // not a process number
    proc.write("77/comm", "speech-dispatch\n");      // vanished before its status was read

    // Entries that are not numbers, that lack a status file, or that belong to another user or
    // process name are left out. The result is sorted, 35 before 120.
    EXPECT_EQ(speech::speechDaemons(1000, proc.path()), (QList<qint64>{35, 120}));
    EXPECT_EQ(speech::speechDaemons(0, proc.path()), (QList<qint64>{300}));
    // A missing folder yields an empty list rather than an error.
    EXPECT_TRUE(speech::speechDaemons(1000, proc.file("missing")).isEmpty());
}

TEST(SpeechDaemons, StartedSinceListsOnlyNewProcesses)
{
    EXPECT_EQ(speech::startedSince({10, 20}, {10, 20, 30}), (QList<qint64>{30}));
    EXPECT_TRUE(speech::startedSince({10, 20}, {20}).isEmpty());
    EXPECT_EQ(speech::startedSince({}, {5}), (QList<qint64>{5}));
}
