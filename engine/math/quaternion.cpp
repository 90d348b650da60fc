/*
 * Creates, converts and blends rotations stored as float quaternions, with most of the
 * intermediate work in double. LookRotation builds an orthonormal basis and hands it to FromBasis,
 * falling back on FromToRotation when up gives no usable direction. RotateTowards measures with
 * Angle and then steps through SlerpUnclamped. Since q and -q are the same rotation, the blending
 * functions and Angle allow for either sign. Inputs too short to have a direction mostly give the
 * identity.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Builds the rotation from an orthonormal basis given as its three columns (right, up, forward).
// Picking the largest diagonal term keeps the square root well away from zero.
Quaternion FromBasis(double r00, double r01, double r02, double r10, double r11, double r12, double r20, double r21,
                     double r22) {
    double qx, qy, qz, qw;
    const double trace = r00 + r11 + r22;
    // For a rotation, trace + 1 equals 4 * w * w, so s is 4 * |w|. A quarter turn about y has
    // trace 1, so s is about 2.828 and both qw and qy come out near 0.7071.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (r21 - r12) / s;
        qy = (r02 - r20) / s;
        qz = (r10 - r01) / s;
    } else if (r00 > r11 && r00 > r22) {
        // Here s is 4 * |x|. A half turn about x has diagonal 1, -1, -1, so s is 4 and qx is 1,
        // while the trace formula would divide by zero.
        const double s = std::sqrt(1.0 + r00 - r11 - r22) * 2.0;
        qw = (r21 - r12) / s;
        qx = 0.25 * s;
        qy = (r01 + r10) / s;
        qz = (r02 + r20) / s;
    } else if (r11 > r22) {
        const double s = std::sqrt(1.0 + r11 - r00 - r22) * 2.0;
        qw = (r02 - r20) / s;
        qx = (r01 + r10) / s;
        qy = 0.25 * s;
        qz = (r12 + r21) / s;
    } else {
        // Ties that fail the strict comparisons above also land here.
        const double s = std::sqrt(1.0 + r22 - r00 - r11) * 2.0;
        qw = (r10 - r01) / s;
        qx = (r02 + r20) / s;
        qy = (r12 + r21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(
        Quaternion{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

// Degrees into [0, 360); the float cast can round 359.99999999 up to 360, which wraps to 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion holds half angles: a yaw of 90 alone gives y and w of about 0.7071. Roll about
    // z acts first, then pitch about x, then yaw about y; eulerAngles undoes exactly this order.
    const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // Expansion of yaw * pitch * roll.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // Normalising comes first because the matrix terms below assume unit length; a zero quaternion
    // has none to scale.
    if (length < 1e-12) return Vector3::zero();
    qx /= length, qy /= length, qz /= length, qw /= length;

    // The rotation matrix terms the yaw-pitch-roll decomposition needs.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // Never negative, so pitch stays within -90 to 90 before wrapping: a pitch of -30 is reported
    // as 330.
    const double cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    const double pitch = std::atan2(-r12, cosPitch);
    double yaw, roll;
    // Both atan2 calls below have arguments scaled by cosPitch, so near zero they would read
    // mostly rounding noise.
    if (cosPitch > 1e-6) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-r20, r00);
        // The angles may differ from those given to Euler while the rotation is the same: pitch
        // 90, yaw 30, roll 20 reads back as yaw 10, roll 0.
        roll = 0.0;
    }
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length < 1e-12) return identity();
    const double half = angle * kDeg2Rad * 0.5;
    // Dividing here normalises the axis, so callers may pass one of any usable length.
    const double s = std::sin(half) / length;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const double vx = q.x, vy = q.y, vz = q.z;
    const double sinHalf = std::sqrt(vx * vx + vy * vy + vz * vz);
    // The result runs from 0 to 360, not just to 180: a w of -0.7071 gives 270 about the stored
    // axis.
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, static_cast<double>(q.w)) * kRad2Deg);
    // With almost no vector part the axis is undefined, so a fixed unit axis is returned.
    if (sinHalf < 1e-9) {
        axis = Vector3::right();
        return;
    }
    axis = {static_cast<float>(vx / sinHalf), static_cast<float>(vy / sinHalf), static_cast<float>(vz / sinHalf)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const double fx = forward.x, fy = forward.y, fz = forward.z;
    const double fLength = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (fLength < 1e-12) return identity();
    const double zx = fx / fLength, zy = fy / fLength, zz = fz / fLength;

    // right = up x forward, then the true up = forward x right.
    double xx = up.y * zz - up.z * zy, xy = up.z * zx - up.x * zz, xz = up.x * zy - up.y * zx;
    const double xLength = std::sqrt(xx * xx + xy * xy + xz * xz);
    // Zero when up is zero or parallel to forward. The fallback still faces forward but leaves the
    // roll to the shortest turn from +z.
    if (xLength < 1e-9) return FromToRotation(Vector3::forward(), forward);
    xx /= xLength, xy /= xLength, xz /= xLength;
    // forward and right are perpendicular unit vectors, so this cross product needs no
    // normalising.
    const double yx = zy * xz - zz * xy, yy = zz * xx - zx * xz, yz = zx * xy - zy * xx;

    // Arguments go row by row, which puts right, up and forward in the columns.
    return FromBasis(xx, yx, zx, xy, yy, zy, xz, yz, zz);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    const double aLength = std::sqrt(ax * ax + ay * ay + az * az);
    const double bLength = std::sqrt(bx * bx + by * by + bz * bz);
    if (aLength < 1e-12 || bLength < 1e-12) return identity();

    const double dot = (ax * bx + ay * by + az * bz) / (aLength * bLength);
    // Near a half turn the half-way quaternion below shrinks towards zero and would lose its axis.
    if (dot < -1.0 + 1e-9) {
        // Opposite directions: any perpendicular axis works; use the one furthest from from.
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        // Crossing with right fails when from lies nearly along x, so up takes over. Scaling the
        // threshold by from's squared length makes the test independent of its size.
        if (axis.sqrMagnitude() < 1e-6f * from.sqrMagnitude()) axis = Vector3::Cross(Vector3::up(), from);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (a x b, |a||b| + a.b), normalised.
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    // For perpendicular unit vectors the cross product has length 1 and qw is 1; normalising gives
    // 0.7071 each, the half angle of 90 degrees.
    const double qw = aLength * bLength * (1.0 + dot);
    const double length = std::sqrt(cx * cx + cy * cy + cz * cz + qw * qw);
    return {static_cast<float>(cx / length), static_cast<float>(cy / length), static_cast<float>(cz / length),
            static_cast<float>(qw / length)};
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    const float sqr = Dot(rotation, rotation);
    if (!(sqr > 0.0f)) return identity();
    // Dividing by the squared length, not the length, makes this a true inverse for non-unit input
    // too: w = 2 gives w = 0.5.
    const float scale = 1.0f / sqr;
    return {-rotation.x * scale, -rotation.y * scale, -rotation.z * scale, rotation.w * scale};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The angle of the relative rotation from its vector and scalar parts: atan2 stays precise
    // for nearly equal rotations, where acos of the dot product rounds to 0.
    const Quaternion r = Inverse(a) * b;
    const double vx = r.x, vy = r.y, vz = r.z;
    const double sinHalf = std::sqrt(vx * vx + vy * vy + vz * vz);
    // Dropping the sign of w keeps the answer within 0 to 180: a relative w of -0.7071 means 90,
    // not 270.
    return static_cast<float>(2.0 * std::atan2(sinHalf, std::fabs(static_cast<double>(r.w))) * kRad2Deg);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double dot = static_cast<double>(a.x) * bx + static_cast<double>(a.y) * by + static_cast<double>(a.z) * bz +
                 static_cast<double>(a.w) * bw;
    // Negating b leaves its rotation unchanged but picks the shorter of the two arcs.
    if (dot < 0.0) {
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        dot = -dot;
    }
    double wa, wb;
    if (dot > 0.9999) {
        // Too close for sin(theta) to divide by; the chord and the arc agree here.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        // theta is half the rotation between the two. For a 90 degree turn at t = 0.5 both weights
        // are sin(22.5) / sin(45), about 0.541.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
                      static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // The same shorter-way choice as in SlerpUnclamped, folded into b's weight.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t, wb = t * sign;
    // Normalising a point on the straight chord is cheaper than Slerp but turns unevenly: a
    // quarter of the way through a 90 degree turn it has covered about 21.6 degrees, not 22.5.
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Returning to itself makes the arrival exact, and the zero test guards the division below.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    // Written as a negation so that a NaN length also yields the identity.
    if (!(length > 1e-6f)) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace engine
