/*
 * Keeps weak handles to switched-off objects in waiting_ and lends the newest first. Return, Take
 * and size begin by dropping handles whose object is gone or about to be destroyed, so capacity
 * counts usable objects and Take need not test the handle it pops.
 */
#include "engine/core/object_pool.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// The components are walked in place: GetComponents would build a list at every return and lend.
template <class Visit>
void ForEachReusable(GameObject& object, Visit&& visit) {
    for (const auto& component : object.components())
        if (auto* reusable = dynamic_cast<IReusable*>(component.get()); reusable && !component->destroyPending())
            visit(*reusable);
}

}  // namespace

void ObjectPool::ForgetVanished() {
    // The empty test must come first: -> on an empty Ref throws NullReference.
    std::erase_if(waiting_, [](const Ref<GameObject>& o) { return !o || o->destroyPending(); });
}

bool ObjectPool::Return(GameObject& object) {
    ForgetVanished();
    // The test is >= because set_capacity can go below the number already waiting; Holds keeps one
    // object from being pooled, and so lent, twice.
    if (waiting_.size() >= capacity_ || object.destroyPending() || Holds(object)) return false;
    bool ready = true;
    // After one refusal the remaining components are not asked, and nothing on the object has been
    // changed yet.
    ForEachReusable(object, [&ready](IReusable& r) { ready = ready && r.ReadyForReuse(); });
    if (!ready) return false;
    object.SetActive(false);
    waiting_.emplace_back(&object);
    return true;
}

GameObject* ObjectPool::Take(const Vector3& position, const Quaternion& rotation, Transform* parent) {
    ForgetVanished();
    if (waiting_.empty()) return nullptr;
    GameObject* object = waiting_.back().Get();
    waiting_.pop_back();
    Transform& t = object->transform();
    if (t.parent() != parent) t.SetParent(parent, false);
    t.set_position(position);
    t.set_rotation(rotation);
    object->SetActive(true);
    ForEachReusable(*object, [](IReusable& r) { r.OnReuse(); });
    return object;
}

std::size_t ObjectPool::size() {
    ForgetVanished();
    return waiting_.size();
}

bool ObjectPool::Holds(const GameObject& object) const {
    // An empty handle yields null, which never equals &object, so no pruning is needed first.
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&object](const Ref<GameObject>& o) { return o.Get() == &object; });
}

}  // namespace engine
