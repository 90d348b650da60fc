/*
 * Formats a moment as a local-time file name, then probes the disk for the first variant of it not
 * taken. The path is chosen but not reserved: until the caller writes the file, the same moment
 * yields the same path again.
 */
#include "engine/app/screenshot_path.h"

#include <ctime>
#include <system_error>

namespace engine {

std::string ScreenshotFileName(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(when);
    long long millis = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
    // The remainder takes the sign of the count, so a time before 1970 could give -250; adding
    // 1000 makes it 750 and keeps the field at three digits.
    if (millis < 0) millis += 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    std::snprintf(name, sizeof name, "neonsprawl-%s-%03lld.png", stamp, millis);
    return name;
}

std::optional<std::filesystem::path> NextScreenshotPath(const std::filesystem::path& dataDir,
                                                        std::chrono::system_clock::time_point when,
                                                        std::string& error) {
    const std::filesystem::path folder = dataDir / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "screenshot folder " + folder.string() +
                " cannot be created: " + (ec ? ec.message() : std::string("a file is in the way"));
        return std::nullopt;
    }
    const std::string name = ScreenshotFileName(when);
    // Cuts the four characters of ".png" so the suffix lands before the extension: with x.png and
    // x-2.png present, the loop below settles on x-3.png.
    const std::string stem = name.substr(0, name.size() - 4);
    std::filesystem::path candidate = folder / name;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
        candidate = folder / (stem + "-" + std::to_string(n) + ".png");
    return candidate;
}

}  // namespace engine
