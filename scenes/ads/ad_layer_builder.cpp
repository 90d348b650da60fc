#include "scenes/ads/ad_layer_builder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "ads/admob/google_ads_manager.h"
#include "ads/ads_manager.h"
#include "ads/config/ads_config_loader.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "ads/native/native_ads_manager.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;

// An assignment file is a few dozen lines; anything this big is not one.
constexpr std::uintmax_t kMaxIdsFileBytes = 64 * 1024;

std::shared_ptr<IdsTextFile> ReadIdsFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        engine::Debug::LogWarning("Ad configuration: no " + file.filename().string() + " (" + ec.message() +
                                  "); its record keeps the values it is created with");
        return nullptr;
    }
    if (size > kMaxIdsFileBytes) {
        engine::Debug::LogError("Ad configuration: " + file.filename().string() + " is " + std::to_string(size) +
                                " bytes, more than an assignment file can be; not read");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    auto asset = engine::Assets::Create<IdsTextFile>(file.filename().string());
    asset->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return asset;
}

// A slot is a window that says what it is until the promotion catalogue fills it.
engine::Ref<InHouseManager> Slot(GameObject& canvas, const char* name, InHouse kind, engine::Vector2 anchor,
                                 engine::Vector2 size) {
    GameObject* window = Widget(canvas, name, anchor, size);
    Panel(*window, palette::kPanel);
    Label(*window, "Title", std::string("House promotion slot: ") + name, {size.x - 16, 40}, {0, 0}, 20, palette::kCyan,
          true);
    auto* slot = window->AddComponent<InHouseManager>();
    window->SetActive(false);
    slot->PromoWindow = window;
    slot->inHouse = kind;
    return slot;
}

void BuildHouseSlots() {
    // Above the HUD and its pop-ups' backdrop, as a network's full-screen ad would be.
    GameObject* canvas = MakeCanvas("InHouseAds", 40);
    engine::DontDestroyOnLoad(canvas);
    auto* controller = canvas->AddComponent<InHouseAdsController>();
    controller->InHouse = canvas;
    controller->AppOpen = Slot(*canvas, "AppOpen", InHouse::AppOpen, {0.5f, 0.5f}, {1280, 720});
    controller->InHouseAd = Slot(*canvas, "InHouseAd", InHouse::InhouseAd, {0.5f, 0.5f}, {1280, 720});
    controller->NativeInHouse = Slot(*canvas, "NativeInHouse", InHouse::Native, {0, 0}, {300, 250});
    controller->BannerInHouse = Slot(*canvas, "BannerInHouse", InHouse::Banner, {0.5f, 0}, {320, 50});
    controller->LargeBannerInHouse = Slot(*canvas, "LargeBannerInHouse", InHouse::Banner, {0.5f, 0}, {728, 90});
    // The full-screen slots cover the screen whatever its shape.
    for (engine::Ref<InHouseManager> full : {controller->AppOpen, controller->InHouseAd}) {
        auto* rect = full->PromoWindow->GetComponent<engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
    }
    // Anchored at their corner / edge rather than centred on it.
    controller->NativeInHouse->PromoWindow->GetComponent<engine::RectTransform>()->pivot = {0, 0};
    controller->BannerInHouse->PromoWindow->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
    controller->LargeBannerInHouse->PromoWindow->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
}

}  // namespace

void BuildAdLayer(const StoreLinks& links, const std::filesystem::path& adsFolder) {
    if (engine::FindObjectOfType<AdsManager>(true)) return;  // a later visit to the boot scene

    GameObject* object = GameObject::Create("AdsManager");
    // The loader comes first: the adapters take the Android record from it when first updated.
    auto* loader = object->AddComponent<AdsConfigLoader>();
    loader->adsConfigAndroid = engine::Assets::Create<AdsConfigAndroid>("AdsConfigAndroid");
    loader->adsConfigIOS = engine::Assets::Create<AdsConfigIOS>("AdsConfigIOS");
    loader->androidIdsTextFile = ReadIdsFile(adsFolder / "android_ids.txt");
    loader->iOSIdsTextFile = ReadIdsFile(adsFolder / "ios_ids.txt");

    object->AddComponent<NativeAdsManager>();
    object->AddComponent<GoogleAdsManager>();
    object->AddComponent<LevelPlayAdsManager>();
    object->AddComponent<MaxAdsManager>();

    auto* ads = object->AddComponent<AdsManager>();
    ads->links = links;
    // A phone-sized banner along the bottom edge, under the hint bar's line, re-requested every
    // 45 s of play; native boxes bottom left.
    ads->Banner = BannerType::SmallBanner;
    ads->bannerPosition = BannerPosition::Bottom;
    ads->collapsibleBanner = BannerType::SmallBanner;
    ads->refreshBannerTimer = true;
    ads->nativeAdsPositions = NativeBannerPosition::BottomLeft;
    ads->Memory = Ram::RAM_1024;
    engine::DontDestroyOnLoad(object);

    BuildHouseSlots();
}

}  // namespace game::scenes
