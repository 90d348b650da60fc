/*
 * Checks Matrix4x4 against independent calculations: TRS against quaternion arithmetic, inverses
 * by multiplying back to the identity, and projections by where known corners land. The tests
 * share a small table of poses and two tolerant comparisons, since products of float matrices are
 * rarely exact. Results that are merely copied or chosen, such as a translation, a transpose or a
 * fallback matrix, are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/matrix4x4.h"
#include "math_test_util.h"

namespace engine {
namespace {

using test::Near;

// The reported index is into the flat column-major array, so element 13 is row 1 of column 3.
testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    const Matrix4x4 id = Matrix4x4::identity();
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.m[i] - id.m[i]) > tolerance)
            return testing::AssertionFailure() << "element " << i << " is " << m.m[i];
    return testing::AssertionSuccess();
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The last pose has a negative x scale, which mirrors, and the last two scale unevenly, so a wrong
// order of scale and rotation shows up.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, -60, 15}, {2, 0.5f, 3}},
    {{100, -40, 7}, {-80, 200, 45}, {-1, 1, 0.25f}},
};

TEST(Matrix4x4TRS, ScalesThenRotatesThenTranslatesInColumnMajorLayout) {
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        const Vector3 v{0.3f, -2, 5};
        // The same transform is computed without a matrix. MultiplyVector below must leave out the
        // position, while both point versions include it; they agree here because an affine matrix
        // has w = 1.
        const Vector3 expected = q * Vector3::Scale(p.scale, v) + p.position;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyVector(v), q * Vector3::Scale(p.scale, v), 1e-4f));
        // The renderer uploads m as is: translation lives in the last column.
        EXPECT_EQ(m.m[12], p.position.x);
        EXPECT_EQ(m.m[13], p.position.y);
        EXPECT_EQ(m.m[14], p.position.z);
        // Row 0, column 3 is the same element as m[12], which ties the (row, column) accessor to
        // the storage order.
        EXPECT_EQ(m(0, 3), p.position.x);
    }
}

// Matrix products do not commute, so a parent's matrix must stand to the left of its child's.
// Transposing only moves elements, hence the exact comparison.
TEST(Matrix4x4Ops, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, 90, 0), {1, 3, 1});
    const Vector3 v{1, 1, 1};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(v), a.MultiplyPoint(b.MultiplyPoint(v)), 1e-4f));
    EXPECT_EQ(a.transpose().transpose(), a);
    EXPECT_EQ(a.transpose()(1, 0), a(0, 1));
}

TEST(Matrix4x4Ops, InverseUndoesAffineAndProjectiveMatrices) {
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        EXPECT_TRUE(NearIdentity(m.inverse() * m, 1e-4f));
        EXPECT_TRUE(NearIdentity(m * m.inverse(), 1e-4f));
    }
    // A projection has a bottom row other than 0, 0, 0, 1, so an inverse that assumed an affine
    // matrix would fail here.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9, 0.1f, 1000);
    EXPECT_TRUE(NearIdentity(projection.inverse() * projection, 1e-4f));
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24);
    // Flattening y makes the determinant 0. There is no inverse then, and the zero matrix is
    // returned.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

// The camera looks along -z, so the near plane is at z = -0.5 and maps to depth -1, and the far
// plane maps to +1. MultiplyPoint divides by w, which brings the corner at half height 0.5 *
// tan(30°), about 0.289, to exactly 1.
TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumOntoOpenGLClipSpace) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 200;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    const float halfHeight = zNear * std::tan(fov * 0.5f * 3.14159265f / 180);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -zNear}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -zFar}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(p.MultiplyPoint({halfHeight * aspect, halfHeight, -zNear}), {1, 1, -1}));

    // A zero field of view, a zero aspect or equal planes would divide by zero, and give the
    // identity instead.
    EXPECT_EQ(Matrix4x4::Perspective(0, aspect, zNear, zFar), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Perspective(fov, 0, zNear, zFar), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Perspective(fov, aspect, 1, 1), Matrix4x4::identity());
}

// Near and far are distances in front of the camera, so the box runs from z = -0.5 to z = -50. A
// box without width gives the identity.
TEST(Matrix4x4Projection, OrthoMapsTheBoxOntoTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 50);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, -50}), {1, 1, 1}));
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::identity());
}

// Here forward is +z, unlike in the projections. Going forward by the distance between the points
// must land on the target. A right axis with no y part means the pose does not roll.
TEST(Matrix4x4LookAt, IsThePoseOfAnObjectFacingTheTarget) {
    const Vector3 from{3, 4, -2}, to{-1, 6, 10};
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_EQ(m.GetPosition(), from);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward() * Vector3::Distance(from, to)), to, 1e-4f));
    EXPECT_NEAR(m.MultiplyVector(Vector3::right()).y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
