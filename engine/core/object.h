#pragma once
// Every engine object that can be destroyed (game objects, components, assets) lives in one slot
// table: a slot index plus a generation. A handle (`Ref<T>`) keeps the pair, and the lookup answers
// empty once the object was destroyed and its slot reused, so a destroyed object compares equal to
// empty exactly as the game code expects. Slots are touched on the main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // The default text form: "name (engine.Type)", as the usual engine prints an object.
    virtual std::string ToString() const;
    // "engine.GameObject", "game.SoundManager": the dotted full name of the dynamic type.
    virtual std::string FullTypeName() const;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    int GetInstanceID() const { return static_cast<int>(slot_) + 1; }

private:
    std::string name_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The slot table itself. Objects register on construction and release on destruction.
class ObjectTable {
public:
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        auto& slots = Slots();
        if (slot >= slots.size()) return nullptr;
        const Entry& e = slots[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Entry>& Slots();
    static std::vector<std::uint32_t>& FreeList();
};

// "engine::GameObject" -> "engine.GameObject"; used for full type names of any C++ type.
std::string DemangledTypeName(const char* mangled);

}  // namespace engine
