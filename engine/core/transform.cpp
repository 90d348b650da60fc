/*
 * Keeps the transform tree and turns local position, rotation and scale into world values. The
 * local values are the source of truth: the plain world getters recurse up through parent_ on each
 * call, and the world setters take out the parent's part before storing. WorldMatrixFor,
 * RotationFor and LossyScaleFor instead remember results under a stamp from NewMemoStamp, so
 * lookups sharing a stamp share the work on common ancestors. Reparenting also updates the
 * object's active state and, where needed, its scene.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent meets this transform if the two are the same or the parent
    // lies below it. Linking them would close a loop that root() and the world getters never
    // leave.
    for (Transform* t = newParent; t; t = t->parent_)
        if (!NS_CHECK(t != this, "cannot make '" + gameObject().name() + "' a child of its own descendant")) return;
    // The world pose must be read while parent_ is still the old parent; later the same getters
    // would answer for the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject& self = gameObject();
    bool wasActive = self.activeInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    self.RefreshActiveInHierarchy();
    // A transform detached to no parent stays in its current scene; only a new parent can move it
    // to another.
    if (newParent) {
        newParent->children_.push_back(this);
        if (newParent->gameObject().scene() != self.scene())
            Runtime::Current().MoveToScene(self, *newParent->gameObject().scene());
    }
    // Otherwise the local values stand and the object lands relative to its new parent. For scale,
    // a world 6 under a parent of 2 becomes local 3; a parent axis of 0 gives 0 instead of
    // dividing by zero.
    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale = Vector3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                             parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                             parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    }
    Runtime::Current().OnActiveChanged(self, wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (!NS_CHECK(index >= 0 && index < childCount(), "Transform child out of bounds: '" + gameObject().name() +
                                                          "' has " + std::to_string(childCount()) +
                                                          " children, asked for " + std::to_string(index)))
        return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Takes one name per turn: "a/b" looks for a among the direct children, then b among a's. The
    // first match is final, so a second child called a is not tried if the first has no b. An
    // empty path gives this transform.
    while (!path.empty()) {
        std::string_view part = path.substr(0, path.find('/'));
        path = part.size() < path.size() ? path.substr(part.size() + 1) : std::string_view{};
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == part && !child->gameObject().destroyPending()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots are in no children_ list, so their index comes from the scene's object order,
        // which is also why SetSiblingIndex leaves them alone.
        auto roots = gameObject().scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed before clamping, so the range covers the other siblings: in A, B, C, moving A to 2
    // gives B, C, A, and the huge index from SetAsLastSibling clamps to 2 as well.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::set_position(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::set_rotation(const Quaternion& world) {
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

// Multiplies axis by axis and ignores rotation, so a rotated child of an unevenly scaled parent
// gets an approximation; the matrix keeps the skew.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    return Vector3::Scale(parent_->lossyScale(), localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

const Matrix4x4& Transform::WorldMatrixFor(std::uint32_t stamp) const {
    // Stamp 0 always recomputes. Any other stamp keeps its first answer even if a local value or
    // parent changes afterwards, so take a new stamp after moving something.
    if (memoStamp_ != stamp || stamp == 0) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        memoWorld_ = parent_ ? parent_->WorldMatrixFor(stamp) * local : local;
        memoStamp_ = stamp;
    }
    return memoWorld_;
}

std::uint32_t Transform::NewMemoStamp() {
    // Per thread: runtimes on other threads have transforms of their own.
    thread_local std::uint32_t counter = 0;
    if (++counter == 0) ++counter;  // 0 means "not remembered"
    return counter;
}

const Quaternion& Transform::RotationFor(std::uint32_t stamp) const {
    if (memoPoseStamp_ != stamp || stamp == 0) {
        memoRotation_ = parent_ ? parent_->RotationFor(stamp) * localRotation : localRotation;
        memoScale_ = parent_ ? Vector3::Scale(parent_->LossyScaleFor(stamp), localScale) : localScale;
        memoPoseStamp_ = stamp;
    }
    return memoRotation_;
}

const Vector3& Transform::LossyScaleFor(std::uint32_t stamp) const {
    RotationFor(stamp);  // both are remembered together
    return memoScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scales, rotates, then offsets, and hands the result up. Unrotated, x = 1 with scale 2 and
    // position 5 gives 7.
    Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes the outermost ancestor first, then this level in reverse order: 7 - 5 = 2, and 2 / 2
    // = 1. An axis scaled to 0 can't be undone and gives 0.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation) * (p - localPosition);
    return Vector3{localScale.x != 0 ? unrotated.x / localScale.x : 0,
                   localScale.y != 0 ? unrotated.y / localScale.y : 0,
                   localScale.z != 0 ? unrotated.z / localScale.z : 0};
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    set_position(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeToSelf) localRotation = localRotation * r;
    else set_rotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.Property("childCount", [](Transform& tr) { return tr.childCount(); });
}

}  // namespace engine
