// Checks a screenshot for the smoke test: its pixels vary, and enough of them have a given colour.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "colour_match.h"

// Exit codes keep the outcomes apart: 0 for a picture that passes, 1 for one that fails a check, 2
// for bad arguments or a file that does not decode. The figures are printed before either check,
// so a failing run shows them too.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: skyway-png-check FILE [R G B MIN_PERCENT]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    // The final 3 makes stb_image return RGB whatever the file holds, so the pixels lie three
    // bytes apart; n still receives the file's own channel count.
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::set<int> colours;
    double sum = 0, sumSq = 0;
    long near = 0;
    const bool wantColour = argc == 6;
    const int r = wantColour ? std::atoi(argv[2]) : 0, g = wantColour ? std::atoi(argv[3]) : 0,
              b = wantColour ? std::atoi(argv[4]) : 0;
    const long count = static_cast<long>(w) * h;
    for (long i = 0; i < count; ++i) {
        const unsigned char* p = px + i * 3;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sumSq += l * l;
        // Lit and shadowed road is the same colour darker or lighter: compare hue, not value.
        if (wantColour && NearColour(p, r, g, b)) ++near;
    }
    stbi_image_free(px);
    const double mean = sum / count, spread = std::sqrt(std::max(0.0, sumSq / count - mean * mean));
    const double percent = 100.0 * near / count;
    std::printf("%dx%d, %zu colours, brightness spread %.1f, %.1f%% near the colour\n", w, h,
                colours.size(), spread, percent);
    // Either limit fails the picture: half black and half white has a spread of 127.5, but only
    // two colours.
    if (colours.size() < 32 || spread < 8) {
        std::fprintf(stderr, "the picture is blank\n");
        return 1;
    }
    if (wantColour && percent < std::atof(argv[5])) {
        std::fprintf(stderr, "too little of the colour\n");
        return 1;
    }
    return 0;
}
