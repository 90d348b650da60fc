#pragma once
// The reflection registry: every component type registers its public operations and fields under
// the game's own names. One registry serves scene wiring (buttons bound to operations by name),
// Invoke by name, and the scenario runner and tests.
//
// A type registers itself with a static member `static void Reflect(engine::TypeBuilder<T>& t)`;
// TypeOf<T>() runs it once, on first use. Types are identified by a static per-type TypeInfo, not
// by strings; names are only for lookup from outside (scenarios, wiring).
//
// Operations take up to a few arguments and may return a value. An argument is a basic kind (int,
// float, bool, text), an engine object (a scene object, a transform, a component or an asset such as
// a clip), a vector, or a list of objects or basic values; from text these are an object path or
// asset name, "x,y,z", and comma-separated items (ConvertArguments). Overloads share a name and are
// told apart by their argument count. Static operations need no instance. Fields are basic kinds
// (read and write), references to engine objects, vectors, and arrays or lists (read only).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/null_reference.h"
#include "engine/core/value.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// What one parameter accepts beyond its kind: the object type a reference (or each item of a list
// of references) must have, and how many components a vector has.
struct ParameterInfo {
    ValueKind kind = ValueKind::None;
    ValueKind element = ValueKind::None;  // a list's items
    int vectorSize = 0;                   // 2 or 3 for a vector (or a list of them)
    std::string typeName;                 // "GameObject", "Transform", "AudioClip", ...: for messages
    std::function<bool(const Object&)> accepts;
};

struct OperationInfo {
    std::string name;
    std::vector<ValueKind> parameters;
    std::vector<ParameterInfo> parameterInfo;  // one per parameter; may be empty for basic kinds
    ValueKind result = ValueKind::None;
    // Arguments were converted to `parameters` by the caller (ConvertArguments).
    std::function<Value(Object&, std::span<const Value>)> invoke;
    // A static operation: invoke ignores its object, and invokeStatic needs none.
    bool isStatic = false;
    std::function<Value(std::span<const Value>)> invokeStatic;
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

// Converts textual or loosely typed arguments to an operation's parameter kinds. From text, an
// object is a path from a scene root ("Canvas/Phone/MenuPanel", inactive objects included) or an
// object's name (active objects first) and then the object itself, its transform or its component
// of the wanted type; failing that, a loaded asset of that name (a clip). "null" is an empty
// reference. A vector is "x,y,z" (or "x,y"); a list is its items separated by commas. On failure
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
struct IsSpanOf : std::false_type {};
template <class U, std::size_t N>
struct IsSpanOf<std::span<U, N>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class U, class A>
struct IsList<std::vector<U, A>> : std::true_type {
    using Element = U;
};
template <class U, std::size_t N>
struct IsList<std::array<U, N>> : std::true_type {
    using Element = U;
};
template <class U, std::size_t N>
struct IsList<std::span<U, N>> : std::true_type {
    using Element = std::remove_cv_t<U>;
};

// The object type a reference parameter or field refers to.
template <class T>
struct Pointee {
    using Type = T;  // an engine object taken by reference
};
template <class U>
struct Pointee<U*> {
    using Type = std::remove_cv_t<U>;
};
template <class U>
struct Pointee<Ref<U>> {
    using Type = U;
};
template <class U>
struct Pointee<std::shared_ptr<U>> {
    using Type = U;
};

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
    else if constexpr (std::is_same_v<D, Vector3> || std::is_same_v<D, Vector2>) return ValueKind::Vector;
    else if constexpr (IsRef<D>::value || std::is_pointer_v<D> || std::is_base_of_v<Object, D>)
        return ValueKind::Reference;
    else if constexpr (IsList<D>::value) return ValueKind::List;
    else if constexpr (std::is_same_v<D, Value>) return ValueKind::None;  // an item already converted
    else static_assert(sizeof(D) == 0, "this field or parameter type cannot be reflected");
}

template <class F>
Value ToValue(const F& v) {
    using D = std::remove_cvref_t<F>;
    constexpr ValueKind k = KindOf<D>();
    if constexpr (std::is_same_v<D, Value>) return v;
    else if constexpr (k == ValueKind::Bool) return Value(v);
    else if constexpr (k == ValueKind::Int) return Value(static_cast<int>(v));
    else if constexpr (k == ValueKind::Float) return Value(static_cast<float>(v));
    else if constexpr (k == ValueKind::Text) return Value(std::string(v));
    else if constexpr (std::is_same_v<D, Vector2>) return Value(Vector3{v.x, v.y, 0});
    else if constexpr (k == ValueKind::Vector) return Value(v);
    else if constexpr (k == ValueKind::Reference) {
        if constexpr (std::is_base_of_v<Object, D>)
            return Value(Ref<Object>(const_cast<Object*>(static_cast<const Object*>(&v))));
        else if constexpr (std::is_pointer_v<D>)
            return Value(Ref<Object>(const_cast<Object*>(static_cast<const Object*>(v))));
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
    } else if constexpr (k == ValueKind::Vector) {
        const Vector3* vec = std::get_if<Vector3>(&v.data);
        Vector3 out = vec ? *vec : Vector3{};
        if constexpr (std::is_same_v<D, Vector2>) return Vector2{out.x, out.y};
        else return out;
    } else if constexpr (std::is_pointer_v<D>) {
        return dynamic_cast<D>(v.ToObject());
    } else if constexpr (IsSharedPtr<D>::value) {
        return std::dynamic_pointer_cast<typename Pointee<D>::Type>(Assets::SharedOf(v.ToObject()));
    } else if constexpr (IsRef<D>::value) {
        return D(dynamic_cast<typename Pointee<D>::Type*>(v.ToObject()));
    } else if constexpr (k == ValueKind::List && !IsSpanOf<D>::value) {
        D out{};
        const auto* items = std::get_if<std::vector<Value>>(&v.data);
        if (!items) return out;
        if constexpr (requires { out.push_back(FromValue<typename IsList<D>::Element>(Value())); }) {
            for (const Value& item : *items) out.push_back(FromValue<typename IsList<D>::Element>(item));
        } else {
            for (std::size_t i = 0; i < items->size() && i < out.size(); ++i)
                out[i] = FromValue<typename IsList<D>::Element>((*items)[i]);
        }
        return out;
    } else {
        static_assert(sizeof(D) == 0, "this parameter type cannot be reached by name");
    }
}

// Holds one converted argument for the length of a call: values by copy, objects taken by
// reference as a pointer checked at the call, spans over a list built here.
template <class A, class D = std::remove_cvref_t<A>, class = void>
struct Arg {
    D value;
    explicit Arg(const Value& v) : value(FromValue<D>(v)) {}
    D& get() { return value; }
};
template <class A, class D>
struct Arg<A, D, std::enable_if_t<std::is_base_of_v<Object, D>>> {
    D* object;
    explicit Arg(const Value& v) : object(dynamic_cast<D*>(v.ToObject())) {}
    D& get() {
        if (!object) throw NullReference("an argument of type '" + DemangledTypeName(typeid(D).name()) + "' is empty");
        return *object;
    }
};
template <class A, class E, std::size_t N>
struct Arg<A, std::span<E, N>, void> {
    std::vector<std::remove_cv_t<E>> items;
    explicit Arg(const Value& v) {
        if (const auto* list = std::get_if<std::vector<Value>>(&v.data))
            for (const Value& item : *list) items.push_back(FromValue<std::remove_cv_t<E>>(item));
    }
    std::span<E> get() { return items; }
};

template <class U>
void DescribeReference(ParameterInfo& p) {
    std::string full = DemangledTypeName(typeid(U).name());
    auto dot = full.rfind('.');
    p.typeName = dot == std::string::npos ? full : full.substr(dot + 1);
    p.accepts = [](const Object& o) { return dynamic_cast<const U*>(&o) != nullptr; };
}

template <class A>
ParameterInfo DescribeParameter() {
    using D = std::remove_cvref_t<A>;
    ParameterInfo p;
    p.kind = KindOf<D>();
    if constexpr (KindOf<D>() == ValueKind::Reference) {
        DescribeReference<typename Pointee<D>::Type>(p);
    } else if constexpr (KindOf<D>() == ValueKind::Vector) {
        p.vectorSize = std::is_same_v<D, Vector2> ? 2 : 3;
    } else if constexpr (KindOf<D>() == ValueKind::List) {
        using E = typename IsList<D>::Element;
        p.element = KindOf<E>();
        if constexpr (KindOf<E>() == ValueKind::Reference) DescribeReference<typename Pointee<E>::Type>(p);
        else if constexpr (KindOf<E>() == ValueKind::Vector) p.vectorSize = std::is_same_v<E, Vector2> ? 2 : 3;
    }
    return p;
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

    // A static operation of the type: callable without an instance.
    template <class R, class... A>
    TypeBuilder& StaticOperation(std::string name, R (*function)(A...)) {
        using namespace reflection_detail;
        OperationInfo op = Signature<R, A...>(std::move(name));
        op.isStatic = true;
        op.invokeStatic = [function](std::span<const Value> args) -> Value {
            return CallStatic<R, A...>(function, args, std::index_sequence_for<A...>{});
        };
        auto invokeStatic = op.invokeStatic;
        op.invoke = [invokeStatic](Object&, std::span<const Value> args) { return invokeStatic(args); };
        type_.AddOperation(std::move(op));
        return *this;
    }

    // A scene event (an engine::Event member), read as the number of handlers wired to it.
    template <class E, class C>
    TypeBuilder& Listeners(std::string name, E C::*event) {
        static_assert(std::is_base_of_v<C, T>, "the event must belong to the type or a base");
        return Property(std::move(name), [event](T& self) { return static_cast<int>((self.*event).Count()); });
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
    // NAME with the kinds of its parameters and result, as a script sees them.
    template <class R, class... A>
    static OperationInfo Signature(std::string name) {
        using namespace reflection_detail;
        OperationInfo op;
        op.name = std::move(name);
        op.parameters = {KindOf<A>()...};
        op.parameterInfo = {DescribeParameter<A>()...};
        op.result = KindOf<R>();
        return op;
    }

    template <class R, class... A, class Fn>
    TypeBuilder& AddMethod(std::string name, Fn fn) {
        using namespace reflection_detail;
        OperationInfo op = Signature<R, A...>(std::move(name));
        op.invoke = [fn](Object& o, std::span<const Value> args) -> Value {
            return Call<R, A...>(fn, static_cast<T&>(o), args, std::index_sequence_for<A...>{});
        };
        type_.AddOperation(std::move(op));
        return *this;
    }

    template <class R, class... A, class Fn, std::size_t... I>
    static Value Call(Fn& fn, T& self, std::span<const Value> args, std::index_sequence<I...>) {
        using namespace reflection_detail;
        [[maybe_unused]] std::tuple<Arg<A>...> held{args[I]...};
        if constexpr (std::is_void_v<R>) {
            fn(self, std::get<I>(held).get()...);
            return Value();
        } else {
            return ToValue(fn(self, std::get<I>(held).get()...));
        }
    }

    template <class R, class... A, std::size_t... I>
    static Value CallStatic(R (*function)(A...), std::span<const Value> args, std::index_sequence<I...>) {
        using namespace reflection_detail;
        [[maybe_unused]] std::tuple<Arg<A>...> held{args[I]...};
        if constexpr (std::is_void_v<R>) {
            function(std::get<I>(held).get()...);
            return Value();
        } else {
            return ToValue(function(std::get<I>(held).get()...));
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
