#pragma once
// Matrix4x4: an affine or projective transform, stored column-major (m[column * 4 + row]) so it
// uploads to OpenGL as is. Vectors are columns: M * v, and A * B applies B first. Projections
// follow OpenGL clip conventions: the camera looks down -z in view space and depth maps to
// [-1, 1] in normalised device coordinates.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr Vector4 GetColumn(int column) const {
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int column, const Vector4& v) {
        m[column * 4] = v.x, m[column * 4 + 1] = v.y, m[column * 4 + 2] = v.z, m[column * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, const Vector4& v) {
        m[row] = v.x, m[4 + row] = v.y, m[8 + row] = v.z, m[12 + row] = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // OpenGL perspective projection; fieldOfView is the vertical angle in degrees. Degenerate
    // arguments (fov outside (0, 180), aspect <= 0, near == far) give the identity.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    // OpenGL orthographic projection of the box; a zero-width side gives the identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The transform of an object at from whose +z faces to, up leaning towards up (as
    // Quaternion::LookRotation). This is an object's pose, not a view matrix: a camera's view
    // matrix is its inverse with z negated.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // Full projective transform of a point, divided through by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform of a point: faster, ignores the projective row.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, for directions.
    Vector3 MultiplyVector(const Vector3& vector) const;

    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine
