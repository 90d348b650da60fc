#pragma once
// Prefabs: named factories that build an object tree. Instantiate creates the root, runs the
// factory and only then wakes the new components, so fields set by the factory are in place
// before Awake, as with a scene. An object made from a prefab remembers it, so a scene object can
// serve as a template too.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Transform;

using PrefabFactory = std::function<void(GameObject& root)>;

struct Prefabs {
    static void Register(std::string name, PrefabFactory factory);
    static bool Has(std::string_view name);
    static void Clear();
};

// Null (and an error line) when no prefab of that name is registered.
GameObject* Instantiate(std::string_view prefab, const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);
// Builds another object from the prefab TEMPLATE was made from.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
