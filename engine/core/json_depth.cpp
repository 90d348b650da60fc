#include "engine/core/json_depth.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Counts open arrays and objects and stops the parse as soon as there are too many.
class DepthCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCounter(int maxDepth) : maxDepth_(maxDepth) {}
    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Open() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

bool JsonNestsWithin(std::string_view text, int maxDepth) {
    DepthCounter counter(maxDepth);
    // Numbers out of range and the like are the real parser's to report; only depth matters here.
    try {
        nlohmann::json::sax_parse(text, &counter);
    } catch (const nlohmann::json::exception&) {
    }
    return !counter.tooDeep();
}

}  // namespace engine
