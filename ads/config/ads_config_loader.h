#pragma once
// AdsConfigLoader: fills the two configuration records when the game starts. Three layers, each
// overriding the one before: the values the records are created with, the shipped assignment
// files, then (when the Android record names a JsonLink) the downloaded JSON document. Sits
// beside the ad managers in the boot scene and must exist before the adapters are first updated,
// since they take the Android record from it.
//
// Bad input never costs the previous values: an unknown field name, an unparsable integer, a
// document that is not JSON, too big or too deep, or has no "Android" array is reported in one
// error line (field names only, never the values: they are keys and unit ids) and skipped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/config/ad_ids_data.h"
#include "ads/config/ads_config_android.h"
#include "ads/config/ads_config_ios.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

// A shipped text asset: an assignment file. An absent asset is an empty pointer.
class IdsTextFile : public engine::Object {
public:
    std::string text;
    static void Reflect(engine::TypeBuilder<IdsTextFile>& t);
};

class AdsConfigLoader : public engine::Behaviour {
public:
    // The registered loader; when empty or destroyed, the first one in the loaded scenes.
    static engine::Ref<AdsConfigLoader> Instance();

    std::shared_ptr<AdsConfigIOS> adsConfigIOS;
    std::shared_ptr<AdsConfigAndroid> adsConfigAndroid;
    std::shared_ptr<IdsTextFile> iOSIdsTextFile;
    std::shared_ptr<IdsTextFile> androidIdsTextFile;
    static constexpr std::string_view KEY_IOS = "iOS";
    static constexpr std::string_view KEY_ANDROID = "Android";
    std::string AdIdsJson;  // the download address in use, copied from adsConfigAndroid.JsonLink

    void Awake() override;
    void Start() override;

    void LoadIds();
    // Applies one assignment file to one record; nothing when the file is absent.
    static void LoadIdsFromTextFile(const std::shared_ptr<IdsTextFile>& textFile, AdsConfigAndroid& config);
    static void LoadIdsFromTextFile(const std::shared_ptr<IdsTextFile>& textFile, AdsConfigIOS& config);
    // Sets one field of a record by its name; see the header comment for what is refused.
    static void SetField(AdsConfigAndroid& config, std::string_view fieldName, std::string_view value);
    static void SetField(AdsConfigIOS& config, std::string_view fieldName, std::string_view value);
    engine::Routine DownloadAdIdsFile();
    // Applies the text of a downloaded document (what DownloadAdIdsFile does with a body).
    void ApplyAdIdsDocument(std::string_view body);
    // Copies an entry's 23 unit fields into the Android record (an empty value included), has
    // MAX copy its units again, restarts the ad preloading and recomputes the master switches.
    // KEEP_PREVIOUS names fields the document held in a wrong type: those keep their value.
    void AssignIds(const AdIdsData& data, const std::vector<std::string>& keepPrevious = {});

    // How many entries AssignIds applied this run (the last entry's values remain).
    int assignedEntries() const { return assignedEntries_; }
    bool downloadFinished() const { return downloadFinished_; }

    static void Reflect(engine::TypeBuilder<AdsConfigLoader>& t);

private:
    static inline engine::Ref<AdsConfigLoader> instance_;
    int assignedEntries_ = 0;
    bool downloadFinished_ = false;
};

}  // namespace game
