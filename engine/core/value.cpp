/*
 * Turns a dynamically typed value into the type a parameter needs, or into printable text. Each
 * conversion asks the variant for the alternatives it accepts, writes the result and reports true;
 * for other kinds it reports false and leaves the output argument untouched. The display path
 * switches on the kind, which is the variant's index cast to the enum, so the enum and the storage
 * alternatives must stay in the same order.
 */
#include "engine/core/value.h"

#include <cmath>
#include <sstream>

namespace engine {

bool Value::ToBool(bool& out) const {
    if (auto* b = std::get_if<bool>(&data)) return out = *b, true;
    if (auto* i = std::get_if<int>(&data)) return out = *i != 0, true;
    return false;
}

bool Value::ToInt(int& out) const {
    if (auto* i = std::get_if<int>(&data)) return out = *i, true;
    if (auto* b = std::get_if<bool>(&data)) return out = *b ? 1 : 0, true;
    // NaN fails the first test because it differs from itself, and infinity fails the second. The
    // limit is the largest float below 2 to the 31st, so the cast that follows cannot overflow an
    // int.
    if (auto* f = std::get_if<float>(&data)) {
        // Only whole numbers convert: 2.5 into an int parameter is a mistake, not 2.
        if (std::nearbyint(*f) != *f || std::abs(*f) > 2147483520.0f) return false;
        return out = static_cast<int>(*f), true;
    }
    return false;
}

bool Value::ToFloat(float& out) const {
    if (auto* f = std::get_if<float>(&data)) return out = *f, true;
    // Integers beyond 16777216 can lose their last digits here: 16777217 becomes 16777216.
    if (auto* i = std::get_if<int>(&data)) return out = static_cast<float>(*i), true;
    return false;
}

bool Value::ToText(std::string& out) const {
    if (auto* s = std::get_if<std::string>(&data)) return out = *s, true;
    return false;
}

Object* Value::ToObject() const {
    if (auto* r = std::get_if<Ref<Object>>(&data)) return r->Get();
    return nullptr;
}

std::string Value::ToDisplay() const {
    switch (kind()) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return std::get<bool>(data) ? "true" : "false";
        case ValueKind::Int: return std::to_string(std::get<int>(data));
        case ValueKind::Float: {
            std::ostringstream out;
            // Default stream formatting keeps six significant digits, so 1234567 prints as
            // 1.23457e+06.
            out << std::get<float>(data);
            return out.str();
        }
        case ValueKind::Text: return std::get<std::string>(data);
        case ValueKind::Reference: {
            Object* o = ToObject();
            return o ? o->name() : "null";
        }
        case ValueKind::List: {
            std::string s = "[";
            const auto& items = std::get<std::vector<Value>>(data);
            // Recurses into nested lists; text items are added without quotes.
            for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i].ToDisplay();
            return s + "]";
        }
        case ValueKind::Vector: {
            const Vector3& v = std::get<Vector3>(data);
            std::ostringstream out;
            out << v.x << ',' << v.y << ',' << v.z;
            return out.str();
        }
    }
    return "nothing";
}

std::string_view ToString(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Text: return "text";
        case ValueKind::Reference: return "reference";
        case ValueKind::List: return "list";
        case ValueKind::Vector: return "vector";
    }
    return "nothing";
}

}  // namespace engine
