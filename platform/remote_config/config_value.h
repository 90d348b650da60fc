#pragma once
// One remote-configuration value as the game reads it, with the views the service offers.
// Values travel as JSON (text, yes/no or number); each view converts what it can and answers a
// safe zero otherwise, as the service does: a text view of a number is its decimal text, a yes/no
// view of a text is true for "true", "1", "yes", "on" (any case), a number view of a text parses
// it when it is a whole decimal number.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::firebase {

// Where a value came from: neither registered nor fetched (Static), the registered defaults
// (Default), or the activated remote document (Remote).
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

std::string_view ToString(ValueSource source);

// The payload of a default or a fetched value. A text literal makes a text ("AIM"); a number is
// written as a double (3.0: a plain 3 does not compile, rather than pick a kind silently).
using RemoteValue = std::variant<std::string, bool, double>;

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(RemoteValue value, ValueSource source) : value_(std::move(value)), source_(source) {}

    std::string StringValue() const;
    bool BooleanValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;
    ValueSource Source() const { return source_; }
    const RemoteValue& Raw() const { return value_; }

private:
    RemoteValue value_ = std::string();
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace platform::firebase
