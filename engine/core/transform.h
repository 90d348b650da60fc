#pragma once
// Transform: position, rotation and scale relative to the parent, and the ordered children.
// Every GameObject has exactly one, created with it and never removed. World values are computed
// through the parent chain on request; hierarchies in this game are shallow.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    // Reparents, keeping the world pose unless worldPositionStays is false. Moving under an object
    // of another scene moves the subtree into that scene; activation follows the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();

    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // out of range is our mistake: a failed check, then null
    // A direct child by name, or a descendant by "a/b" path.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;

    Vector3 position() const;
    void set_position(const Vector3& world);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    // The same, remembered under STAMP (non-zero) for this transform and every one above it: a
    // pass that asks for thousands of matrices in a frame, with no transform changing meanwhile,
    // works each shared parent out once. A new pass takes a new stamp from NewMemoStamp, which
    // every such pass shares, so that no two passes ever use the same one.
    const Matrix4x4& WorldMatrixFor(std::uint32_t stamp) const;
    static std::uint32_t NewMemoStamp();
    // rotation() and lossyScale() remembered the same way (the same arithmetic, so the same
    // answers), for passes that place thousands of colliders a step.
    const Quaternion& RotationFor(std::uint32_t stamp) const;
    const Vector3& LossyScaleFor(std::uint32_t stamp) const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());

    static void Reflect(TypeBuilder<Transform>& t);

private:
    friend class GameObject;
    friend class Runtime;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 memoWorld_;
    mutable std::uint32_t memoStamp_ = 0;
    mutable Quaternion memoRotation_;
    mutable Vector3 memoScale_;
    mutable std::uint32_t memoPoseStamp_ = 0;
};

}  // namespace engine
