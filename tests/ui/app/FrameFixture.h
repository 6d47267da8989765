#pragma once

#include "core/base/AppContext.h"
#include "ui/support/Child.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakePlatform.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace tarvel::test {

// A working folder with a word book and whatever Setup.ini and language file
// a test writes; start() runs the start-up sequence on it.
struct FrameFixture : ::testing::Test {
    TempDir dir;
    std::shared_ptr<FakeAsker> asker = std::make_shared<FakeAsker>();
    test::FakePlatform fakes{asker};
    std::unique_ptr<AppContext> ctx;

    void SetUp() override
    {
        dir.write("Data/GRE.KM", "abate\t/a/\tx\t1\r\n");
        setup("");
    }

    // Setup.ini: the word book's catalogue entry and the given lines.
    void setup(const QByteArray &ini) { dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n" + ini); }

    Running start()
    {
        ctx = std::make_unique<AppContext>(dir.path());
        return fakes.start(*ctx);
    }

    static QAction *act(MainWindow &win, const char *name) { return test::child<QAction>(win, QString::fromLatin1(name)); }
};

} // namespace tarvel::test
