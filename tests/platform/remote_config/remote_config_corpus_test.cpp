// Every file of JSONTestSuite (tests/data/jsontestsuite, MIT licence) served as the remote
// document: the service never crashes or throws; a file that is not a document it can use gives
// one error line and leaves the active values as they were; one it can use leaves every value of
// its default's type.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/temp_data_dir.h"
#include "engine/net/web_address.h"
#include "remote_config_fixture.h"

namespace remote_config_test {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    const auto root = std::filesystem::path(NS_SOURCE_DIR) / "tests" / "data" / "jsontestsuite";
    for (const char* folder : {"test_parsing", "test_transform"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class RemoteConfigCorpusTest : public RemoteConfigFixture {};

TEST_F(RemoteConfigCorpusTest, EveryFileGivesAClearErrorAndThePreviousValuesOrValuesOfTheRightType) {
    std::string why;
    engine::TempDataDir dir(why);
    ASSERT_TRUE(why.empty()) << why;
    const auto served = dir.path() / "config.json";
    std::ofstream(served) << R"({"interstitial":"MA","isBannerON":false,"level":7})";
    Configure(engine::FileUrlFromPath(served));
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);

    const auto files = CorpusFiles();
    ASSERT_GT(files.size(), 300u);
    std::size_t refused = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        {
            std::ofstream out(served, std::ios::binary | std::ios::trunc);
            out << ReadAll(file);
        }
        engine::Logger::ClearCapture();
        const std::string before = rc().GetValue("interstitial").StringValue();
        const LastFetchStatus status = FetchAndActivate();
        const bool mustRefuse = file.filename().string().starts_with("n_");
        if (mustRefuse) {
            EXPECT_EQ(status, LastFetchStatus::Failure);
        }
        if (status == LastFetchStatus::Failure) {
            ++refused;
            EXPECT_EQ(Lines(engine::LogLevel::Error), 1u);
            EXPECT_EQ(rc().GetValue("interstitial").StringValue(), before);
        }
        for (const auto& [key, value] : kDefaults) EXPECT_EQ(rc().GetValue(key).Raw().index(), value.index()) << key;
        // Put the known values back, so each file meets the same previous values.
        std::ofstream(served, std::ios::trunc) << R"({"interstitial":"MA","isBannerON":false,"level":7})";
        ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    }
    EXPECT_GT(refused, 180u);
}

}  // namespace
}  // namespace remote_config_test
