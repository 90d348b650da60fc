#pragma once
// TargetPath: what a script names when it reaches into the game, parsed once when the script is
// read so a malformed one stops the script before anything runs.
//
//   Type                 the first live component of that type (active objects first)
//   Type@Name            the one on the object named Name (Name runs to the first '.')
//   Type#K               the K-th, counting from 0, active ones first
//   ... .member          an operation or field registered under that name
//   ... .member[K]       element K of an array or list field
//   ... /Name  ... /#K   the referred object's child of that name / its K-th child, repeatable
//
// `Engine` is the engine itself: it takes no @Name or #K, and only its read-only fields, with no
// index or child steps. Invariants of a parsed path: type and member are identifiers, an object
// name or child name is never empty, every index is >= 0, and the Engine rules above hold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::scenario {

struct TargetStep {
    std::string name;          // set when the step is /Name
    std::optional<int> index;  // set when the step is /#K
};

struct TargetPath {
    enum class Select { First, ByName, ByIndex };

    std::string type;
    Select select = Select::First;
    std::string objectName;  // Select::ByName
    int objectIndex = 0;     // Select::ByIndex
    std::string member;
    std::optional<int> element;
    std::vector<TargetStep> children;

    bool IsEngine() const { return type == "Engine"; }
    // As it would be written in a script; parsing it again gives the same path.
    std::string ToString() const;
};

struct TargetParse {
    std::optional<TargetPath> path;
    std::string error;  // set when path is empty
};

TargetParse ParseTarget(std::string_view text);

// The engine's own fields, in the order the engine documents them.
const std::vector<std::string_view>& EngineFields();

// Letters, digits and '_', not starting with a digit; how types, members and `let` names look.
bool IsIdentifier(std::string_view text);

}  // namespace app::scenario
