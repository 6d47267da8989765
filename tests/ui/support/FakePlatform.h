#pragma once

#include "mock/FakeShell.h"
#include "ui/platform/Platform.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakeCaptions.h"
#include "ui/support/FakeSpeech.h"
#include "ui/support/FakeTray.h"
#include "ui/support/FakeWebBrowser.h"
#include "ui/support/Running.h"

#include <QStringList>

#include <memory>

namespace tarvel::test {

// Fakes for every desktop service of the program, and what they were
// asked: start(ctx), or Application app(ctx, fakes.platform()). The questions
// are answered by the given FakeAsker, else by one of their own. Keep the
// fakes alive as long as the window.
struct FakePlatform {
    QStringList opened; // documents and addresses given to the shell
    FakeBrowsers browsers;
    std::shared_ptr<FakeVoice> voice = std::make_shared<FakeVoice>();
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::shared_ptr<FakeAsker> asker;
    std::shared_ptr<FakeTray> tray = std::make_shared<FakeTray>();
    std::shared_ptr<FakeCaptions> captions = std::make_shared<FakeCaptions>();
    std::shared_ptr<FakeTaskbar> taskbar = std::make_shared<FakeTaskbar>();

    FakePlatform() : asker(std::make_shared<FakeAsker>()) {}
    explicit FakePlatform(std::shared_ptr<FakeAsker> given) : asker(std::move(given)) {}

    // The program on ctx with these fakes, its start-up sequence run.
    Running start(AppContext &ctx)
    {
        auto app = std::make_unique<Application>(ctx, platform());
        app->start(nullptr);
        return Running(std::move(app));
    }

    Platform platform()
    {
        Platform p;
        p.shell = std::make_unique<FakeShell>(&opened);
        p.browsers = browsers.factory();
        p.voice = voice;
        p.sound = sound;
        p.asker = asker;
        p.tray = tray;
        p.captions = captions;
        p.taskbar = taskbar;
        return p;
    }
};

} // namespace tarvel::test
