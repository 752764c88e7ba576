// skyway-texgen: writes the textures under content/textures, or checks that the committed ones
// match.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "texgen/texture_generator.h"

// Renders each texture the generator lists and encodes it as PNG bytes in memory, then either
// writes those bytes or compares them with the file on disk. A check goes through the whole list
// before it returns 1, so one run names every file that differs, while a failed write ends the run
// at once with 2.
int main(int argc, char** argv) {
    CLI::App app{"Writes content/textures/*.png from the texture generator"};
    std::string out = std::string(SKYWAY_CONTENT_DIR) + "/textures";
    bool check = false;
    app.add_option("--out", out, "folder to write the textures to");
    app.add_flag("--check", check, "write nothing; exit 1 when a file differs from the generator");
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(out);
    int differing = 0;
    for (const sky::texgen::TextureInfo& info : sky::texgen::Textures()) {
        const auto bytes = sky::texgen::EncodePng(sky::texgen::Generate(info.name));
        const std::string path = out + "/" + std::string(info.name) + ".png";
        if (check) {
            std::ifstream in(path, std::ios::binary);
            const std::vector<std::uint8_t> current{std::istreambuf_iterator<char>(in), {}};
            // A file that cannot be opened reads as no bytes, so a missing texture is counted as
            // differing too.
            if (current != bytes) {
                std::cout << path << ": differs from the generator\n";
                ++differing;
            }
            continue;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << path << ": cannot be written\n";
            return 2;
        }
    }
    return differing == 0 ? 0 : 1;
}
