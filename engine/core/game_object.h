#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and an
// ordered list of components. The runtime owns every object; handles to it are Ref<GameObject>.
// Destroy is deferred to the end of the frame. An object is active in the hierarchy when it and
// all its ancestors are active; activation changes run the lifecycle of the whole subtree. That
// answer is kept per object and brought up to date by SetActive and every reparenting, because
// it is asked for thousands of times a frame (culling, queries, the lifecycle itself).

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
// One address per type, to key the per-object lookup memory with.
template <class T>
inline constexpr char kLookupKey = 0;
}  // namespace detail

class GameObject final : public Object {
public:
    // Creates an object in the scene being built, else in the active scene; under PARENT when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    // The frame a renderer on this object or below it was last seen by the main camera (-1:
    // never). The visibility pass marks the seen object and its ancestors, so that a character's
    // root can tell whether any of its parts is on screen without looking at them all.
    int lastSeenFrame() const { return lastSeenFrame_; }
    void MarkSeen(int frame);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T>
    T* AddComponent();

    // The first live component that is a T. Answers are remembered per object until its component
    // list changes: a dynamic_cast over every component is what most lookups would otherwise cost.
    template <class T>
    T* GetComponent() const {
        const void* key = &detail::kLookupKey<T>;
        for (const LookupEntry& entry : lookup_)
            if (entry.key == key) return static_cast<T*>(entry.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                found = t;
                break;
            }
        if (lookup_.size() < kLookupCapacity) lookup_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyPending() const { return destroyPending_; }
    const std::string& prefab() const { return prefab_; }
    // Set by Instantiate: the prefab this object was built from.
    void set_prefab(std::string prefab) { prefab_ = std::move(prefab); }

    // Scene queries over every loaded scene, in scene order then object order.
    static GameObject* Find(std::string_view name);  // active objects only; "a/b" is a path
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string ToString() const override;

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type, std::uint16_t tickFlags);
    // Recomputes activeInHierarchy_ from the parent and, where it changed, for the subtree.
    void RefreshActiveInHierarchy();

    // Forgets the remembered lookups; called whenever a component joins, leaves or is doomed.
    void ComponentsChanged() { lookup_.clear(); }

    struct LookupEntry {
        const void* key;  // identifies the type asked for
        void* found;      // the answer as that type's pointer, or null
    };
    static constexpr std::size_t kLookupCapacity = 16;

    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<LookupEntry> lookup_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int lastSeenFrame_ = -1;
    bool destroyPending_ = false;
    std::uint64_t serial_ = 0;  // creation order, for stable scene order
    std::string prefab_;        // the prefab this object was built from, if any
};

namespace detail {
template <class T>
std::uint16_t TickFlagsOf() {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        using Plain = void (Behaviour::*)();
        std::uint16_t flags = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) flags |= 1;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) flags |= 2;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) flags |= 4;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), Plain>) flags |= 8;
        if constexpr (!std::is_same_v<decltype(&T::OnAnimatorMove), Plain>) flags |= 16;
        using Touch = void (Behaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), Touch> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay), Touch> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit), Touch>)
            flags |= 32;
        using Overlap = void (Behaviour::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Overlap> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), Overlap> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), Overlap>)
            flags |= 64;
        if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), Plain> ||
                      !std::is_same_v<decltype(&T::OnBecameInvisible), Plain>)
            flags |= 128;
        if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Behaviour::*)(int)>) flags |= 256;
        return flags;
    } else {
        return 0;
    }
}
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added to an object");
    auto owned = std::make_unique<T>();
    T* component = owned.get();
    AttachComponent(std::move(owned), TypeOf<T>(), detail::TickFlagsOf<T>());
    return component;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform_->children())
        for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
