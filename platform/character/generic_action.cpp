/*
 * Reads and writes controller fields by name through reflection, so callers need not know the
 * concrete chain type. Both accessors share one lookup; a failed write warns and returns false,
 * while a failed read quietly yields the fallback.
 */
#include "platform/character/generic_action.h"

#include <set>
#include <string>

#include "engine/core/log.h"

namespace platform::character {
namespace {

// Takes the first component that is a controller, is not pending destruction and has the field;
// owner is set only when one is found.
const engine::FieldInfo* FindCharacterField(engine::GameObject& character, std::string_view field,
                                            engine::Component*& owner) {
    for (const auto& c : character.components()) {
        if (c->destroyPending() || !dynamic_cast<IThirdPersonController*>(c.get())) continue;
        if (const engine::FieldInfo* f = c->type().FindField(field)) {
            owner = c.get();
            return f;
        }
    }
    return nullptr;
}

// The key joins object name and field, so characters sharing a name also share one warning per
// field.
void WarnMissing(engine::GameObject& character, std::string_view field) {
    static std::set<std::string> warned;
    std::string key = character.name() + "." + std::string(field);
    if (warned.insert(key).second)
        engine::Debug::LogWarning("no character controller field '" + std::string(field) + "' on '" + character.name() +
                                  "'");
}

}  // namespace

bool SetCharacterField(engine::GameObject& character, std::string_view field, const engine::Value& value) {
    engine::Component* owner = nullptr;
    const engine::FieldInfo* f = FindCharacterField(character, field, owner);
    // A field without a setter, or a value the setter refuses, gets the same warning as a missing
    // name.
    if (!f || !f->set || !f->set(*owner, value)) {
        WarnMissing(character, field);
        return false;
    }
    return true;
}

float GetCharacterFloat(engine::GameObject& character, std::string_view field, float fallback) {
    engine::Component* owner = nullptr;
    const engine::FieldInfo* f = FindCharacterField(character, field, owner);
    if (!f || !f->get) return fallback;
    float out = fallback;
    // A field that does not convert to a float counts as absent.
    if (!f->get(*owner).ToFloat(out)) return fallback;
    return out;
}

void GenericActionTrigger::Reflect(engine::TypeBuilder<GenericActionTrigger>& t) {
    t.Base<engine::Behaviour>();
    t.Field("playAnimation", &GenericActionTrigger::playAnimation)
        .Field("autoAction", &GenericActionTrigger::autoAction)
        .Field("animationDuration", &GenericActionTrigger::animationDuration)
        .Field("matchTarget", &GenericActionTrigger::matchTarget);
}

}  // namespace platform::character
