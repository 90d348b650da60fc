#pragma once
// A fresh data directory for one run (a scenario without --data-dir plays a new installation),
// removed with everything in it when the run ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

class TempDataDir {
public:
    explicit TempDataDir(std::string& error) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "neonsprawl-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
        else error = "cannot create a temporary data directory in " + base.string();
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
