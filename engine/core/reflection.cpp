#include "engine/core/reflection.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

TypeInfo::TypeInfo(std::string fullName, std::function<bool(const Object&)> isInstance)
    : fullName_(std::move(fullName)), isInstance_(std::move(isInstance)) {
    auto dot = fullName_.rfind('.');
    name_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
}

const std::vector<OperationInfo>* TypeInfo::FindOperations(std::string_view name) const {
    if (auto it = operations_.find(name); it != operations_.end()) return &it->second;
    for (const TypeInfo* base : bases_)
        if (auto* found = base->FindOperations(name)) return found;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name, std::size_t argumentCount) const {
    if (auto it = operations_.find(name); it != operations_.end())
        for (const OperationInfo& op : it->second)
            if (op.parameters.size() == argumentCount) return &op;
    for (const TypeInfo* base : bases_)
        if (auto* found = base->FindOperation(name, argumentCount)) return found;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    if (auto it = fields_.find(name); it != fields_.end()) return &it->second;
    for (const TypeInfo* base : bases_)
        if (auto* found = base->FindField(name)) return found;
    return nullptr;
}

void TypeInfo::AddOperation(OperationInfo op) {
    auto& overloads = operations_[op.name];
    overloads.push_back(std::move(op));
}

void TypeInfo::AddField(FieldInfo field) {
    std::string key = field.name;
    fields_.insert_or_assign(std::move(key), std::move(field));
}

namespace {
// Each name with the types registered under it, first registered first.
std::map<std::string, std::vector<const TypeInfo*>, std::less<>>& Types() {
    static std::map<std::string, std::vector<const TypeInfo*>, std::less<>> types;
    return types;
}

void AddUnder(const std::string& name, const TypeInfo* type) {
    std::vector<const TypeInfo*>& named = Types()[name];
    if (std::find(named.begin(), named.end(), type) == named.end()) named.push_back(type);
}
}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    if (auto it = types.find(name); it != types.end() && !it->second.empty()) return it->second.front();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::FindAll(std::string_view name) {
    auto& types = Types();
    if (auto it = types.find(name); it != types.end()) return it->second;
    return {};
}

void TypeRegistry::Add(const TypeInfo* type) {
    AddUnder(type->name(), type);
    AddUnder(type->fullName(), type);
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [key, named] : Types())
        for (const TypeInfo* type : named)
            if (key == type->fullName()) all.push_back(type);
    return all;
}

std::optional<Value> ParseAs(ValueKind kind, std::string_view text) {
    switch (kind) {
        case ValueKind::Bool:
            if (text == "true") return Value(true);
            if (text == "false") return Value(false);
            return std::nullopt;
        case ValueKind::Int: {
            int v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return Value(v);
        }
        case ValueKind::Float: {
            float v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
            return Value(v);
        }
        case ValueKind::Text: return Value(std::string(text));
        default: return std::nullopt;
    }
}

std::optional<std::string> ConvertArguments(const OperationInfo& op, std::span<const Value> in,
                                            std::vector<Value>& out) {
    out.clear();
    if (in.size() != op.parameters.size())
        return op.name + " takes " + std::to_string(op.parameters.size()) + " argument(s), not " +
               std::to_string(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        ValueKind want = op.parameters[i];
        const Value& v = in[i];
        std::optional<Value> converted;
        if (std::string text; v.ToText(text) && want != ValueKind::Text) {
            converted = ParseAs(want, text);
        } else {
            bool b;
            int n;
            float f;
            std::string s;
            switch (want) {
                case ValueKind::Bool:
                    if (v.ToBool(b)) converted = Value(b);
                    break;
                case ValueKind::Int:
                    if (v.ToInt(n)) converted = Value(n);
                    break;
                case ValueKind::Float:
                    if (v.ToFloat(f)) converted = Value(f);
                    break;
                case ValueKind::Text:
                    if (v.ToText(s)) converted = Value(s);
                    break;
                default: break;
            }
        }
        if (!converted)
            return "argument " + std::to_string(i + 1) + " of " + op.name + " must be " + std::string(ToString(want)) +
                   ", not '" + v.ToDisplay() + "'";
        out.push_back(std::move(*converted));
    }
    return std::nullopt;
}

}  // namespace engine
