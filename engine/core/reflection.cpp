/*
 * Describes types at run time by their operations and fields, finds those types by name, and turns
 * call arguments into the kinds an operation takes. TypeInfo lookups search the type itself, then
 * its bases. TypeRegistry files each type under its short and its full name. ConvertArguments
 * parses arguments given as text, resolving object names against the current Runtime's scenes and
 * then the loaded assets, and checks or converts arguments that are already typed. The registry
 * takes no lock.
 */
#include "engine/core/reflection.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

TypeInfo::TypeInfo(std::string fullName, std::function<bool(const Object&)> isInstance)
    : fullName_(std::move(fullName)), isInstance_(std::move(isInstance)) {
    // "game.SoundManager" gives the short name "SoundManager"; a name without a dot is its own
    // short name. The member is read here because the parameter has been moved from.
    auto dot = fullName_.rfind('.');
    name_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
}

// The nearest type that has the name answers with its own overloads alone; those of its bases are
// not merged in. Bases are searched depth first, in their stored order.
const std::vector<OperationInfo>* TypeInfo::FindOperations(std::string_view name) const {
    if (auto it = operations_.find(name); it != operations_.end()) return &it->second;
    for (const TypeInfo* base : bases_)
        if (auto* found = base->FindOperations(name)) return found;
    return nullptr;
}

// Unlike FindOperations, a type that has the name but no overload of this length does not end the
// search: if the type has Play with one parameter and its base has Play with none, asking for 0
// arguments finds the base's. Between overloads of equal length the first added wins.
const OperationInfo* TypeInfo::FindOperation(std::string_view name, std::size_t argumentCount) const {
    if (auto it = operations_.find(name); it != operations_.end())
        for (const OperationInfo& op : it->second)
            if (op.parameters.size() == argumentCount) return &op;
    for (const TypeInfo* base : bases_)
        if (auto* found = base->FindOperation(name, argumentCount)) return found;
    return nullptr;
}

// The type's own field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    if (auto it = fields_.find(name); it != fields_.end()) return &it->second;
    for (const TypeInfo* base : bases_)
        if (auto* found = base->FindField(name)) return found;
    return nullptr;
}

void TypeInfo::AddOperation(OperationInfo op) {
    // The name is copied as the key before op is moved. Adding an overload may move the others of
    // that name in memory, so pointers from FindOperation must not be kept across this call.
    auto& overloads = operations_[op.name];
    overloads.push_back(std::move(op));
}

void TypeInfo::AddField(FieldInfo field) {
    // The key is a separate copy because the field itself is moved in the same call. Adding a name
    // again replaces the earlier field.
    std::string key = field.name;
    fields_.insert_or_assign(std::move(key), std::move(field));
}

namespace {
// Each name with the types registered under it, first registered first.
std::map<std::string, std::vector<const TypeInfo*>, std::less<>>& Types() {
    // Built on first use, so types can be registered from static initialisers in other files.
    static std::map<std::string, std::vector<const TypeInfo*>, std::less<>> types;
    return types;
}

void AddUnder(const std::string& name, const TypeInfo* type) {
    std::vector<const TypeInfo*>& named = Types()[name];
    // For a type without a namespace both names are equal and Add comes here twice with the same
    // key; this check keeps one entry.
    if (std::find(named.begin(), named.end(), type) == named.end()) named.push_back(type);
}
}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    // When several types share a short name, the first registered is returned; FindAll gives them
    // all.
    if (auto it = types.find(name); it != types.end() && !it->second.empty()) return it->second.front();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::FindAll(std::string_view name) {
    auto& types = Types();
    if (auto it = types.find(name); it != types.end()) return it->second;
    return {};
}

// The pointer itself is stored, so the TypeInfo must outlive its use through the registry.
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
            // The whole text must be a number: "12a" stops before the end, while an empty text,
            // "+5" or a value too large for int sets ec.
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return Value(v);
        }
        case ValueKind::Float: {
            float v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars also reads "inf" and "nan", so those are turned away by the isfinite
            // test.
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
            return Value(v);
        }
        case ValueKind::Text: return Value(std::string(text));
        // Kinds that need a ParameterInfo, such as references and vectors, are handled by
        // ParseItem instead.
        default: return std::nullopt;
    }
}

namespace {

// A scene object by path from a scene root, through inactive objects too (a hidden panel is what
// SetActivePanel is given), or, for a bare name, the first object of that name, active ones first.
GameObject* FindArgumentObject(std::string_view path) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt || path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    // "/Canvas/Panel/Title" gives first "Canvas" and rest "Panel/Title"; "Canvas" alone leaves
    // rest empty.
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects()) {
            // This pass takes scene roots only. Several roots may share a name, so when rest is
            // not found under one, the search goes on to the next.
            if (go->destroyPending() || go->transform().parent() || go->name() != first) continue;
            if (rest.empty()) return go;
            if (Transform* t = go->transform().Find(rest)) return &t->gameObject();
        }
    // A path with further steps is never matched by bare name; the second pass, at any depth, is
    // for single names.
    if (!rest.empty()) return nullptr;
    GameObject* inactive = nullptr;
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects()) {
            if (go->destroyPending() || go->name() != path) continue;
            if (go->activeInHierarchy()) return go;
            // Remembers the first inactive match while the loop goes on looking for an active one.
            if (!inactive) inactive = go;
        }
    return inactive;
}

// TEXT as the object PARAMETER wants: the named scene object itself, its transform or its
// component of that type, else a loaded asset of that name. Null when nothing fits.
Object* ResolveObjectArgument(std::string_view text, const ParameterInfo& parameter) {
    if (!parameter.accepts) return nullptr;
    if (GameObject* go = FindArgumentObject(text)) {
        // The order decides what a name means: the object itself, then its transform, then the
        // first component that fits.
        if (parameter.accepts(*go)) return go;
        if (parameter.accepts(go->transform())) return &go->transform();
        for (const auto& component : go->components())
            if (parameter.accepts(*component)) return component.get();
        // A scene object of that name ends the search even when nothing on it fits; assets are
        // tried only when no such object exists.
        return nullptr;
    }
    return Assets::Find(text, parameter.accepts).get();
}

// Empty text gives no items, but empty places count: "a,,b" gives three items and "a," gives two.
// Spaces are kept, so "1, 2" yields " 2", which does not parse as a number. The views point into
// the text and must not outlive it.
std::vector<std::string_view> SplitItems(std::string_view text) {
    std::vector<std::string_view> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

// The size must be at most 3, the length of xyz. With size 2, "1,2" becomes (1, 2, 0); too few or
// too many parts give nullopt.
std::optional<Value> ParseVector(std::string_view text, int size) {
    std::vector<std::string_view> parts = SplitItems(text);
    if (static_cast<int>(parts.size()) != size) return std::nullopt;
    float xyz[3] = {0, 0, 0};
    for (int i = 0; i < size; ++i) {
        std::optional<Value> part = ParseAs(ValueKind::Float, parts[static_cast<std::size_t>(i)]);
        if (!part) return std::nullopt;
        part->ToFloat(xyz[i]);
    }
    return Value(Vector3{xyz[0], xyz[1], xyz[2]});
}

// One item of text as KIND (with PARAMETER's object type or vector size).
std::optional<Value> ParseItem(ValueKind kind, std::string_view text, const ParameterInfo& parameter) {
    if (kind == ValueKind::Reference) {
        // The word null is a successful result holding an empty reference, unlike nullopt, which
        // means that nothing fitted.
        if (text == "null") return Value(Ref<Object>());
        Object* found = ResolveObjectArgument(text, parameter);
        if (!found) return std::nullopt;
        return Value(Ref<Object>(found));
    }
    // A vectorSize of 0 means not specified and is read as three parts; Expected words it the same
    // way.
    if (kind == ValueKind::Vector) return ParseVector(text, parameter.vectorSize > 0 ? parameter.vectorSize : 3);
    return ParseAs(kind, text);
}

std::string Expected(const ParameterInfo& p) {
    auto vector = [&] { return p.vectorSize == 2 ? std::string("a vector x,y") : std::string("a vector x,y,z"); };
    switch (p.kind) {
        case ValueKind::Reference: return "a " + p.typeName + " (an object path or name)";
        case ValueKind::Vector: return vector();
        case ValueKind::List:
            if (p.element == ValueKind::Reference) return "a comma-separated list of " + p.typeName + " paths or names";
            if (p.element == ValueKind::Vector) return "a list of " + vector();
            return "a comma-separated list of " + std::string(ToString(p.element));
        default: return std::string(ToString(p.kind));
    }
}

// A value handed over already typed (scene wiring): kept when it is what the parameter takes.
std::optional<Value> Accept(const Value& v, const ParameterInfo& p) {
    if (v.kind() != p.kind) return std::nullopt;
    if (p.kind == ValueKind::Reference) {
        Object* o = v.ToObject();
        // An empty reference passes for any object type, and so does any object when the parameter
        // has no accepts test.
        if (o && p.accepts && !p.accepts(*o)) return std::nullopt;
    }
    return v;
}

}  // namespace

// Returns nullopt on success and the error text on failure. The count is checked first, then the
// arguments are converted in order, stopping at the first that does not fit; out then holds those
// converted before it, so callers should use it only on success.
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
        // parameterInfo may be shorter than parameters; the kind alone then has to do.
        const ParameterInfo* info = i < op.parameterInfo.size() ? &op.parameterInfo[i] : nullptr;
        const bool structured = want == ValueKind::Reference || want == ValueKind::Vector || want == ValueKind::List;
        if (structured) {
            ParameterInfo plain;
            plain.kind = want;
            const ParameterInfo& p = info ? *info : plain;
            if (std::string text; v.ToText(text)) {
                if (want == ValueKind::List) {
                    std::vector<Value> items;
                    bool ok = true;
                    // One item that fails rejects the whole list. Empty text has no items and
                    // converts to an empty list.
                    for (std::string_view item : SplitItems(text)) {
                        std::optional<Value> parsed = ParseItem(p.element, item, p);
                        if (!parsed) {
                            ok = false;
                            break;
                        }
                        items.push_back(std::move(*parsed));
                    }
                    if (ok) converted = Value(std::move(items));
                } else {
                    converted = ParseItem(want, text, p);
                }
            } else {
                converted = Accept(v, p);
            }
            if (!converted)
                return "argument " + std::to_string(i + 1) + " of " + op.name + " must be " + Expected(p) + ", not '" +
                       v.ToDisplay() + "'";
            out.push_back(std::move(*converted));
            // Structured kinds are finished here; the code below handles the plain ones.
            continue;
        }
        // Text for a number or a flag must pass the strict ParseAs. Everything else, including
        // text wanted as text, goes through Value's own To functions, whose result decides whether
        // it fits.
        if (std::string text; v.ToText(text) && want != ValueKind::Text) {
            converted = ParseAs(want, text);
        } else {
            // These are read only after the matching To call has returned true.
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
                // Any other kind leaves converted empty and ends in the error below.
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
