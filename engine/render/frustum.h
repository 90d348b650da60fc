#pragma once
// Frustum: the six planes of a camera's view volume in world space, for culling boxes. A box is
// inside when it is not wholly behind any one plane, so boxes near a corner may pass though just
// outside (never the other way round: nothing visible is ever culled).

#include "engine/geometry/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

namespace engine {

class Camera;

struct Frustum {
    Vector4 planes[6];  // (normal, distance), normal pointing inside: inside when dot(n, p) + d >= 0

    // From a view-projection matrix with OpenGL clip conventions.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool Intersects(const Bounds& box) const;
};

}  // namespace engine
