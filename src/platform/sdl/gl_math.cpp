// Matrix arithmetic for the renderer.
#include "platform/sdl/gl_math.h"

#include <cmath>
#include <initializer_list>

namespace sky::gl {

// Builds and combines the matrices that take points from an object through the world and the eye
// into GL's clip volume, and tests boxes against the result. Vectors are columns, so a product
// applies its right factor first: projection * view * model. The builders start from the identity
// that a new Mat4 holds and overwrite the entries they need. Nothing is shared between calls.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// w is taken as 1 and the bottom row is ignored, so this suits moves, turns and scales but not a
// projection, which would need a divide by w.
Vec3 TransformPoint(const Mat4& m, Vec3 p) {
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// The angle is halved and turned into radians in one step: 90 degrees gives tan 45, so f is 1.
// With near 1 and far 3, m[10] is -2 and m[14] is -3, so eye z -1 lands at depth -1 and z -3 at
// 3/3 = 1. near must be above 0 and differ from far.
Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Mat4 r;
    const float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farZ + nearZ) / (nearZ - farZ);
    r.m[11] = -1;
    r.m[14] = 2 * farZ * nearZ / (nearZ - farZ);
    // Clears the identity's 1, so that w is exactly the distance in front of the eye.
    r.m[15] = 0;
    return r;
}

// Maps each range onto -1 to 1: with left 0 and right 800, x = 0 gives -1 and x = 400 gives 0. The
// two ends of a range must differ, or the scale divides by zero.
Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 LookAlong(Vec3 eye, Vec3 forward, Vec3 up) {
    // The world is left-handed (+x right, +y up, +z forward) and GL's eye space right-handed,
    // so the view mirrors z: right is up x forward, and the eye looks down -z.
    const Vec3 f = Normalized(forward);
    Vec3 s = Normalized(Cross(up, f));
    // When forward runs along up, their cross product vanishes and there is no sideways direction,
    // so +z stands in for up. Looking straight down, this puts the world's +z at the top of the
    // picture.
    if (s.Length() < 0.5f) s = Normalized(Cross(Vec3{0, 0, 1}, f));
    const Vec3 u = Cross(f, s);
    Mat4 r;
    r.at(0, 0) = s.x, r.at(0, 1) = s.y, r.at(0, 2) = s.z;
    r.at(1, 0) = u.x, r.at(1, 1) = u.y, r.at(1, 2) = u.z;
    r.at(2, 0) = -f.x, r.at(2, 1) = -f.y, r.at(2, 2) = -f.z;
    // The eye's own position has to come out at the origin. The third row is already negated,
    // hence the plus sign there; a point 5 ahead of the eye gets z = -5.
    r.at(0, 3) = -Dot(s, eye);
    r.at(1, 3) = -Dot(u, eye);
    r.at(2, 3) = Dot(f, eye);
    return r;
}

// The columns are the turned axes, each stretched by its own scale, so a point is scaled, then
// turned, then moved. With no turn, scale 2 and a move of 5 along x, local x = 1 ends at 7.
Mat4 TranslateRotateScale(Vec3 t, Quat q, Vec3 s) {
    const Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x * s.x, r.at(1, 0) = x.y * s.x, r.at(2, 0) = x.z * s.x;
    r.at(0, 1) = y.x * s.y, r.at(1, 1) = y.y * s.y, r.at(2, 1) = y.z * s.y;
    r.at(0, 2) = z.x * s.z, r.at(1, 2) = z.y * s.z, r.at(2, 2) = z.z * s.z;
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
}

bool BoxInView(const Mat4& m, Vec3 lo, Vec3 hi) {
    // Planes from the rows: w + x >= 0, w - x >= 0 and so on for y and z.
    for (int row = 0; row < 3; ++row)
        for (float sign : {1.0f, -1.0f}) {
            float p[4];
            // With an identity matrix, row 0 and sign +1 give the plane x + 1 >= 0. A box from x =
            // -3 to -2 has its farthest corner at -2, which yields -1, so the box is out. The
            // planes need no normalising, as just the sign counts.
            for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(row, c);
            // The box corner farthest along the plane's normal.
            const Vec3 far{p[0] >= 0 ? hi.x : lo.x, p[1] >= 0 ? hi.y : lo.y,
                           p[2] >= 0 ? hi.z : lo.z};
            if (p[0] * far.x + p[1] * far.y + p[2] * far.z + p[3] < 0) return false;
        }
    // A box near a corner of the view can be outside without being wholly behind one plane; it
    // still passes, which costs a needless draw but loses nothing visible.
    return true;
}

Mat4 Inverse(const Mat4& a) {
    // Cofactor expansion; the renderer inverts a few matrices a frame.
    const float* m = a.m;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The determinant reuses the cofactors already worked out, multiplied by the first column of
    // the input.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Mat4 r;
    // A matrix that flattens space has no inverse, and the caller gets the identity with no other
    // sign of it. Tiny scales count too: a uniform 0.00005 has a determinant of about 1.25e-13.
    if (std::fabs(det) < 1e-12f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace sky::gl
