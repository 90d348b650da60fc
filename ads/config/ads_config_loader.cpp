/*
 * Runs the configuration layers at start and passes late changes on to the ad managers. Start
 * applies the shipped assignment files, then starts a download if the Android record names an
 * address. The coroutine hands the body to ApplyAdIdsDocument, which parses it and gives the
 * entries in turn to AssignIds; that copies the units into the shared Android record and then
 * tells the managers. The iOS record gets only its assignment file. A failed download puts the
 * shipped assignments back.
 */
#include "ads/config/ads_config_loader.h"

#include <algorithm>
#include <exception>

#include "ads/ads_manager.h"
#include "ads/config/ad_ids_parsing.h"
#include "ads/config/ads_config_fields.h"
#include "ads/max/max_ads_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/web_request.h"

namespace game {
namespace {

// The document's unit fields in the record; the document's two switches are not among them.
struct UnitCopy {
    // Must match the document's member name exactly: AssignIds compares it with keepPrevious, and
    // a misspelled name would let a wrongly typed member overwrite the field with an empty string.
    std::string_view name;
    std::string AdIdsData::*from;
    std::string AdsConfigAndroid::*to;
};
constexpr UnitCopy kUnits[] = {
    {"LowBanner", &AdIdsData::LowBanner, &AdsConfigAndroid::LowBanner},
    {"BannerID", &AdIdsData::BannerID, &AdsConfigAndroid::BannerID},
    {"CollapsibleBannerID", &AdIdsData::CollapsibleBannerID, &AdsConfigAndroid::CollapsibleBannerID},
    {"AppOpenID", &AdIdsData::AppOpenID, &AdsConfigAndroid::AppOpenID},
    {"LowAppOpenID", &AdIdsData::LowAppOpenID, &AdsConfigAndroid::LowAppOpenID},
    {"LowInterstitialID", &AdIdsData::LowInterstitialID, &AdsConfigAndroid::LowInterstitialID},
    {"InterstitialID", &AdIdsData::InterstitialID, &AdsConfigAndroid::InterstitialID},
    {"RewardedID", &AdIdsData::RewardedID, &AdsConfigAndroid::RewardedID},
    {"RewardedInterstitial", &AdIdsData::RewardedInterstitial, &AdsConfigAndroid::RewardedInterstitial},
    {"NativeBanner", &AdIdsData::NativeBanner, &AdsConfigAndroid::NativeBanner},
    {"LowNativeBanner", &AdIdsData::LowNativeBanner, &AdsConfigAndroid::LowNativeBanner},
    {"AdmobAppID", &AdIdsData::AdmobAppID, &AdsConfigAndroid::AdmobAppID},
    {"AppLovinSDKKey", &AdIdsData::AppLovinSDKKey, &AdsConfigAndroid::AppLovinSDKKey},
    {"AppLovinBannerID", &AdIdsData::AppLovinBannerID, &AdsConfigAndroid::AppLovinBannerID},
    {"AppLovinHighAppOpenID", &AdIdsData::AppLovinHighAppOpenID, &AdsConfigAndroid::AppLovinHighAppOpenID},
    {"AppLovinLowAppOpenID", &AdIdsData::AppLovinLowAppOpenID, &AdsConfigAndroid::AppLovinLowAppOpenID},
    {"AppLovinInterstitialID", &AdIdsData::AppLovinInterstitialID, &AdsConfigAndroid::AppLovinInterstitialID},
    {"AppLovinRewardedID", &AdIdsData::AppLovinRewardedID, &AdsConfigAndroid::AppLovinRewardedID},
    {"AppLovinNativeBannerID", &AdIdsData::AppLovinNativeBannerID, &AdsConfigAndroid::AppLovinNativeBannerID},
    {"LevelPlayKey", &AdIdsData::LevelPlayKey, &AdsConfigAndroid::LevelPlayKey},
    {"LevelPlayBannerID", &AdIdsData::LevelPlayBannerID, &AdsConfigAndroid::LevelPlayBannerID},
    {"LevelPlayInterstitialID", &AdIdsData::LevelPlayInterstitialID, &AdsConfigAndroid::LevelPlayInterstitialID},
    {"LevelPlayRewardedID", &AdIdsData::LevelPlayRewardedID, &AdsConfigAndroid::LevelPlayRewardedID},
};

}  // namespace

// Registers no fields, so the asset's text, which may carry keys, is not exposed through this
// type's reflection.
void IdsTextFile::Reflect(engine::TypeBuilder<IdsTextFile>&) {}

engine::Ref<AdsConfigLoader> AdsConfigLoader::Instance() {
    // Lets a caller that comes before Awake find the loader; the result is kept for later calls.
    if (!instance_) instance_ = engine::FindObjectOfType<AdsConfigLoader>();
    return instance_;
}

void AdsConfigLoader::Awake() {
    // The first registered loader stays; a second one does not replace it.
    if (!instance_) instance_ = this;
}

void AdsConfigLoader::Start() {
    // Has to run before JsonLink is read, because the Android assignment file may set that
    // address.
    LoadIds();
    if (!adsConfigAndroid) return;
    AdIdsJson = adsConfigAndroid->JsonLink;
    // Without an address no coroutine starts, and downloadFinished stays false.
    if (AdIdsJson.empty()) return;
    StartCoroutine(DownloadAdIdsFile());
}

// May run again: the files are applied over whatever the records hold, so named fields return to
// their shipped values and others stay. The managers are not notified.
void AdsConfigLoader::LoadIds() {
    if (adsConfigIOS) LoadIdsFromTextFile(iOSIdsTextFile, *adsConfigIOS);
    if (adsConfigAndroid) LoadIdsFromTextFile(androidIdsTextFile, *adsConfigAndroid);
}

void AdsConfigLoader::LoadIdsFromTextFile(const std::shared_ptr<IdsTextFile>& textFile, AdsConfigAndroid& config) {
    if (textFile) ApplyAssignments(textFile->text, config);
}

void AdsConfigLoader::LoadIdsFromTextFile(const std::shared_ptr<IdsTextFile>& textFile, AdsConfigIOS& config) {
    if (textFile) ApplyAssignments(textFile->text, config);
}

void AdsConfigLoader::SetField(AdsConfigAndroid& config, std::string_view fieldName, std::string_view value) {
    SetConfigField(config, fieldName, value);
}

void AdsConfigLoader::SetField(AdsConfigIOS& config, std::string_view fieldName, std::string_view value) {
    SetConfigField(config, fieldName, value);
}

engine::Routine AdsConfigLoader::DownloadAdIdsFile() {
    engine::WebRequestLimits limits;
    // Uses the parser's own limit, so the request and ParseAdIdsDocument agree on the largest
    // body.
    limits.maxBodyBytes = kMaxAdIdsDocumentBytes;
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(AdIdsJson, limits);
    co_await request;
    // Set before the result is examined, so it means the request ended, not that it succeeded.
    downloadFinished_ = true;
    if (request->result() != engine::WebRequestResult::Success) {
        LoadIds();
        engine::Debug::LogError("Error downloading JSON file: " + request->error());
        co_return;
    }
    ApplyAdIdsDocument(request->text());
}

void AdsConfigLoader::ApplyAdIdsDocument(std::string_view body) {
    const AdIdsDocument doc = ParseAdIdsDocument(body, KEY_ANDROID);
    // Returns before any field is written, so a refused document is never half applied.
    if (!doc.error.empty()) {
        engine::Debug::LogError("Ad configuration document refused: " + doc.error + "; the shipped ids stay");
        return;
    }
    for (const std::string& name : doc.ignored)
        engine::Debug::LogWarning("Ad configuration document: ignoring " + name);
    // Entries go in array order and each rewrites the unit fields. If the first has BannerID "a"
    // and RewardedID "b" and the second only BannerID "c", the record ends with "c" and an empty
    // RewardedID. The previous value kept for a wrongly typed member can therefore come from the
    // entry before.
    for (const AdIdsEntry& entry : doc.entries) {
        for (const std::string& name : entry.keepPrevious)
            engine::Debug::LogWarning("Ad configuration document: " + name + " is not text; the previous value stays");
        AssignIds(entry.ids, entry.keepPrevious);
    }
}

void AdsConfigLoader::AssignIds(const AdIdsData& data, const std::vector<std::string>& keepPrevious) {
    if (!adsConfigAndroid) return;
    for (const UnitCopy& unit : kUnits) {
        if (std::find(keepPrevious.begin(), keepPrevious.end(), unit.name) != keepPrevious.end()) continue;
        // std::shared_ptr has no ->* operator, hence get().
        adsConfigAndroid.get()->*unit.to = data.*unit.from;
    }
    ++assignedEntries_;
    // The managers come after the copy so that they see the new units, and MAX refreshes its own
    // before LoadAd. A manager that does not exist is skipped. This runs once per entry, so two
    // entries restart loading twice.
    if (engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance()) max->GetIds();
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) {
        ads->LoadAd();
        ads->CheckAds();
    }
}

// The counters are exposed through getters, and LoadIds can be invoked by name; the two text
// assets are not registered.
void AdsConfigLoader::Reflect(engine::TypeBuilder<AdsConfigLoader>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("adsConfigAndroid", &AdsConfigLoader::adsConfigAndroid)
        .Field("adsConfigIOS", &AdsConfigLoader::adsConfigIOS)
        .Field("AdIdsJson", &AdsConfigLoader::AdIdsJson)
        .Property("assignedEntries", [](AdsConfigLoader& l) { return l.assignedEntries(); })
        .Property("downloadFinished", [](AdsConfigLoader& l) { return l.downloadFinished(); })
        .Operation("LoadIds", &AdsConfigLoader::LoadIds);
}

}  // namespace game
