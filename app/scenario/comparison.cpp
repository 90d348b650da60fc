/*
 * Decides whether a found value stands in the asked relation to an expected one. Compare sorts out
 * the kinds of the two values, reduces a comparable pair to an order below, at or above zero, and
 * lets FromOrder apply the operator. Text facing a number or boolean is converted first and sent
 * through Compare again. When a conversion fails, the side it came from decides the verdict: the
 * script's side is a script fault, the game's side merely fails.
 */
#include "app/scenario/comparison.h"

#include <cmath>
#include <cstdint>

namespace app::scenario {

namespace {

using Verdict = Comparison::Verdict;

// Only the sign of the order counts. For kinds that can only be equal or different, callers pass 0
// or 1 and admit just the equality operators, so the 1 does not claim that one value is greater.
Comparison FromOrder(int order, CompareOp op) {
    bool holds = false;
    switch (op) {
        case CompareOp::Equal: holds = order == 0; break;
        case CompareOp::NotEqual: holds = order != 0; break;
        case CompareOp::Less: holds = order < 0; break;
        case CompareOp::LessEqual: holds = order <= 0; break;
        case CompareOp::Greater: holds = order > 0; break;
        case CompareOp::GreaterEqual: holds = order >= 0; break;
    }
    return Comparison{holds ? Verdict::Holds : Verdict::Fails, {}};
}

bool IsEquality(CompareOp op) { return op == CompareOp::Equal || op == CompareOp::NotEqual; }

Comparison CompareNumbers(const ScenarioValue& a, CompareOp op, const ScenarioValue& b) {
    const auto* ia = std::get_if<std::int64_t>(&a);
    const auto* ib = std::get_if<std::int64_t>(&b);
    // Integers stay out of double, which cannot tell neighbours apart above 2^53, and are compared
    // rather than subtracted, which could overflow.
    if (ia && ib) return FromOrder(*ia < *ib ? -1 : (*ia > *ib ? 1 : 0), op);
    const double x = NumberOf(a);
    const double y = NumberOf(b);
    // Values this close get order 0 before the operator is looked at: with 1.00005 against 1.0,
    // both == and <= hold but > does not.
    if (std::fabs(x - y) <= kFloatTolerance) return FromOrder(0, op);
    return FromOrder(x < y ? -1 : 1, op);
}

// Reads text as the kind of `other` (a number or a boolean); nullopt when it does not read.
std::optional<ScenarioValue> ReadAs(const std::string& text, const ScenarioValue& other) {
    if (IsNumber(other)) return ParseNumber(text);
    if (std::holds_alternative<bool>(other)) {
        if (const auto b = ParseBool(text)) return ScenarioValue{*b};
    }
    return std::nullopt;
}

std::string KindName(const ScenarioValue& v) {
    if (IsNumber(v)) return "a number";
    if (std::holds_alternative<bool>(v)) return "true or false";
    if (std::holds_alternative<std::string>(v)) return "text";
    return "null";
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

std::string_view ToString(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return "==";
        case CompareOp::NotEqual: return "!=";
        case CompareOp::Less: return "<";
        case CompareOp::LessEqual: return "<=";
        case CompareOp::Greater: return ">";
        case CompareOp::GreaterEqual: return ">=";
    }
    return "?";
}

Comparison Compare(const ScenarioValue& found, CompareOp op, const ScenarioValue& expected) {
    const bool foundNull = std::holds_alternative<std::monostate>(found);
    const bool expectedNull = std::holds_alternative<std::monostate>(expected);
    if (foundNull || expectedNull) {
        // Two nulls give order 0; null against anything else gives 1, so != holds and == does not.
        if (IsEquality(op)) return FromOrder(foundNull == expectedNull ? 0 : 1, op);
        // An empty reference where a number was wanted is the game's state, not a script error.
        return Comparison{Verdict::Fails, "null has no order"};
    }

    if (IsNumber(found) && IsNumber(expected)) return CompareNumbers(found, op, expected);

    if (std::holds_alternative<bool>(found) && std::holds_alternative<bool>(expected)) {
        if (!IsEquality(op)) return Comparison{Verdict::ScriptFault, "true/false values have no order"};
        return FromOrder(std::get<bool>(found) == std::get<bool>(expected) ? 0 : 1, op);
    }

    const auto* foundText = std::get_if<std::string>(&found);
    const auto* expectedText = std::get_if<std::string>(&expected);
    if (foundText && expectedText) {
        // Equality between texts is literal, so "5" and "5.0" differ, although "10" > "9" holds
        // below because ordering reads both as numbers.
        if (IsEquality(op)) return FromOrder(*foundText == *expectedText ? 0 : 1, op);
        const auto a = ParseNumber(*foundText);
        const auto b = ParseNumber(*expectedText);
        if (a && b) return CompareNumbers(*a, op, *b);
        // The script's side is checked first, so when neither text is a number the script is
        // blamed.
        if (!b) return Comparison{Verdict::ScriptFault, Quote(*expectedText) + " is not a number"};
        return Comparison{Verdict::Fails, "the text found is not a number"};
    }

    if (expectedText) {
        // Here the found value is a number or a boolean, and the text now has that same kind, so
        // the second call does not convert again.
        if (const auto read = ReadAs(*expectedText, found)) return Compare(found, op, *read);
        return Comparison{Verdict::ScriptFault, Quote(*expectedText) + " is not " + KindName(found)};
    }
    if (foundText) {
        // The converted value stays on the left, otherwise < and > would change direction.
        if (const auto read = ReadAs(*foundText, expected)) return Compare(*read, op, expected);
        return Comparison{Verdict::Fails, "the text found is not " + KindName(expected)};
    }
    // What is left is a number against a boolean, which no operator accepts.
    return Comparison{Verdict::ScriptFault, "cannot compare " + KindName(found) + " with " + KindName(expected)};
}

Comparison CompareWithLiteral(const ScenarioValue& found, CompareOp op, std::string_view literal) {
    // The bare word stands for the null reference, so a text field that contains the word null
    // does not equal it.
    if (literal == "null") return Compare(found, op, ScenarioValue{});
    return Compare(found, op, ScenarioValue{std::string(literal)});
}

}  // namespace app::scenario
