/*
 * Checks how ad settings reach the configuration records, from text files in Start and then from a
 * JSON document that is downloaded or handed over directly. Later sources overwrite earlier ones
 * field by field, so the tests give a field different values at each stage and look at which one
 * remains. The captured log is checked as closely as the records, since a refused value has to be
 * reported without revealing ids or passwords. Start runs at the first frame, so a test sets up
 * the files before stepping the runtime.
 */
#include "ads/config/ads_config_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/simulated_clock_settling.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

class AdsConfigLoaderTest : public GameTest {
protected:
    AdsConfigLoaderTest() {
        // Lets web requests settle within the frames a test steps, so a fixed number of frames is
        // enough for a download.
        engine::SettleWebRequestsEachFrame(*runtime);
        object = engine::GameObject::Create("Ads");
        loader = object->AddComponent<AdsConfigLoader>();
        loader->adsConfigAndroid = engine::Assets::Create<AdsConfigAndroid>("android");
        loader->adsConfigIOS = engine::Assets::Create<AdsConfigIOS>("ios");
        android = loader->adsConfigAndroid.get();
    }

    static std::shared_ptr<IdsTextFile> File(std::string text) {
        auto f = engine::Assets::Create<IdsTextFile>("ids");
        f->text = std::move(text);
        return f;
    }
    // Counts the error lines captured since the last ClearCapture.
    static int Errors() {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.level == engine::LogLevel::Error;
        return n;
    }
    static bool AnyLineHolds(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    engine::GameObject* object = nullptr;
    AdsConfigLoader* loader = nullptr;
    // Points into the record that the loader holds, and is good for as long as the loader keeps
    // that record.
    AdsConfigAndroid* android = nullptr;
};

TEST_F(AdsConfigLoaderTest, TheAssignmentFileSetsTrimmedValuesAndSkipsBadLinesOneByOne) {
    loader->androidIdsTextFile = File(
        "  RewardedID X:X unit-rewarded-7\n"
        "BundleCode X:X twelve\n"
        "NoSuchField X:X unit-x\n"
        "KeystorePassword X:X hunter2\n"
        "BannerID X:X unit-banner-1\n");
    loader->iOSIdsTextFile = File("BundleCode X:X twelve\nLowAppOpenID X:X unit-y\n");
    runtime->Tick();  // Start: the files, and no download without a JsonLink

    EXPECT_EQ(android->RewardedID, "unit-rewarded-7");
    EXPECT_EQ(android->BannerID, "unit-banner-1") << "the lines after the bad ones still apply";
    // Nothing else assigns this field, so 1 is the value a new record starts with.
    EXPECT_EQ(android->BundleCode, 1) << "an unparsable integer keeps the previous value";
    EXPECT_EQ(android->KeystorePassword, "hunter2");
    EXPECT_TRUE(Logged("Failed to parse 'twelve' as an integer for field BundleCode"));
    EXPECT_TRUE(Logged("Field NoSuchField not found in AdsConfig"));
    EXPECT_EQ(loader->adsConfigIOS->BundleCode, "twelve") << "the iOS record's BundleCode is text";
    EXPECT_TRUE(Logged("Field LowAppOpenID not found in AdsConfig")) << "the iOS record has no such field";
    // One error for the integer and one for the unknown field in the Android file, and one for the
    // unknown field in the iOS file.
    EXPECT_EQ(Errors(), 3);
    // The integer error quotes its bad text, but the error for an unknown field names just the
    // field. That is why unit-x, which was meant for NoSuchField, must be absent too.
    for (const char* secret : {"hunter2", "unit-rewarded-7", "unit-banner-1", "unit-x"})
        EXPECT_FALSE(AnyLineHolds(secret)) << secret << " reached the log";
    // Without a JsonLink no download takes place, and the flag stays false. It does turn true when
    // a download was tried and failed.
    EXPECT_FALSE(loader->downloadFinished());
}

TEST_F(AdsConfigLoaderTest, EntriesApplyInOrderFieldByFieldAndTheLastWins) {
    auto* ads = object->AddComponent<AdsManager>();
    ads->set_enabled(false);  // no start-up sequence: only what the loader does to it
    runtime->Tick();
    // Set after the tick, so these values stand when the document arrives and any change to them
    // is the document's doing.
    android->RewardedID = "before";
    android->AppOpenID = "kept";
    engine::Time::timeScale = 0;  // a restarted preloading pass sets time running again

    loader->ApplyAdIdsDocument(R"({"Android": [
        {"BannerID": "b1", "CollapsibleBannerID": "c1", "LevelPlayKey": "k1", "AppOpenID": "a1"},
        {"BannerID": "b2", "CollapsibleBannerID": "c2", "AppOpenID": 7, "Mystery": "m"}]})");

    EXPECT_EQ(loader->assignedEntries(), 2);
    EXPECT_EQ(android->BannerID, "b2");
    EXPECT_EQ(android->CollapsibleBannerID, "c2");
    EXPECT_EQ(android->RewardedID, "") << "a member the entry lacks empties the unit";
    EXPECT_EQ(android->LevelPlayKey, "") << "the second entry has no key: LevelPlay is off";
    // The first entry turns "kept" into "a1" and the second offers the number 7, so the previous
    // value is "a1". Reading "kept" here would mean the first entry had been passed over.
    EXPECT_EQ(android->AppOpenID, "a1") << "a value of the wrong type keeps the previous one";
    EXPECT_EQ(android->PackageName, "default") << "the document holds units, not the store identity";
    EXPECT_TRUE(Logged("AppOpenID is not text; the previous value stays"));
    EXPECT_TRUE(Logged("ignoring Mystery"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

std::vector<std::filesystem::path> Corpus() {
    std::vector<std::filesystem::path> files;
    const auto root = std::filesystem::path(NS_SOURCE_DIR) / "tests" / "data" / "jsontestsuite";
    for (const char* part : {"test_parsing", "test_transform"})
        for (const auto& entry : std::filesystem::directory_iterator(root / part)) files.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes failures appear in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// No file of the suite is a configuration document: each is refused with one error line and
// the record keeps every value it had.
TEST_F(AdsConfigLoaderTest, EveryCorpusDocumentIsRefusedAndTheRecordKeepsItsValues) {
    const auto files = Corpus();
    // With an empty list the loop below would pass without testing anything.
    ASSERT_GT(files.size(), 330u) << "the corpus is missing";
    android->BannerID = "shipped";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Binary mode hands over the bytes unchanged, including line ends and invalid text that
        // the suite contains on purpose.
        std::ifstream in(file, std::ios::binary);
        const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Cleared for each file, so that the count below means exactly one error line per
        // document.
        engine::Logger::ClearCapture();
        EXPECT_NO_THROW(loader->ApplyAdIdsDocument(body));
        EXPECT_EQ(Errors(), 1);
        EXPECT_TRUE(Logged("Ad configuration document refused: "));
        EXPECT_EQ(android->BannerID, "shipped");
    }
    EXPECT_EQ(loader->assignedEntries(), 0);
}

TEST_F(AdsConfigLoaderTest, TheDocumentIsDownloadedFromJsonLinkAndAFailedDownloadKeepsTheFileValues) {
    const auto doc = dataDir() / "ad_ids.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loader reads it.
    std::ofstream(doc) << R"({"Android": [{"BannerID": "downloaded"}]})";
    loader->androidIdsTextFile = File("BannerID X:X from-file\nJsonLink X:X file://" + doc.string() + "\n");
    // Enough frames for Start to apply the file's value and for the download to replace it.
    runtime->RunFrames(3);
    EXPECT_TRUE(loader->downloadFinished());
    EXPECT_EQ(android->BannerID, "downloaded");

    // A second loader whose address answers nothing: the file's values, applied again.
    engine::Destroy(object);
    // The destroyed object goes away in this frame, so from here on the test uses other and not
    // the fixture's pointers.
    runtime->Tick();
    auto* other = engine::GameObject::Create("Other")->AddComponent<AdsConfigLoader>();
    other->adsConfigAndroid = engine::Assets::Create<AdsConfigAndroid>("android2");
    other->androidIdsTextFile = File("BannerID X:X from-file\nJsonLink X:X file://" + doc.string() + ".missing\n");
    runtime->RunFrames(3);
    // Finished means that the attempt has ended, not that it succeeded.
    EXPECT_TRUE(other->downloadFinished());
    EXPECT_EQ(other->adsConfigAndroid->BannerID, "from-file");
    EXPECT_TRUE(Logged("Error downloading JSON file: "));
}

}  // namespace
}  // namespace game::testing
