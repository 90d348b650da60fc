/*
 * Stores a surface's properties in one map whose values hold either a colour or a float. Setters
 * overwrite the whole value, whichever kind it was. Getters check the kind and fall back to a
 * default, so a lookup needs no prior HasProperty.
 */
#include "engine/render/material.h"

#include "engine/core/assets.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) {
    properties_.emplace("_Color", Color::white());
    properties_.emplace("_EmissionColor", Color::black());
}

void Material::SetColor(std::string_view name, const Color& value) {
    auto it = properties_.find(name);
    // The map's transparent comparator lets find take the view directly; a string is built only
    // for a new name.
    if (it == properties_.end()) properties_.emplace(std::string(name), value);
    else it->second = value;
}

Color Material::GetColor(std::string_view name) const {
    auto it = properties_.find(name);
    // After SetFloat("_Color", 1) the variant holds no Color, so this falls through and gives
    // white.
    if (it != properties_.end())
        if (const Color* c = std::get_if<Color>(&it->second)) return *c;
    return name == "_Color" ? Color::white() : Color::black();
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = properties_.find(name);
    if (it == properties_.end()) properties_.emplace(std::string(name), value);
    else it->second = value;
}

float Material::GetFloat(std::string_view name) const {
    auto it = properties_.find(name);
    if (it != properties_.end())
        if (const float* f = std::get_if<float>(&it->second)) return *f;
    return 0.0f;
}

bool Material::HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }

std::shared_ptr<Material> Material::Clone() const {
    auto copy = Assets::Create<Material>(name() + " (Instance)", shader_);
    // Overwrites the constructor's two defaults; values are copied, so later edits stay separate.
    copy->properties_ = properties_;
    return copy;
}

}  // namespace engine
