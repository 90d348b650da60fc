#pragma once
// Thrown when game code dereferences an empty or destroyed handle. The runtime catches it (and
// any other exception) around every callback, logs the component and callback, and goes on: a
// missing reference never takes the game down.

#include <stdexcept>
#include <string>

namespace engine {

class NullReference : public std::runtime_error {
public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
