// Runs a fuzz target once on every input it is given, without the fuzzing
// engine: the first argument names the target, each further one is an input
// file or a folder of them. Used to replay the corpora under the sanitizers in
// the ordinary test run.

#include "ReplayTargets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    using tarvel::fuzz::kReplayTargets;
    const auto *target = argc < 2 ? std::end(kReplayTargets)
                                  : std::find_if(std::begin(kReplayTargets), std::end(kReplayTargets),
                                                 [&](const auto &t) { return std::string(t.name) == argv[1]; });
    if (target == std::end(kReplayTargets)) {
        std::fprintf(stderr, "usage: replay TARGET INPUT...; targets:");
        for (const auto &t : kReplayTargets)
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto &entry : fs::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        } else if (fs::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        } else {
            std::fprintf(stderr, "replay: no such input: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path &p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "replay: cannot read %s\n", p.c_str());
            return 2;
        }
        // A copy of exactly the input's size, so reads past its end are caught.
        std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", p.c_str(), exact.size());
        target->run(exact.data(), exact.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: the corpus is empty\n");
        return 1;
    }
    return 0;
}
