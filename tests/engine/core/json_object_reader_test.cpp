// The opening steps every settings and document reader shares: a text that nests too deep, is not
// JSON or is not an object is refused in words, without the JSON library's tag, and with quoting
// hidden, without the piece of the text the library quotes.
#include "engine/core/json_object_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonObjectReader, RefusesWhatIsNotAnObjectInPlainWords) {
    const struct {
        const char* what;
        std::string text;
        const char* problem;  // empty: read
    } cases[] = {
        {"an object", R"({"a": [1, {"b": 2}]})", ""},
        {"too deep", std::string(40, '[') + std::string(40, ']'), "it nests deeper than 32 levels"},
        {"not JSON", R"({"a": )", "it is not valid JSON: parse error at line 1"},
        {"out of range", R"({"a": 1e400})", "it is not valid JSON: "},
        {"empty", "", "it is not valid JSON: "},
        {"a list", "[1, 2]", "the top level is not a JSON object"},
        {"a number", "7", "the top level is not a JSON object"},
    };
    for (const auto& c : cases) {
        const JsonObjectRead read = ReadJsonObject(c.text, 32);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(read.ok()) << c.what << ": " << read.problem;
            EXPECT_TRUE(read.root.is_object()) << c.what;
            continue;
        }
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << c.what << ": " << read.problem;
        EXPECT_EQ(read.problem.find("[json.exception"), std::string::npos) << c.what;
        EXPECT_TRUE(read.root.is_null()) << c.what;
    }
}

TEST(JsonObjectReader, HiddenQuotingKeepsTheTextsOwnWordsOutOfTheProblem) {
    const std::string text = R"({"BannerID": "unit-secret\q"})";
    EXPECT_NE(ReadJsonObject(text).problem.find("unit-secret"), std::string::npos)
        << "the library quotes what it read last; kept, it helps whoever edits a settings file";
    const JsonObjectRead hidden = ReadJsonObject(text, kMaxJsonDepth, JsonQuoting::Hide);
    EXPECT_FALSE(hidden.ok());
    EXPECT_EQ(hidden.problem.find("unit-secret"), std::string::npos) << hidden.problem;
    EXPECT_EQ(ReadJsonObject(R"({"n": 1e400})", kMaxJsonDepth, JsonQuoting::Hide).problem.find("1e400"),
              std::string::npos);
}

}  // namespace
}  // namespace engine
