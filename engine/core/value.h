#pragma once
// Value: what the reflection registry hands across by name — to scene wiring, to Invoke and to the
// scenario runner. Basic kinds (bool, int, float, text), a reference to an engine object, a list, or
// a vector (a position or direction; two-component vectors keep z at 0).

#include <string>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {

enum class ValueKind { None, Bool, Int, Float, Text, Reference, List, Vector };

struct Value {
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, std::vector<Value>, Vector3>;
    Storage data;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(Ref<Object> v) : data(v) {}
    Value(std::vector<Value> v) : data(std::move(v)) {}
    Value(Vector3 v) : data(v) {}

    ValueKind kind() const { return static_cast<ValueKind>(data.index()); }
    bool IsNone() const { return data.index() == 0; }

    // Conversions used when a Value feeds a parameter; false when the kinds cannot convert.
    bool ToBool(bool& out) const;
    bool ToInt(int& out) const;
    bool ToFloat(float& out) const;
    bool ToText(std::string& out) const;
    Object* ToObject() const;  // null when not a live reference

    // How the scenario runner and logs print it: true/false, numbers, text, "null", "[a, b]", "x,y,z".
    std::string ToDisplay() const;
};

std::string_view ToString(ValueKind kind);

}  // namespace engine
