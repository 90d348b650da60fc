/*
 * Builds, applies and inverts 4x4 transforms. Translate, Rotate, Scale and LookAt all go through
 * TRS, so they share one rotation convention, while the two projections fill a zeroed matrix cell
 * by cell. Raw indices into m count down the columns, so 12 to 14 hold the translation; the call
 * operator takes row, then column. Both determinant and inverse draw on the same cofactor
 * computation, done in double and narrowed to float at the end.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

// Each of the first three columns is a rotated axis multiplied by its scale. The rotation must
// have unit length, since it is not normalised here and the 1 - 2 * (...) terms hold only for unit
// quaternions. The bottom row's other cells stay zero from the default initialiser.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    Matrix4x4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * scale.x;
    r.m[1] = 2 * (xy + wz) * scale.x;
    r.m[2] = 2 * (xz - wy) * scale.x;
    r.m[4] = 2 * (xy - wz) * scale.y;
    r.m[5] = (1 - 2 * (xx + zz)) * scale.y;
    r.m[6] = 2 * (yz + wx) * scale.y;
    r.m[8] = 2 * (xz + wy) * scale.z;
    r.m[9] = 2 * (yz - wx) * scale.z;
    r.m[10] = (1 - 2 * (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    return TRS(position, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // The comparisons are negated so that a NaN angle or aspect also ends up at the identity.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f) || !(aspect > 0.0f) || zNear == zFar) return identity();
    // Dividing by 360 rather than 180 halves the angle while converting to radians: 90 degrees
    // gives tan(45 degrees), so f is 1.
    const float f = 1.0f / std::tan(fieldOfView * 3.14159265358979323846f / 360.0f);
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two cells are -2 and -3. A point at z = -1 gets depth -1 over w
    // 1, and one at z = -3 gets 3 over 3, so the range ends at -1 and 1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    // Copies -z into w, so the later division by w shrinks distant points.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) return identity();
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    // The sign flips because the camera looks down -z: z = -zNear lands on -1 and z = -zFar on 1.
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // A point in the camera's own plane has w = 0 under a perspective matrix; it is returned
    // undivided rather than as infinities.
    if (h.w == 0.0f) return {h.x, h.y, h.z};
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

// Agrees with MultiplyPoint only when the bottom row is 0, 0, 0, 1, so it does not suit
// projections.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], so translation has no effect. The result is not renormalised: scale
// changes its length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// Cofactors of the 4x4, in double so nearly singular matrices still invert sensibly.
struct Cofactors {
    // Already transposed, so c[i] / det is element i of the inverse in the same column-major
    // order.
    double c[16];
    double det;
};

Cofactors ComputeCofactors(const float* f) {
    double a[16];
    // Widened before any multiplication, because the products below cancel heavily when the matrix
    // is nearly singular.
    for (int i = 0; i < 16; ++i) a[i] = f[i];
    Cofactors r{};
    double* inv = r.c;
    // Each entry is a signed 3x3 determinant written out as six products. The signs alternate like
    // a chessboard, so a change to one term must keep that pattern.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the transposed cofactors; this reuses
    // four entries instead of expanding again.
    r.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return r;
}

}  // namespace

// Narrowing can turn a tiny determinant into 0 although inverse still succeeds: a uniform scale of
// 1e-16 has 1e-48, which double holds and float does not.
float Matrix4x4::determinant() const { return static_cast<float>(ComputeCofactors(m).det); }

Matrix4x4 Matrix4x4::inverse() const {
    const Cofactors c = ComputeCofactors(m);
    // Only an exact zero counts as singular; a nearly singular matrix yields very large entries
    // instead. The second test catches infinities and NaN in the input.
    if (c.det == 0.0 || !std::isfinite(c.det)) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(c.c[i] / c.det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
    return r;
}

// Sums into a separate result, so assigning the product back to one of its operands is fine.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    return r;
}

// Keeps the fourth row, so w comes out undivided; MultiplyPoint relies on this for its own
// division.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Exact comparison: 0 equals -0, and a matrix holding NaN is not equal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace engine
