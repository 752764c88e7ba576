// Column-major 4x4 matrices for the renderer: projections, views and object transforms.
#pragma once

#include "platform/core/math.h"

namespace sky::gl {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec3 TransformPoint(const Mat4& m, Vec3 p);

Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
// A view looking along forward from eye, with the world's +x on the right of the picture. The
// world is left-handed, so the view mirrors it into GL's right-handed eye space.
Mat4 LookAlong(Vec3 eye, Vec3 forward, Vec3 up);
Mat4 TranslateRotateScale(Vec3 t, Quat r, Vec3 s);
Mat4 Inverse(const Mat4& m);
// Whether any of the box from lo to hi may be inside the clip volume of viewProj: false only
// when the box lies wholly outside one of its six planes.
bool BoxInView(const Mat4& viewProj, Vec3 lo, Vec3 hi);

}  // namespace sky::gl
