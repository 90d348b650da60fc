#pragma once
// Value: what the reflection registry hands across by name — to scene wiring, to Invoke and to the
// scenario runner. Basic kinds (bool, int, float, text), a reference to an engine object, or a list.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

enum class ValueKind { None, Bool, Int, Float, Text, Reference, List };

struct Value {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, std::vector<Value>>;
    Storage data;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(Ref<Object> v) : data(v) {}
    Value(std::vector<Value> v) : data(std::move(v)) {}

    ValueKind kind() const { return static_cast<ValueKind>(data.index()); }
    bool IsNone() const { return data.index() == 0; }

    // Conversions used when a Value feeds a parameter; false when the kinds cannot convert.
    bool ToBool(bool& out) const;
    bool ToInt(int& out) const;
    bool ToFloat(float& out) const;
    bool ToText(std::string& out) const;
    Object* ToObject() const;  // null when not a live reference

    // How the scenario runner and logs print it: true/false, numbers, text, "null", "[a, b]".
    std::string ToDisplay() const;
};

std::string_view ToString(ValueKind kind);

}  // namespace engine
