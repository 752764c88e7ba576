// skyway-sounds: writes the synthesised clips under content/sounds, or checks the committed ones.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/audio/wav.h"
#include "sounds/sound_generator.h"

namespace {

// Synthesises every clip and stores it as a WAV file, in the output folder or, when checking, in a
// scratch folder whose files are then compared byte for byte with those in the output folder. The
// exit status is 0 on success, 1 when a clip differs and 2 when one cannot be written.
std::vector<char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    CLI::App app{"Writes content/sounds/*.wav from the sound generator"};
    std::string out = std::string(SKYWAY_CONTENT_DIR) + "/sounds";
    bool check = false;
    app.add_option("--out", out, "folder to write the clips to");
    app.add_flag("--check", check, "write nothing; exit 1 when a clip differs from the generator");
    CLI11_PARSE(app, argc, argv);

    // A check writes each clip to a scratch folder and compares the files.
    const fs::path scratch =
        fs::temp_directory_path() / ("skyway-sounds-" + std::to_string(::getpid()));
    // When checking, the output folder is only read; the process id in the scratch name keeps
    // simultaneous checks apart.
    const fs::path target = check ? scratch : fs::path(out);
    fs::create_directories(target);
    int differing = 0;
    for (const sky::soundgen::ClipInfo& clip : sky::soundgen::Clips()) {
        const std::string file = std::string(clip.name) + ".wav";
        const auto samples = sky::soundgen::ToSamples(sky::soundgen::Synthesize(clip.name));
        if (!sky::WriteWav(target / file, samples, sky::soundgen::kSampleRate)) {
            std::cerr << (target / file).string() << ": cannot be written\n";
            return 2;
        }
        // A file that cannot be opened reads as empty, so a missing clip is reported as differing
        // too.
        if (check && ReadBytes(target / file) != ReadBytes(fs::path(out) / file)) {
            std::cout << (fs::path(out) / file).string() << ": differs from the generator\n";
            ++differing;
        }
    }
    if (check) fs::remove_all(scratch);
    // Without the check nothing is counted, so a completed write gives 0.
    return differing == 0 ? 0 : 1;
}
