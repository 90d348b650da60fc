/*
 * Turns a view-projection matrix into six inward-facing planes and tests boxes against them,
 * stopping at the first plane that has the whole box behind it.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Clip space keeps -w <= x <= w, so r3 + r0 and r3 - r0 are the two x limits.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    f.planes[0] = r3 + r0;  // left
    f.planes[1] = r3 - r0;  // right
    f.planes[2] = r3 + r1;  // bottom
    f.planes[3] = r3 - r1;  // top
    f.planes[4] = r3 + r2;  // near
    f.planes[5] = r3 - r2;  // far
    for (Vector4& p : f.planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0) p = p / length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        // The box's reach towards the plane's inside against its centre's distance.
        const float reach = std::fabs(p.x) * box.extents.x + std::fabs(p.y) * box.extents.y +
                            std::fabs(p.z) * box.extents.z;
        const float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        // With normal (1,0,0), centre x -3 and reach 2, the sum is -1: culled.
        if (distance + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
