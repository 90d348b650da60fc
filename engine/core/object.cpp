/*
 * Gives each Object a slot number and a generation, which together tell it from an earlier object
 * in the same slot. The constructor takes a freed slot or grows the table; the destructor empties
 * the slot, raises its generation and offers it for reuse. DemangledTypeName supplies the dotted
 * type names in the objects' text forms.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

// Never destroyed: objects held by other statics (shared assets) release their slot during exit,
// in whatever order the statics go.
std::vector<ObjectTable::Entry>& ObjectTable::Slots() {
    static auto* slots = new std::vector<Entry>();
    return *slots;
}

std::vector<std::uint32_t>& ObjectTable::FreeList() {
    static auto* freeList = new std::vector<std::uint32_t>();
    return *freeList;
}

std::size_t ObjectTable::LiveCount() { return Slots().size() - FreeList().size(); }

Object::Object() {
    auto& slots = ObjectTable::Slots();
    auto& freeList = ObjectTable::FreeList();
    if (!freeList.empty()) {
        slot_ = freeList.back();
        freeList.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot_].object = this;
    // The first object gets slot 0, generation 1; if it is destroyed, the next gets slot 0,
    // generation 2, and a handle holding (0, 1) finds nothing.
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    // Runs after the derived destructors, so during those a lookup still finds the object.
    auto& e = ObjectTable::Slots()[slot_];
    e.object = nullptr;
    ++e.generation;  // every handle to this slot now reads empty
    ObjectTable::FreeList().push_back(slot_);
}

std::string Object::FullTypeName() const { return DemangledTypeName(typeid(*this).name()); }

std::string Object::ToString() const { return name_ + " (" + FullTypeName() + ")"; }

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && raw) ? std::string(raw.get()) : std::string(mangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Two colons become one dot, the ++i skipping the second; a lone colon is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace engine
