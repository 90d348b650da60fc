/*
 * Builds game objects, keeps their cached active state current and searches the loaded scenes by
 * name, path or tag. Create goes through the runtime, which is also told when a component is
 * attached or an object's own active flag changes. SetActive updates the cached answers for the
 * subtree first and notifies the runtime afterwards. The searches walk the scenes in order, skip
 * objects awaiting destruction and rely on those cached answers.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

// The Transform is wired up by hand instead of through AttachComponent, so the runtime gets no
// OnComponentAdded for it. It is the first entry in components_, and transform_ is a plain pointer
// to what that list owns.
GameObject::GameObject(std::string name) {
    set_name(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->type_ = &TypeOf<Transform>();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Reads the parent's cached answer instead of climbing to the root, so a parent has to be
    // current before its children; the recursion below stores this object's answer first for that
    // reason.
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below depends only on this answer
    activeInHierarchy_ = now;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::MarkSeen(int frame) {
    // Siblings share their ancestors: the walk stops where this frame's mark already is.
    for (GameObject* go = this; go && go->lastSeenFrame_ != frame;) {
        go->lastSeenFrame_ = frame;
        Transform* parent = go->transform_->parent();
        go = parent ? &parent->gameObject() : nullptr;
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Taken before the flag changes, since the refresh overwrites it. Under an inactive parent the
    // answer is false before and after, yet the runtime is still notified.
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    Runtime::Current().OnActiveChanged(*this, wasActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type, std::uint16_t tickFlags) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = &type;
    if (auto* b = c->AsBehaviour()) b->tickFlags_ = tickFlags;
    components_.push_back(std::move(component));
    // Lookups remembered before this point may hold a null for the new component's type, so they
    // are dropped before the runtime hook runs. The back pointer, type and tick flags are set by
    // then too.
    ComponentsChanged();
    Runtime::Current().OnComponentAdded(*c);
}

std::string GameObject::ToString() const { return name() + " (engine.GameObject)"; }

namespace {

GameObject* FindByPath(std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    // "Car/Body/Wheel" splits into "Car" and "Body/Wheel". "Car/" leaves rest empty and so means
    // the same as "Car".
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (Scene* scene : Runtime::Current().ScenesInOrder())
        for (GameObject* go : scene->objects()) {
            // The first name has to match an object without a parent. When the rest of the path
            // fails under one such root, the search goes on to the next root of that name.
            if (go->destroyPending() || go->name() != first || go->transform().parent()) continue;
            if (rest.empty()) {
                if (go->activeInHierarchy()) return go;
                continue;
            }
            if (Transform* t = go->transform().Find(rest); t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    // A leading slash is dropped but still selects the path search: "/Car" matches just a root
    // object, while "Car" matches at any depth.
    if (name.find('/') != std::string_view::npos) return FindByPath(name.front() == '/' ? name.substr(1) : name);
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects())
            if (!go->destroyPending() && go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects())
            if (!go->destroyPending() && go->tag() == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return found;
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects())
            if (!go->destroyPending() && go->tag() == tag && go->activeInHierarchy()) found.push_back(go);
    return found;
}

// ---- Component --------------------------------------------------------------------------------

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
std::string Component::ToString() const { return gameObject_->name() + " (" + type_->fullName() + ")"; }

// ---- free functions ---------------------------------------------------------------------------

void Destroy(Object* object, float delaySeconds) { Runtime::Current().Destroy(object, delaySeconds); }
void DontDestroyOnLoad(Object* object) { Runtime::Current().DontDestroyOnLoad(object); }

}  // namespace engine
