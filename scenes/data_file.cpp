/*
 * Loads a data file through checks that run from cheap to costly: file type, reported size, a
 * bounded read, nesting depth, then the parse. The first check to fail writes its reason through
 * the problem pointer, which must therefore not be null, and returns nothing; success leaves the
 * text untouched.
 */
#include "scenes/data_file.h"

#include <cmath>
#include <fstream>

#include "engine/core/json_depth.h"

namespace game::scenes {

std::optional<nlohmann::json> ReadDataObject(const std::filesystem::path& file, std::string* problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        *problem = "cannot be read";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        *problem = "is not a regular file";
        return std::nullopt;
    }
    // A failed size query is not an error here, because the bounded read below enforces the same
    // cap.
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMaxDataFileBytes) {
        *problem = "is " + std::to_string(size) + " bytes, more than a data file can be (" +
                   std::to_string(kMaxDataFileBytes) + ")";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *problem = "cannot be read";
        return std::nullopt;
    }
    // One byte past the cap is read, so a file that grew after its size was taken is still caught.
    std::string text(kMaxDataFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the eof and fail bits, so only bad() tells a real read
    // error.
    if (in.bad()) {
        *problem = "cannot be read";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxDataFileBytes) {
        *problem = "is more than a data file can be (" + std::to_string(kMaxDataFileBytes) + " bytes)";
        return std::nullopt;
    }
    if (!engine::JsonNestsWithin(text)) {
        *problem = "nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels, which no data file does";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        *problem = "is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

// The type test comes first because get<double>() throws on a value that is not a number.
bool IsFiniteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace game::scenes
