#pragma once
// ComponentRegistry: every live instance of one component type, so per-frame passes (visibility,
// drawing, light gathering, the listener, the cars near her) walk a short list instead of every
// object's components. A component joins when constructed and leaves when destroyed; removal
// swaps the last entry into the hole, so the order is not creation order and callers that need
// scene order sort for themselves.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
public:
    static const std::vector<T*>& All() { return List(); }

    static void Join(T* item, std::size_t& index) {
        index = List().size();
        List().push_back(item);
    }
    static void Leave(std::size_t index) {
        auto& list = List();
        if (index >= list.size()) return;
        list[index] = list.back();
        list[index]->registryIndex_ = index;
        list.pop_back();
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
