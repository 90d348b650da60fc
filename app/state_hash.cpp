/*
 * Folds the loaded scenes into one 64-bit number by feeding a single running hash, scene by scene,
 * object by object, component by component, field by field. The walk order is part of the result,
 * so the same objects listed in another order hash differently.
 */
#include "app/state_hash.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "engine/core/transform.h"

namespace app {
namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Xor first, then multiply; the unsigned product wraps, which is well defined.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Text(std::string_view s) {
        Bytes(s.data(), s.size());
        // The closing zero byte keeps neighbouring texts apart: "ab" then "c" would otherwise feed
        // the same bytes as "a" then "bc".
        Bytes("\0", 1);
    }
    void Float(float f) {
        if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same state
        std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
    void Vec(const engine::Vector3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
};

void HashValue(Fnv& fnv, const engine::Value& value) {
    fnv.Bytes("v", 1);
    // The kind goes in ahead of the content, so values of different kinds that display alike still
    // feed different bytes.
    auto kind = static_cast<unsigned char>(value.kind());
    fnv.Bytes(&kind, 1);
    switch (value.kind()) {
        case engine::ValueKind::Float: fnv.Float(std::get<float>(value.data)); break;
        case engine::ValueKind::List:
            // Items recurse through the same function, so floats inside a list are hashed by their
            // bits too.
            for (const engine::Value& item : std::get<std::vector<engine::Value>>(value.data)) HashValue(fnv, item);
            break;
        // The remaining kinds count only as far as their display text tells them apart.
        default: fnv.Text(value.ToDisplay()); break;
    }
}

}  // namespace

std::uint64_t StateHash(engine::Runtime& runtime) {
    Fnv fnv;
    for (engine::Scene* scene : runtime.ScenesInOrder()) {
        fnv.Text(scene->name());
        for (engine::GameObject* go : scene->objects()) {
            fnv.Text(go->name());
            fnv.Text(go->tag());
            fnv.Bytes(go->activeSelf() ? "1" : "0", 1);
            const engine::Transform& t = go->transform();
            fnv.Vec(t.localPosition);
            fnv.Float(t.localRotation.x);
            fnv.Float(t.localRotation.y);
            fnv.Float(t.localRotation.z);
            fnv.Float(t.localRotation.w);
            fnv.Vec(t.localScale);
            for (const auto& c : go->components()) {
                fnv.Text(c->type().fullName());
                c->type().ForEachField([&](const engine::FieldInfo& field) {
                    // A static field belongs to the type, not to this component, so it is left
                    // out.
                    if (field.isStatic) return;
                    fnv.Text(field.name);
                    HashValue(fnv, field.get(*c));
                });
            }
        }
    }
    return fnv.h;
}

}  // namespace app
