// Whether a pixel has a given colour, lit or shadowed: the same hue, darker or lighter.
#pragma once

#include <cstdlib>

inline bool NearColour(const unsigned char* p, int r, int g, int b) {
    const double s = (p[0] + p[1] + p[2] + 1.0) / (r + g + b + 1.0);
    return s > 0.25 && s < 2.5 && std::abs(p[0] - r * s) < 14 && std::abs(p[1] - g * s) < 14 &&
           std::abs(p[2] - b * s) < 14;
}
