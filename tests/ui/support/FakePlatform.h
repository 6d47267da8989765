#pragma once

#include "mock/FakeShell.h"
#include "ui/platform/Platform.h"
#include "ui/frame/TMainWin.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakeCaptions.h"
#include "ui/support/FakeSpeech.h"
#include "ui/support/FakeTray.h"
#include "ui/support/FakeWebBrowser.h"

#include <QStringList>

#include <memory>

namespace tarvel::test {

// Fakes for every desktop service of the main window, and what they were
// asked: mainWin(ctx), or TMainWin win(ctx, fakes.platform()). The questions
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

    // The main window on ctx with these fakes, its start-up sequence run.
    std::unique_ptr<TMainWin> mainWin(AppContext &ctx)
    {
        auto win = std::make_unique<TMainWin>(ctx, platform());
        win->FormCreate(nullptr);
        return win;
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
