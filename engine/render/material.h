#pragma once
// Material: the look of a surface as named shader properties. The lit shader reads "_Color"
// (base colour, alpha ignored: everything is opaque) and "_EmissionColor" (added unlit, for neon
// signs and headlights); the sky reads the properties RenderSettings lists. Any other name can be
// set and reads back what was set, so game code can keep its own values on a material. Reading a
// name that was never set gives the property's default: white for "_Color", black for other
// colours, 0 for floats. A property is either a colour or a float; setting one kind replaces the
// other.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Material final : public Object {
public:
    explicit Material(std::string shader = "Lit");

    const std::string& shader() const { return shader_; }

    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& value) { SetColor("_Color", value); }

    // A new material with the same shader and properties (what MeshRenderer::material() hands a
    // renderer so tinting one object leaves the others alone).
    std::shared_ptr<Material> Clone() const;

private:
    std::string shader_;
    std::map<std::string, std::variant<Color, float>, std::less<>> properties_;
};

}  // namespace engine
