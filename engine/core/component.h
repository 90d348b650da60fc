#pragma once
// Component: a piece of behaviour or data attached to a GameObject. The object owns its
// components; the component knows its object and its registered type. Components that take part
// in the frame (callbacks, enable flag, routines) derive from Behaviour.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // "Object (game.SoundManager)": the object's name and the component's full type name.
    std::string ToString() const override;
    // Destroy was called; the component goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    // This component as a Behaviour, or null: the frame's passes ask it of every component of
    // the objects they visit, and a dynamic_cast costs a walk of the class tree each time.
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool destroyPending_ = false;
};

}  // namespace engine
