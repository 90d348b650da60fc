/*
 * Turns the two outside forms of the ad configuration into plain values without touching a record.
 * ParseAssignments cuts a text into lines and yields name and value pairs; ParseAdIdsDocument has
 * the engine's reader build the JSON tree, then turns the objects of the platform's array into
 * entries through parseIDs and the member table. Problems travel back inside the result, in error,
 * ignored or keepPrevious, and reporting them is left to the caller. Results own their strings, so
 * the input may be released afterwards.
 */
#include "ads/config/ad_ids_parsing.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/json_object_reader.h"

namespace game {
namespace {

constexpr std::string_view kSeparator = "X:X";

// Returns a view into S, not a copy; text made only of blanks gives an empty view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

using Member = std::string AdIdsData::*;
// Pairs a JSON member name with the field it fills. The size written on kMembers must equal its
// rows: a missing row would leave an empty name beside a null member pointer, and a JSON member
// named "" would match it.
struct NamedMember {
    std::string_view name;
    Member member;
};

// The document's member names are the record's field names.
constexpr std::array<NamedMember, 25> kMembers{{
    {"LowBanner", &AdIdsData::LowBanner},
    {"BannerID", &AdIdsData::BannerID},
    {"CollapsibleBannerID", &AdIdsData::CollapsibleBannerID},
    {"AppOpenID", &AdIdsData::AppOpenID},
    {"LowAppOpenID", &AdIdsData::LowAppOpenID},
    {"LowInterstitialID", &AdIdsData::LowInterstitialID},
    {"InterstitialID", &AdIdsData::InterstitialID},
    {"RewardedID", &AdIdsData::RewardedID},
    {"RewardedInterstitial", &AdIdsData::RewardedInterstitial},
    {"NativeBanner", &AdIdsData::NativeBanner},
    {"LowNativeBanner", &AdIdsData::LowNativeBanner},
    {"AdmobAppID", &AdIdsData::AdmobAppID},
    {"AppLovinSDKKey", &AdIdsData::AppLovinSDKKey},
    {"AppLovinBannerID", &AdIdsData::AppLovinBannerID},
    {"AppLovinHighAppOpenID", &AdIdsData::AppLovinHighAppOpenID},
    {"AppLovinLowAppOpenID", &AdIdsData::AppLovinLowAppOpenID},
    {"AppLovinInterstitialID", &AdIdsData::AppLovinInterstitialID},
    {"AppLovinRewardedID", &AdIdsData::AppLovinRewardedID},
    {"AppLovinNativeBannerID", &AdIdsData::AppLovinNativeBannerID},
    {"LevelPlayKey", &AdIdsData::LevelPlayKey},
    {"LevelPlayBannerID", &AdIdsData::LevelPlayBannerID},
    {"LevelPlayInterstitialID", &AdIdsData::LevelPlayInterstitialID},
    {"LevelPlayRewardedID", &AdIdsData::LevelPlayRewardedID},
    {"DisableAdsVersion", &AdIdsData::DisableAdsVersion},
    {"DisableCPAds", &AdIdsData::DisableCPAds},
}};

const NamedMember* FindMember(std::string_view name) {
    for (const NamedMember& m : kMembers)
        if (m.name == name) return &m;
    return nullptr;
}

// One entry object into its record; members it does not know or cannot read are noted.
AdIdsEntry parseIDs(const nlohmann::json& node, AdIdsDocument& doc) {
    // All fields start empty, so a member the object lacks stays empty. A non-text member, null
    // included, stays empty here too, but its name in keepPrevious tells the caller not to copy
    // that blank.
    AdIdsEntry entry;
    for (const auto& [key, value] : node.items()) {
        const NamedMember* m = FindMember(key);
        if (!m) doc.ignored.push_back(key);
        else if (!value.is_string()) entry.keepPrevious.push_back(key);
        else entry.ids.*(m->member) = value.get<std::string>();
    }
    return entry;
}

}  // namespace

std::vector<Assignment> ParseAssignments(std::string_view text) {
    std::vector<Assignment> out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Advances before either continue below, or a skipped line would be read again forever. A
        // last line without a newline leaves the text empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto at = line.find(kSeparator);
        if (at == std::string_view::npos) continue;
        std::string_view rest = line.substr(at + kSeparator.size());
        if (rest.find(kSeparator) != std::string_view::npos) continue;  // three parts or more
        // "BannerID X:X abc" has its separator at 9 and gives "BannerID" and "abc". Nothing after
        // the separator gives an empty value, which is still an assignment.
        out.push_back({std::string(Trim(line.substr(0, at))), std::string(Trim(rest))});
    }
    return out;
}

AdIdsDocument ParseAdIdsDocument(std::string_view body, std::string_view platformKey) {
    AdIdsDocument doc;
    // Checked before parsing, so oversized text never reaches the JSON reader; exactly 262144
    // bytes still pass.
    if (body.size() > kMaxAdIdsDocumentBytes) {
        doc.error = "it is " + std::to_string(body.size()) + " bytes, more than the " +
                    std::to_string(kMaxAdIdsDocumentBytes) + " a configuration document may have";
        return doc;
    }
    // Hidden quotes: what the library quotes of this document can be a unit id.
    engine::JsonObjectRead read = engine::ReadJsonObject(body, kMaxAdIdsDocumentDepth, engine::JsonQuoting::Hide);
    if (!read.ok()) {
        doc.error = read.problem;
        return doc;
    }
    const nlohmann::json& root = read.root;
    const auto list = root.find(std::string(platformKey));
    // An empty array passes this test and gives neither entries nor an error.
    if (list == root.end() || !list->is_array()) {
        doc.error = "it has no \"" + std::string(platformKey) + "\" array";
        return doc;
    }
    for (const nlohmann::json& node : *list) {
        if (!node.is_object()) {
            doc.ignored.push_back(std::string(platformKey) + "[] that is not an object");
            continue;
        }
        doc.entries.push_back(parseIDs(node, doc));
    }
    return doc;
}

}  // namespace game
