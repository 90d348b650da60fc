/*
 * Checks how ParseTarget splits a target string such as "Car#12.Honk" into type, object selector,
 * member, element and child steps. Accepted strings are compared field by field or turned back
 * into text with ToString, which must give the input again. Refused strings come from a table run
 * as one parameterized test, where an empty `path` has to come with an `error` that explains the
 * refusal.
 */
#include "app/scenario/target_path.h"

#include <gtest/gtest.h>

namespace app::scenario {
namespace {

using Select = TargetPath::Select;

TEST(TargetPath, ReadsEveryPart) {
    // The object name runs from '@' to the first '.', spaces included, so "Shop Panel" stays
    // whole. After the member, "[2]" is the element, and each '/' begins a child step: "#1" is
    // stored as an index, "Label.x" as a name.
    const auto parsed = ParseTarget("CustomizationManager@Shop Panel.rpgButton[2]/#1/Label.x");
    ASSERT_TRUE(parsed.path) << parsed.error;
    const TargetPath& p = *parsed.path;
    EXPECT_EQ(p.type, "CustomizationManager");
    EXPECT_EQ(p.select, Select::ByName);
    EXPECT_EQ(p.objectName, "Shop Panel");
    EXPECT_EQ(p.member, "rpgButton");
    EXPECT_EQ(p.element, 2);
    ASSERT_EQ(p.children.size(), 2u);
    EXPECT_EQ(p.children[0].index, 1);
    EXPECT_EQ(p.children[1].name, "Label.x");  // child names may hold dots
    EXPECT_FALSE(p.children[1].index);
}

TEST(TargetPath, ValidFormsRoundTrip) {
    for (const char* text : {"Player.health", "Player@Hero.health", "Car#0.speed", "Car#12.Honk", "Hud.labels[0]",
                             "Hud.panel/Title", "Hud.panel/#3/#0", "Engine.timeScale", "_Type2.member_3"}) {
        const auto parsed = ParseTarget(text);
        ASSERT_TRUE(parsed.path) << text << ": " << parsed.error;
        EXPECT_EQ(parsed.path->ToString(), text);
    }
    EXPECT_EQ(ParseTarget("Car#3.speed").path->objectIndex, 3);
    // With neither '@' nor '#' after the type, the selector is First.
    EXPECT_EQ(ParseTarget("Car.speed").path->select, Select::First);
    EXPECT_TRUE(ParseTarget("Engine.frameCount").path->IsEngine());
}

struct BadTarget {
    const char* text;
    const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// so a failing row is listed by its target text.
void PrintTo(const BadTarget& c, std::ostream* os) { *os << c.text; }

class TargetPathRejects : public ::testing::TestWithParam<BadTarget> {};

TEST_P(TargetPathRejects, WithReason) {
    const auto parsed = ParseTarget(GetParam().text);
    ASSERT_FALSE(parsed.path) << GetParam().text;
    // Only a fragment of the message is matched, so the wording around it may change without
    // touching the table.
    EXPECT_NE(parsed.error.find(GetParam().reason), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find(GetParam().text), std::string::npos) << "the message names the target";
}

// Rows follow the grammar from left to right. 99999999999 is all digits but does not fit a 32-bit
// int, so it must fail as an index too. The Engine rows are well formed for other types and are
// refused by rules of Engine's own: no object selector, a known field, and neither element nor
// child.
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetPathRejects,
    ::testing::Values(BadTarget{"Player", "expected '.member'"}, BadTarget{"2Player.health", "type name"},
                      BadTarget{".health", "type name"}, BadTarget{"Player.", "member name"},
                      BadTarget{"Player.9lives", "member name"}, BadTarget{"Player@.health", "object name"},
                      BadTarget{"Player@Hero", "expected '.member'"}, BadTarget{"Car#.speed", "index"},
                      BadTarget{"Car#-1.speed", "index"}, BadTarget{"Car#x.speed", "index"},
                      BadTarget{"Car#99999999999.speed", "index"}, BadTarget{"Hud.labels[", "element index"},
                      BadTarget{"Hud.labels[]", "element index"}, BadTarget{"Hud.labels[1", "element index"},
                      BadTarget{"Hud.labels[-1]", "element index"}, BadTarget{"Hud.labels[1]x", "unexpected 'x'"},
                      BadTarget{"Hud.panel.title", "unexpected '.'"}, BadTarget{"Hud.panel/", "child step"},
                      BadTarget{"Hud.panel//Title", "child step"}, BadTarget{"Hud.panel/#", "child index"},
                      BadTarget{"Hud.panel/#1a", "child index"}, BadTarget{"Engine@Main.timeScale", "Engine takes no"},
                      BadTarget{"Engine#0.timeScale", "Engine takes no"},
                      BadTarget{"Engine.gravity", "no field 'gravity'"},
                      BadTarget{"Engine.timeScale[0]", "plain numbers"},
                      BadTarget{"Engine.timeScale/Child", "plain numbers"}));

}  // namespace
}  // namespace app::scenario
