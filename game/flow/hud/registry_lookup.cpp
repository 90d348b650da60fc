/*
 * Lets HUD code read fields and run operations on components it knows only by registered name. A
 * name is resolved to a live object and its type, then the member is looked up on that type.
 * Whatever cannot be found yields an empty result and a warning given once per type and member, so
 * a lookup repeated every frame does not flood the log.
 */
#include "game/flow/hud/registry_lookup.h"

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace game::hud {
namespace {

std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

void WarnOnce(const std::string& key, const std::string& text) {
    // insert reports true only for a key not yet in the set, which is what limits the warning to
    // one.
    if (Warned().insert(key).second) engine::Debug::LogWarning(text);
}

// Takes the first match in scene order, then object order, then component order. Objects and
// components already marked for destruction are passed over, and without a current runtime the
// result is null.
engine::Object* FirstLive(const engine::TypeInfo& type) {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    if (!rt) return nullptr;
    for (engine::Scene* scene : rt->ScenesInOrder())
        for (engine::GameObject* go : scene->objects()) {
            if (go->destroyPending()) continue;
            for (const auto& c : go->components())
                if (!c->destroyPending() && type.IsInstance(*c)) return c.get();
        }
    return nullptr;
}

struct Found {
    engine::Object* object = nullptr;
    const engine::TypeInfo* type = nullptr;
};

// The live component registered as TYPENAME and its type. When several types share the name, the
// first one with a live component is taken.
Found FindLive(std::string_view typeName) {
    for (const engine::TypeInfo* type : engine::TypeRegistry::FindAll(typeName)) {
        // A static "instance" field is preferred, which saves the scan of the scenes; if it is
        // absent or holds null, the scan decides.
        if (const engine::FieldInfo* field = type->FindField("instance"); field && field->isStatic && field->getStatic)
            if (engine::Object* o = field->getStatic().ToObject()) return {o, type};
        if (engine::Object* o = FirstLive(*type)) return {o, type};
    }
    return {};
}

}  // namespace

engine::Object* FindByTypeName(std::string_view typeName) { return FindLive(typeName).object; }

engine::Value ReadField(std::string_view typeName, std::string_view field) {
    const Found found = FindLive(typeName);
    engine::Object* target = found.object;
    std::string key = std::string(typeName) + "." + std::string(field);
    if (!target) {
        WarnOnce(key, "UIManager: no live " + std::string(typeName) + " in the scene; " + key + " is skipped.");
        return {};
    }
    const engine::TypeInfo* type = found.type;
    const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info) {
        WarnOnce(key, "UIManager: " + std::string(typeName) + " registers no field " + key + ".");
        return {};
    }
    return info->get(*target);
}

bool InvokeByName(std::string_view typeName, std::string_view operation) {
    std::string key = std::string(typeName) + "." + std::string(operation);
    const Found found = FindLive(typeName);
    // With no live object the type is still looked up by name, so the warning can tell an unknown
    // type, an unregistered operation and a missing object apart.
    const engine::TypeInfo* type = found.type ? found.type : engine::TypeRegistry::Find(typeName);
    if (!type) {
        WarnOnce(key, "HUD: the type " + std::string(typeName) + " is not in this build; " + key + " does nothing.");
        return false;
    }
    // The 0 asks for the form taking no arguments, matching the empty list passed to invoke.
    const engine::OperationInfo* op = type->FindOperation(operation, 0);
    if (!op) {
        WarnOnce(key, "HUD: " + std::string(typeName) + " registers no operation " + key + ".");
        return false;
    }
    engine::Object* target = found.object;
    if (!target) {
        WarnOnce(key, "HUD: no live " + std::string(typeName) + " in the scene; " + key + " does nothing.");
        return false;
    }
    // A behaviour runs under the runtime's Guard, labelled with the key; other objects are invoked
    // directly. The true returned afterwards means the operation was found and started, not that
    // it achieved anything.
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(target))
        engine::Runtime::Guard(*behaviour, key.c_str(), [&] { op->invoke(*target, {}); });
    else op->invoke(*target, {});
    return true;
}

// Forgets the keys, so a problem that persists is reported once more.
void ResetLookupWarnings() { Warned().clear(); }

}  // namespace game::hud
