/*
 * Keeps an axis-aligned box as centre and extents, and works on its two corners whenever it grows
 * or is queried. Growth takes the outermost corners and passes them through SetMinMax, which
 * restores the centre form. The queries count the faces as part of the box.
 */
#include "engine/geometry/bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 Bounds::Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Sorting per axis lets the corners come in any order and keeps the extents from going negative.
void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
    const Vector3 a = Vector3::Min(lo, hi), b = Vector3::Max(lo, hi);
    center = (a + b) * 0.5f;
    extents = (b - a) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes overlap only if their ranges meet on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // The new extents are the old ones projected through the absolute rotation-and-scale part,
    // which is exact for the box around the transformed box and costs no corner loop.
    Bounds out;
    out.center = m.MultiplyPoint3x4(center);
    // A row of (0, 1, 0) with extents (1, 2, 3) gives 2. Translation moves only the centre.
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y +
                           std::fabs(m(row, 2)) * extents.z;
    return out;
}

}  // namespace engine
