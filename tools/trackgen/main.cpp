// skyway-trackgen: writes the sixty track files, or checks that the committed ones match.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "scenes/track_file.h"
#include "trackgen/track_generator.h"

// Generates each track, turns it into text and either writes that text or compares it with the
// file on disk. A check visits every chosen level before it returns 1, so one run reports all the
// differences; a missing folder or a failed write returns 2 at once.
int main(int argc, char** argv) {
    CLI::App app{"Writes content/tracks/trackNN.json from the track generator"};
    std::string out = std::string(SKYWAY_CONTENT_DIR) + "/tracks";
    int only = 0;
    bool check = false;
    app.add_option("--out", out, "folder to write the track files to");
    app.add_option("--level", only, "write only this level (1-60)")->check(CLI::Range(1, 60));
    app.add_flag("--check", check,
                 "write nothing; exit 1 when a file marked generated differs from the generator");
    CLI11_PARSE(app, argc, argv);
    // Checked first: without it a check would report every file as different.
    if (std::error_code ec; !std::filesystem::is_directory(out, ec)) {
        std::cerr << "skyway-trackgen: no folder " << out << "\n";
        return 2;
    }

    int differing = 0;
    for (int level = 1; level <= sky::trackfile::kTrackCount; ++level) {
        // Zero means that no level was asked for; the option's range starts at 1, so the two
        // cannot be confused.
        if (only != 0 && level != only) continue;
        const std::string text = sky::trackfile::WriteTrack(sky::trackgen::GenerateTrack(level));
        const std::string path = out + "/" + sky::trackfile::TrackFileName(level);
        if (check) {
            // Binary mode keeps line endings as they are, so the comparison below is byte for
            // byte.
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::cout << path << ": is missing\n";
                ++differing;
                continue;
            }
            std::stringstream current;
            current << in.rdbuf();
            const auto parsed = sky::trackfile::ParseTrack(current.str(), path);
            // Only a file that parses and is not marked generated is skipped. One that fails to
            // parse goes on to the text comparison and is reported there.
            if (parsed && !parsed.track->generated) continue;  // edited by hand on purpose
            if (current.str() != text) {
                std::cout << path << ": differs from the generator\n";
                ++differing;
            }
            continue;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::cerr << path << ": cannot be written\n";
            return 2;
        }
    }
    return differing == 0 ? 0 : 1;
}
