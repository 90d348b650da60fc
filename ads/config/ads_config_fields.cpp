/*
 * Writes configuration fields by name and registers both records for reflection. An assignment
 * text goes through ParseAssignments, and each pair goes to SetFieldOf, which asks FindConfigField
 * for a pointer to member and stores the value according to that member's type. The two records
 * share this path as templates; the public overloads only choose the record type. The name tables
 * are constant and the records belong to the caller, so nothing is kept between calls. Refusals
 * are logged one by one and do not stop the assignments that follow.
 */
#include "ads/config/ads_config_fields.h"

#include "ads/config/ad_ids_parsing.h"
#include "engine/core/log.h"

#include <array>
#include <charconv>
#include <exception>
#include <utility>

namespace game {
namespace {

using AndroidField = std::pair<std::string_view, ConfigField<AdsConfigAndroid>>;
// Names accepted for the Android record. The member's declared type selects the variant
// alternative, so BundleCode, an int here, becomes an integer field without further marking; a
// member that is neither std::string nor int would not compile. The stated size has to follow the
// rows when a field is added. A new record field without a row can't be set from an assignment
// file and is reported as not found. The signing fields are assignable here although reflection
// leaves them out.
const std::array<AndroidField, 30> kAndroidFields{{
    {"LowBanner", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LowBanner)},
    {"BannerID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::BannerID)},
    {"CollapsibleBannerID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::CollapsibleBannerID)},
    {"AppOpenID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppOpenID)},
    {"LowAppOpenID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LowAppOpenID)},
    {"LowInterstitialID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LowInterstitialID)},
    {"InterstitialID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::InterstitialID)},
    {"RewardedID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::RewardedID)},
    {"RewardedInterstitial", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::RewardedInterstitial)},
    {"NativeBanner", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::NativeBanner)},
    {"LowNativeBanner", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LowNativeBanner)},
    {"AdmobAppID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AdmobAppID)},
    {"AppLovinSDKKey", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinSDKKey)},
    {"AppLovinBannerID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinBannerID)},
    {"AppLovinHighAppOpenID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinHighAppOpenID)},
    {"AppLovinLowAppOpenID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinLowAppOpenID)},
    {"AppLovinInterstitialID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinInterstitialID)},
    {"AppLovinRewardedID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinRewardedID)},
    {"AppLovinNativeBannerID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppLovinNativeBannerID)},
    {"LevelPlayKey", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LevelPlayKey)},
    {"LevelPlayBannerID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LevelPlayBannerID)},
    {"LevelPlayInterstitialID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LevelPlayInterstitialID)},
    {"LevelPlayRewardedID", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::LevelPlayRewardedID)},
    {"AppName", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::AppName)},
    {"Version", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::Version)},
    {"PackageName", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::PackageName)},
    {"BundleCode", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::BundleCode)},
    {"KeystoreName", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::KeystoreName)},
    {"KeystorePassword", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::KeystorePassword)},
    {"JsonLink", ConfigField<AdsConfigAndroid>(&AdsConfigAndroid::JsonLink)},
}};

using IOSField = std::pair<std::string_view, ConfigField<AdsConfigIOS>>;
// Names accepted for the iOS record. It has no LowAppOpenID, LowInterstitialID or signing fields,
// so an assignment to one of those is reported as unknown instead of landing elsewhere. BundleCode
// is a std::string in this record, so its row takes the text alternative and no number check
// applies: "1.2" is stored as it stands, while the Android record would refuse it.
const std::array<IOSField, 27> kIOSFields{{
    {"LowBanner", ConfigField<AdsConfigIOS>(&AdsConfigIOS::LowBanner)},
    {"BannerID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::BannerID)},
    {"CollapsibleBannerID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::CollapsibleBannerID)},
    {"AppOpenID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppOpenID)},
    {"InterstitialID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::InterstitialID)},
    {"RewardedID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::RewardedID)},
    {"RewardedInterstitial", ConfigField<AdsConfigIOS>(&AdsConfigIOS::RewardedInterstitial)},
    {"NativeBanner", ConfigField<AdsConfigIOS>(&AdsConfigIOS::NativeBanner)},
    {"LowNativeBanner", ConfigField<AdsConfigIOS>(&AdsConfigIOS::LowNativeBanner)},
    {"AdmobAppID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AdmobAppID)},
    {"AppLovinSDKKey", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinSDKKey)},
    {"AppLovinBannerID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinBannerID)},
    {"AppLovinHighAppOpenID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinHighAppOpenID)},
    {"AppLovinLowAppOpenID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinLowAppOpenID)},
    {"AppLovinInterstitialID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinInterstitialID)},
    {"AppLovinRewardedID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinRewardedID)},
    {"AppLovinNativeBannerID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppLovinNativeBannerID)},
    {"LevelPlayKey", ConfigField<AdsConfigIOS>(&AdsConfigIOS::LevelPlayKey)},
    {"LevelPlayBannerID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::LevelPlayBannerID)},
    {"LevelPlayInterstitialID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::LevelPlayInterstitialID)},
    {"LevelPlayRewardedID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::LevelPlayRewardedID)},
    {"AppName", ConfigField<AdsConfigIOS>(&AdsConfigIOS::AppName)},
    {"PackageName", ConfigField<AdsConfigIOS>(&AdsConfigIOS::PackageName)},
    {"Version", ConfigField<AdsConfigIOS>(&AdsConfigIOS::Version)},
    {"BundleCode", ConfigField<AdsConfigIOS>(&AdsConfigIOS::BundleCode)},
    {"APPID", ConfigField<AdsConfigIOS>(&AdsConfigIOS::APPID)},
    {"JsonLink", ConfigField<AdsConfigIOS>(&AdsConfigIOS::JsonLink)},
}};

// Linear search shared by both tables. The return type is taken from the pair's second member, so
// the same body returns the variant of whichever record the table describes, by value. Names
// compare exactly, case included: "bannerid" does not find BannerID.
template <class Table>
auto Lookup(const Table& table, std::string_view name) -> decltype(table[0].second) {
    for (const auto& [fieldName, field] : table)
        if (fieldName == name) return field;
    // A value-initialised variant holds its first alternative, std::monostate, which is how
    // callers recognise an unknown name.
    return {};
}

// Strictly a decimal 32-bit integer: no blanks, no trailing text, no overflow.
bool ParseInt(std::string_view text, int& out) {
    // Must come before the first character is read below, since an empty view has none to read.
    if (text.empty()) return false;
    const char* first = text.data();
    if (*first == '+') ++first;  // "+3" is a number to whoever writes the file
    // std::from_chars takes a leading minus but no plus, hence the skip above, and it does not
    // pass over blanks. It may write OUT even when the text is refused afterwards: "12a" stores 12
    // and stops at the 'a'.
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
    // Both halves are needed. The error code catches text without digits, such as "+", and values
    // outside int, such as 2147483648; the end pointer catches trailing text, as in "12a".
    return ec == std::errc{} && end == text.data() + text.size();
}

// The one place where a field is written. It looks the name up, then branches on the alternative
// found: none, text or integer. Each branch either stores the whole value or leaves the field
// alone.
template <class Config>
void SetFieldOf(Config& config, std::string_view name, std::string_view value) {
    // The try surrounds a single field, so a standard exception while storing one value is logged
    // under that field's name and ApplyAll goes on with the next assignment.
    try {
        // The record is passed only so that its type picks the overload, and with it the table;
        // its contents play no part in the search.
        const ConfigField<Config> field = FindConfigField(config, name);
        // An empty name also ends here, as a line that begins with the separator produces one and
        // no row has it.
        if (std::holds_alternative<std::monostate>(field)) {
            engine::Debug::LogError("Field " + std::string(name) + " not found in AdsConfig");
        } else if (auto text = std::get_if<std::string Config::*>(&field)) {
            // get_if returns a pointer to the stored pointer to member, so the expression reads
            // config.*(*text): the second star fetches the member pointer and .* applies it to the
            // record. An empty value is stored too and clears the field.
            config.** text = std::string(value);
        } else if (auto number = std::get_if<int Config::*>(&field)) {
            // Parsed into a local because ParseInt can write its output and still fail; assigning
            // only on success keeps the old number. With BundleCode at 1, "+3" stores 3, while
            // "12a" logs an error and leaves 1.
            int parsed = 0;
            if (ParseInt(value, parsed)) config.** number = parsed;
            else
                engine::Debug::LogError("Failed to parse '" + std::string(value) + "' as an integer for field " +
                                        std::string(name));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError("Error setting field " + std::string(name) + ": " + e.what());
    }
}

// Applies the pairs in line order, so when a field is named twice the later accepted line wins. A
// later integer line that is refused leaves the earlier value in place.
template <class Config>
void ApplyAll(std::string_view text, Config& config) {
    for (const Assignment& a : ParseAssignments(text)) SetFieldOf(config, a.field, a.value);
}

}  // namespace

// The unnamed parameter serves overload resolution alone. An unknown name gives std::monostate, so
// callers must test for it before using the result.
ConfigField<AdsConfigAndroid> FindConfigField(const AdsConfigAndroid&, std::string_view name) {
    return Lookup(kAndroidFields, name);
}

ConfigField<AdsConfigIOS> FindConfigField(const AdsConfigIOS&, std::string_view name) {
    return Lookup(kIOSFields, name);
}

void SetConfigField(AdsConfigAndroid& config, std::string_view name, std::string_view value) {
    SetFieldOf(config, name, value);
}

void SetConfigField(AdsConfigIOS& config, std::string_view name, std::string_view value) {
    SetFieldOf(config, name, value);
}

// Fields the text does not name keep their current values; the record is not reset first.
void ApplyAssignments(std::string_view text, AdsConfigAndroid& config) { ApplyAll(text, config); }

void ApplyAssignments(std::string_view text, AdsConfigIOS& config) { ApplyAll(text, config); }

// Scenarios and state dumps see the units and store identity, never a key or a password.
void AdsConfigAndroid::Reflect(engine::TypeBuilder<AdsConfigAndroid>& t) {
    // Field names here are separate from the assignment table, so a new field needs a row in each
    // place where it should appear. AdmobAppID, AppLovinSDKKey, LevelPlayKey and the two keystore
    // fields are not registered. hasLevelPlayKey gives only whether the key is non-empty, so a
    // record still holding the initial "default" answers true.
    t.Field("LowBanner", &AdsConfigAndroid::LowBanner)
        .Field("BannerID", &AdsConfigAndroid::BannerID)
        .Field("CollapsibleBannerID", &AdsConfigAndroid::CollapsibleBannerID)
        .Field("AppOpenID", &AdsConfigAndroid::AppOpenID)
        .Field("LowAppOpenID", &AdsConfigAndroid::LowAppOpenID)
        .Field("LowInterstitialID", &AdsConfigAndroid::LowInterstitialID)
        .Field("InterstitialID", &AdsConfigAndroid::InterstitialID)
        .Field("RewardedID", &AdsConfigAndroid::RewardedID)
        .Field("RewardedInterstitial", &AdsConfigAndroid::RewardedInterstitial)
        .Field("NativeBanner", &AdsConfigAndroid::NativeBanner)
        .Field("LowNativeBanner", &AdsConfigAndroid::LowNativeBanner)
        .Field("AppLovinBannerID", &AdsConfigAndroid::AppLovinBannerID)
        .Field("AppLovinHighAppOpenID", &AdsConfigAndroid::AppLovinHighAppOpenID)
        .Field("AppLovinLowAppOpenID", &AdsConfigAndroid::AppLovinLowAppOpenID)
        .Field("AppLovinInterstitialID", &AdsConfigAndroid::AppLovinInterstitialID)
        .Field("AppLovinRewardedID", &AdsConfigAndroid::AppLovinRewardedID)
        .Field("AppLovinNativeBannerID", &AdsConfigAndroid::AppLovinNativeBannerID)
        .Field("LevelPlayBannerID", &AdsConfigAndroid::LevelPlayBannerID)
        .Field("LevelPlayInterstitialID", &AdsConfigAndroid::LevelPlayInterstitialID)
        .Field("LevelPlayRewardedID", &AdsConfigAndroid::LevelPlayRewardedID)
        .Field("AppName", &AdsConfigAndroid::AppName)
        .Field("Version", &AdsConfigAndroid::Version)
        .Field("PackageName", &AdsConfigAndroid::PackageName)
        .Field("BundleCode", &AdsConfigAndroid::BundleCode)
        .Field("JsonLink", &AdsConfigAndroid::JsonLink)
        .Property("hasLevelPlayKey", [](AdsConfigAndroid& c) { return !c.LevelPlayKey.empty(); });
}

void AdsConfigIOS::Reflect(engine::TypeBuilder<AdsConfigIOS>& t) {
    // Leaves out AdmobAppID, AppLovinSDKKey and LevelPlayKey, as for Android, and answers for the
    // last with hasLevelPlayKey. BundleCode shows up as text here and as a number on the Android
    // record, so a reader of both must expect two types.
    t.Field("LowBanner", &AdsConfigIOS::LowBanner)
        .Field("BannerID", &AdsConfigIOS::BannerID)
        .Field("CollapsibleBannerID", &AdsConfigIOS::CollapsibleBannerID)
        .Field("AppOpenID", &AdsConfigIOS::AppOpenID)
        .Field("InterstitialID", &AdsConfigIOS::InterstitialID)
        .Field("RewardedID", &AdsConfigIOS::RewardedID)
        .Field("RewardedInterstitial", &AdsConfigIOS::RewardedInterstitial)
        .Field("NativeBanner", &AdsConfigIOS::NativeBanner)
        .Field("LowNativeBanner", &AdsConfigIOS::LowNativeBanner)
        .Field("AppLovinBannerID", &AdsConfigIOS::AppLovinBannerID)
        .Field("AppLovinHighAppOpenID", &AdsConfigIOS::AppLovinHighAppOpenID)
        .Field("AppLovinLowAppOpenID", &AdsConfigIOS::AppLovinLowAppOpenID)
        .Field("AppLovinInterstitialID", &AdsConfigIOS::AppLovinInterstitialID)
        .Field("AppLovinRewardedID", &AdsConfigIOS::AppLovinRewardedID)
        .Field("AppLovinNativeBannerID", &AdsConfigIOS::AppLovinNativeBannerID)
        .Field("LevelPlayBannerID", &AdsConfigIOS::LevelPlayBannerID)
        .Field("LevelPlayInterstitialID", &AdsConfigIOS::LevelPlayInterstitialID)
        .Field("LevelPlayRewardedID", &AdsConfigIOS::LevelPlayRewardedID)
        .Field("AppName", &AdsConfigIOS::AppName)
        .Field("PackageName", &AdsConfigIOS::PackageName)
        .Field("Version", &AdsConfigIOS::Version)
        .Field("BundleCode", &AdsConfigIOS::BundleCode)
        .Field("APPID", &AdsConfigIOS::APPID)
        .Field("JsonLink", &AdsConfigIOS::JsonLink)
        .Property("hasLevelPlayKey", [](AdsConfigIOS& c) { return !c.LevelPlayKey.empty(); });
}

}  // namespace game
