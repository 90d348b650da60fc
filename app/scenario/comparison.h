#pragma once
// How a scenario compares what the game reports with what the script expects.
//
// Numbers compare numerically whatever their kind: two integers exactly, anything involving a
// float within kFloatTolerance (values that close count as equal for every operator, so `<` does
// not hold between them). Booleans and null references only compare with == and !=; null is equal
// only to null. Text compares exactly; ordered comparisons of text work when both sides read as
// numbers (a label showing a score), and otherwise do not hold.
//
// Text against a number or boolean is read as that kind first ("5" against 5 holds). When the
// script's side cannot be read that way (`abc` against a number field, `<` on booleans), the
// verdict is ScriptFault: the field's kind is fixed by the game, so the script is wrong.

#include <optional>
#include <string>
#include <string_view>

#include "app/scenario/scenario_value.h"

namespace app::scenario {

inline constexpr double kFloatTolerance = 1e-4;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
std::string_view ToString(CompareOp op);

struct Comparison {
    enum class Verdict { Holds, Fails, ScriptFault };
    Verdict verdict = Verdict::Fails;
    std::string note;  // why it could not be compared, or empty

    bool Held() const { return verdict == Verdict::Holds; }
};

// `expected` is the script's side: a literal's text, a value kept with `let`, or null.
Comparison Compare(const ScenarioValue& found, CompareOp op, const ScenarioValue& expected);
// A value as written in a script: `null` is the null reference, anything else is text read
// according to the found value's kind.
Comparison CompareWithLiteral(const ScenarioValue& found, CompareOp op, std::string_view literal);

}  // namespace app::scenario
