// Widget tests that build the whole main window get a silent voice and sound
// player: the real ones would speak through the desktop and make every window
// wait for the speech engine when it closes. RealSpeechTest uses the real ones
// directly.
#include "ui/speech/FakeSpeech.h"
#include "ui/speech/SpeechService.h"

#include <gtest/gtest.h>

namespace {

class SilentSpeech : public ::testing::Environment {
public:
    void SetUp() override
    {
        tarvel::SpeechService::setPlatformFactory([] {
            return tarvel::SpeechService::Platform{std::make_shared<tarvel::test::FakeVoice>(),
                                                   std::make_shared<tarvel::test::FakeSound>()};
        });
    }
    void TearDown() override { tarvel::SpeechService::setPlatformFactory({}); }
};

[[maybe_unused]] ::testing::Environment *const silentSpeech =
    ::testing::AddGlobalTestEnvironment(new SilentSpeech);

} // namespace
