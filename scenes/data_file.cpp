#include "scenes/data_file.h"

#include <cmath>
#include <fstream>

namespace game::scenes {

std::optional<nlohmann::json> ReadDataObject(const std::filesystem::path& file, std::string* problem) {
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMaxDataFileBytes) {
        *problem = "is " + std::to_string(size) + " bytes, more than a data file can be (" +
                   std::to_string(kMaxDataFileBytes) + ")";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        *problem = "cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        *problem = "is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

bool IsFiniteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace game::scenes
