#pragma once
// Bounds: an axis-aligned box given by its centre and extents (half the size). Extents are never
// negative; a default Bounds is the empty point at the origin. Used for mesh bounds, renderer
// bounds in world space and the visibility test against a camera's frustum.

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(Abs(size) * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi);
    // Grows to include POINT (or the whole of OTHER).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to POINT (POINT itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;

    // The axis-aligned box around this one after MATRIX (an affine transform).
    Bounds Transformed(const Matrix4x4& matrix) const;

    static Vector3 Abs(const Vector3& v);
};

}  // namespace engine
