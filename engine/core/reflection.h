#pragma once
// The reflection registry: every component type registers its public operations and fields under
// the game's own names. One registry serves scene wiring (buttons bound to operations by name),
// Invoke by name, and the scenario runner and tests.
//
// A type registers itself with a static member `static void Reflect(engine::TypeBuilder<T>& t)`;
// TypeOf<T>() runs it once, on first use. Types are identified by a static per-type TypeInfo, not
// by strings; names are only for lookup from outside (scenarios, wiring).
//
// Operations take up to a few arguments of int, float, bool or text and may return one of those
// kinds. Overloads share a name and are told apart by their argument count. Fields are basic kinds
// (read and write), references to engine objects, and arrays or lists of either (read only).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

namespace engine {

struct OperationInfo {
    std::string name;
    std::vector<ValueKind> parameters;
    ValueKind result = ValueKind::None;
    // Arguments were converted to `parameters` by the caller (ConvertArguments).
    std::function<Value(Object&, std::span<const Value>)> invoke;
};

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    std::function<Value(Object&)> get;
    std::function<bool(Object&, const Value&)> set;  // empty: read only
    bool isStatic = false;
    std::function<Value()> getStatic;  // static fields: readable without an instance
};

class TypeInfo {
public:
    TypeInfo(std::string fullName, std::function<bool(const Object&)> isInstance);

    const std::string& name() const { return name_; }          // "SoundManager"
    const std::string& fullName() const { return fullName_; }  // "game.SoundManager"
    bool IsInstance(const Object& o) const { return isInstance_(o); }

    // Overloads of NAME, or null. Looks through inherited registrations too.
    const std::vector<OperationInfo>* FindOperations(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name, std::size_t argumentCount) const;
    const FieldInfo* FindField(std::string_view name) const;

    void AddOperation(OperationInfo op);
    void AddField(FieldInfo field);
    // Every field, own then inherited, for state dumps and hashes.
    template <class F>
    void ForEachField(F&& visit) const {
        for (const auto& [name, field] : fields_) visit(field);
        for (const TypeInfo* base : bases_) base->ForEachField(visit);
    }
    void AddBase(const TypeInfo* base) { bases_.push_back(base); }

private:
    std::string fullName_;
    std::string name_;
    std::function<bool(const Object&)> isInstance_;
    std::map<std::string, std::vector<OperationInfo>, std::less<>> operations_;
    std::map<std::string, FieldInfo, std::less<>> fields_;
    std::vector<const TypeInfo*> bases_;
};

// Registered types by short and full name, for lookups from text.
class TypeRegistry {
public:
    // The first type registered under NAME, or null.
    static const TypeInfo* Find(std::string_view name);
    // Every type registered under NAME, first registered first. A short name may name several
    // types of different namespaces (the tests' stand-ins of a subsystem beside the real one).
    static std::vector<const TypeInfo*> FindAll(std::string_view name);
    static void Add(const TypeInfo* type);
    static std::vector<const TypeInfo*> All();
};

// Converts textual or loosely typed arguments to an operation's parameter kinds. On failure
// returns a message naming the argument and the expected kind.
std::optional<std::string> ConvertArguments(const OperationInfo& op, std::span<const Value> in,
                                            std::vector<Value>& out);
// Parses a scenario or wiring argument ("12", "0.5", "true", text) into KIND.
std::optional<Value> ParseAs(ValueKind kind, std::string_view text);

namespace reflection_detail {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
template <class U>
struct IsRef<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class U, class A>
struct IsList<std::vector<U, A>> : std::true_type {};
template <class U, std::size_t N>
struct IsList<std::array<U, N>> : std::true_type {};

template <class F>
constexpr ValueKind KindOf() {
    using D = std::remove_cvref_t<F>;
    if constexpr (std::is_same_v<D, void>) return ValueKind::None;
    else if constexpr (std::is_same_v<D, bool>) return ValueKind::Bool;
    else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) return ValueKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ValueKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>)
        return ValueKind::Text;
    else if constexpr (IsRef<D>::value || std::is_pointer_v<D>) return ValueKind::Reference;
    else if constexpr (IsList<D>::value) return ValueKind::List;
    else static_assert(sizeof(D) == 0, "this field or parameter type cannot be reflected");
}

template <class F>
Value ToValue(const F& v) {
    using D = std::remove_cvref_t<F>;
    constexpr ValueKind k = KindOf<D>();
    if constexpr (k == ValueKind::Bool) return Value(v);
    else if constexpr (k == ValueKind::Int) return Value(static_cast<int>(v));
    else if constexpr (k == ValueKind::Float) return Value(static_cast<float>(v));
    else if constexpr (k == ValueKind::Text) return Value(std::string(v));
    else if constexpr (k == ValueKind::Reference) {
        if constexpr (std::is_pointer_v<D>) return Value(Ref<Object>(static_cast<Object*>(v)));
        else if constexpr (IsSharedPtr<D>::value) return Value(Ref<Object>(static_cast<Object*>(v.get())));
        else return Value(Ref<Object>(static_cast<Object*>(v.Get())));
    } else {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const auto& item : v) items.push_back(ToValue(item));
        return Value(std::move(items));
    }
}

template <class P>
std::remove_cvref_t<P> FromValue(const Value& v) {
    using D = std::remove_cvref_t<P>;
    constexpr ValueKind k = KindOf<D>();
    if constexpr (k == ValueKind::Bool) {
        bool b = false;
        v.ToBool(b);
        return b;
    } else if constexpr (k == ValueKind::Int) {
        int i = 0;
        v.ToInt(i);
        return static_cast<D>(i);
    } else if constexpr (k == ValueKind::Float) {
        float f = 0;
        v.ToFloat(f);
        return static_cast<D>(f);
    } else if constexpr (std::is_same_v<D, std::string>) {
        std::string s;
        v.ToText(s);
        return s;
    } else {
        static_assert(sizeof(D) == 0, "operations take int, float, bool or text arguments");
    }
}

}  // namespace reflection_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : type_(type) {}

    // Registers FIELD under NAME: basic kinds are read and write, others read only.
    template <class F, class C>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        using namespace reflection_detail;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = KindOf<F>();
        f.get = [member](Object& o) { return ToValue(static_cast<T&>(o).*member); };
        if constexpr (KindOf<F>() == ValueKind::Bool || KindOf<F>() == ValueKind::Int ||
                      KindOf<F>() == ValueKind::Float || std::is_same_v<std::remove_cvref_t<F>, std::string>) {
            f.set = [member](Object& o, const Value& v) {
                if constexpr (KindOf<F>() == ValueKind::Int) {
                    int i;
                    if (!v.ToInt(i)) return false;
                } else if constexpr (KindOf<F>() == ValueKind::Float) {
                    float x;
                    if (!v.ToFloat(x)) return false;
                } else if constexpr (KindOf<F>() == ValueKind::Bool) {
                    bool b;
                    if (!v.ToBool(b)) return false;
                } else {
                    std::string s;
                    if (!v.ToText(s)) return false;
                }
                static_cast<T&>(o).*member = FromValue<F>(v);
                return true;
            };
        }
        type_.AddField(std::move(f));
        return *this;
    }

    // A read-only value computed from the instance (a property).
    template <class G>
    TypeBuilder& Property(std::string name, G getter) {
        using R = std::invoke_result_t<G, T&>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = reflection_detail::KindOf<R>();
        f.get = [getter](Object& o) { return reflection_detail::ToValue(getter(static_cast<T&>(o))); };
        type_.AddField(std::move(f));
        return *this;
    }

    // A static field or property of the type: reachable through any instance's target.
    template <class G>
    TypeBuilder& Static(std::string name, G getter) {
        using R = std::invoke_result_t<G>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = reflection_detail::KindOf<R>();
        f.get = [getter](Object&) { return reflection_detail::ToValue(getter()); };
        f.getStatic = [getter] { return reflection_detail::ToValue(getter()); };
        f.isStatic = true;
        type_.AddField(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A...)) {
        return AddMethod<R, A...>(
            std::move(name), [method](T& self, A... args) -> R { return (self.*method)(std::forward<A>(args)...); });
    }
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A...) const) {
        return AddMethod<R, A...>(
            std::move(name), [method](T& self, A... args) -> R { return (self.*method)(std::forward<A>(args)...); });
    }

    // An operation without arguments implemented by a callable taking the instance, for public
    // operations that are not plain member functions (starting a routine, say).
    template <class F>
    TypeBuilder& Action(std::string name, F action) {
        OperationInfo op;
        op.name = std::move(name);
        op.invoke = [action](Object& o, std::span<const Value>) -> Value {
            action(static_cast<T&>(o));
            return Value();
        };
        type_.AddOperation(std::move(op));
        return *this;
    }

    // Inherit the registrations of a base class.
    template <class B>
    TypeBuilder& Base();

private:
    template <class R, class... A, class Fn>
    TypeBuilder& AddMethod(std::string name, Fn fn) {
        using namespace reflection_detail;
        OperationInfo op;
        op.name = std::move(name);
        op.parameters = {KindOf<A>()...};
        op.result = KindOf<R>();
        op.invoke = [fn](Object& o, std::span<const Value> args) -> Value {
            return Call<R, A...>(fn, static_cast<T&>(o), args, std::index_sequence_for<A...>{});
        };
        type_.AddOperation(std::move(op));
        return *this;
    }

    template <class R, class... A, class Fn, std::size_t... I>
    static Value Call(Fn& fn, T& self, std::span<const Value> args, std::index_sequence<I...>) {
        using namespace reflection_detail;
        if constexpr (std::is_void_v<R>) {
            fn(self, FromValue<A>(args[I])...);
            return Value();
        } else {
            return ToValue(fn(self, FromValue<A>(args[I])...));
        }
    }

    TypeInfo& type_;
};

template <class T>
const TypeInfo& TypeOf();

namespace reflection_detail {
template <class T>
TypeInfo& MakeType() {
    static TypeInfo type(DemangledTypeName(typeid(T).name()),
                         [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    return type;
}
}  // namespace reflection_detail

// The registered type of T, running T::Reflect the first time it is asked for.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = []() -> const TypeInfo& {
        TypeInfo& t = reflection_detail::MakeType<T>();
        if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
            TypeBuilder<T> builder(t);
            T::Reflect(builder);
        }
        TypeRegistry::Add(&t);
        return t;
    }();
    return type;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    type_.AddBase(&TypeOf<B>());
    return *this;
}

}  // namespace engine
