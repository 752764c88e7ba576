// How far the picture slid sideways between two screenshots: the horizontal offset that best
// lays a band of rows of the second over the first, for the window tests.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: skyway-png-shift BEFORE AFTER TOP BOTTOM\n");
        return 2;
    }
    int w = 0, h = 0, w2 = 0, h2 = 0, n = 0;
    unsigned char* a = stbi_load(argv[1], &w, &h, &n, 3);
    unsigned char* b = stbi_load(argv[2], &w2, &h2, &n, 3);
    if (!a || !b || w != w2 || h != h2) {
        std::fprintf(stderr, "cannot read two pictures of one size\n");
        return 2;
    }
    // Rows in thousandths of the height from the top.
    const int top = std::atoi(argv[3]) * h / 1000, bottom = std::atoi(argv[4]) * h / 1000;
    // Offsets up to 40% of the width, compared where the pictures overlap.
    const int reach = w * 2 / 5;
    int best = 0;
    double bestCost = std::numeric_limits<double>::max();
    for (int dx = -reach; dx <= reach; ++dx) {
        double cost = 0;
        long count = 0;
        for (int y = top; y < bottom && y < h; ++y)
            for (int x = std::max(0, -dx); x < w && x + dx < w; ++x) {
                const unsigned char* p = a + (static_cast<long>(y) * w + x) * 3;
                const unsigned char* q = b + (static_cast<long>(y) * w + x + dx) * 3;
                for (int c = 0; c < 3; ++c) cost += std::abs(p[c] - q[c]);
                ++count;
            }
        if (count > 0 && cost / count < bestCost) {
            bestCost = cost / count;
            best = dx;
        }
    }
    stbi_image_free(a);
    stbi_image_free(b);
    // Thousandths of the width: positive when the second picture's content lies further right.
    std::printf("%d\n", best * 1000 / w);
    return 0;
}
