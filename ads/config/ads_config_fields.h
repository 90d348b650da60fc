#pragma once
// The assignable fields of the two configuration records by name, for the assignment file: a
// text field or a 32-bit integer field. A name that is not here is not a field of that record.

#include <string>
#include <string_view>
#include <variant>

#include "ads/config/ads_config_android.h"
#include "ads/config/ads_config_ios.h"

namespace game {

template <class Config>
using ConfigField = std::variant<std::monostate, std::string Config::*, int Config::*>;

ConfigField<AdsConfigAndroid> FindConfigField(const AdsConfigAndroid&, std::string_view name);
ConfigField<AdsConfigIOS> FindConfigField(const AdsConfigIOS&, std::string_view name);

// Sets the field NAME of CONFIG from VALUE's text: text fields take it as it is, integer fields
// only a whole decimal number. An unknown name or an unparsable number leaves the record as it
// was and writes one error line (the field's name; only a refused number shows its text).
void SetConfigField(AdsConfigAndroid& config, std::string_view name, std::string_view value);
void SetConfigField(AdsConfigIOS& config, std::string_view name, std::string_view value);
// Every assignment of the assignment file TEXT, in line order.
void ApplyAssignments(std::string_view text, AdsConfigAndroid& config);
void ApplyAssignments(std::string_view text, AdsConfigIOS& config);

}  // namespace game
