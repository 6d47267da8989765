/*
 * Tests SingleInstance, which lets one run per folder own the lock file .tarvel.lock and a server
 * named by serverName(folder). start() answers First for the owner and Raised for a later run in
 * the same folder, whose start makes the owner emit raiseRequested. waitFor turns the event loop
 * so that signal can arrive. The tests show folders are independent, a lock naming an ended
 * process with a leftover socket file does not block, and a live run keeps its lock however old
 * the file's time is.
 */
#include "ui/platform/SingleInstance.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Runs the event loop until done() or the time is up.
template <typename Done>
bool waitFor(Done done, int ms = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Checking once more after the loop counts a condition that became true during the last turn.
    return done();
}

} // namespace

TEST(SingleInstance, ASecondStartInTheFolderRaisesTheFirstAndEnds)
{
    test::TempDir dir;
    test::TempDir other;
    SingleInstance first(dir.path());
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_EQ(first.start(), SingleInstance::Start::First);

    SingleInstance second(dir.path());
    EXPECT_EQ(second.start(), SingleInstance::Start::Raised);
    // The raise request arrives through the event loop, not during start(), so the test waits for
    // it.
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));

    // Another folder is another run's business.
    SingleInstance elsewhere(other.path());
    EXPECT_EQ(elsewhere.start(), SingleInstance::Start::First);
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, TheLockOfAKilledRunDoesNotBlock)
{
    test::TempDir dir;
    test::TempDir scratch;
    // A lock file as a run writes it, naming a process that has ended since;
    // and the listener's socket file that run left behind.
    QByteArray content;
    {
        QLockFile probe(scratch.file("probe.lock"));
        ASSERT_TRUE(probe.tryLock(0));
        content = scratch.read("probe.lock");
    }
    QProcess gone;
    gone.start("true");
    const qint64 deadPid = gone.processId();
    gone.waitForFinished(-1);
    // QLockFile writes the owner's PID as the first line; that line is swapped for the PID of a
    // process that has already ended, and the rest is kept.
    content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
    dir.write(".tarvel.lock", content);
    const QString socket = QDir::tempPath() + "/" + SingleInstance::serverName(dir.path());
    // An empty file at the socket path stands for what the ended run left; start() must still
    // become First and serve the next run.
    QFile(socket).open(QIODevice::WriteOnly);

    SingleInstance next(dir.path());
    int raised = 0;
    QObject::connect(&next, &SingleInstance::raiseRequested, [&] { ++raised; });
    EXPECT_EQ(next.start(), SingleInstance::Start::First);
    SingleInstance after(dir.path());
    EXPECT_EQ(after.start(), SingleInstance::Start::Raised);
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
}

TEST(SingleInstance, ALiveRunKeepsItsLockHoweverOldItIs)
{
    test::TempDir dir;
    SingleInstance first(dir.path());
    ASSERT_EQ(first.start(), SingleInstance::Start::First);
    // A run that has lasted a day.
    QFile lock(dir.file(".tarvel.lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // Setting the time a day back shows that the lock's age alone never releases a lock held by a
    // live process.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lock.close();
    SingleInstance second(dir.path());
    EXPECT_EQ(second.start(), SingleInstance::Start::Raised);
}
