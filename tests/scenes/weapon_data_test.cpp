// The guns' balance file: the shipped one reads without a complaint and keeps the numbers sane
// (a handful of rockets, AI rounds softer than hers); a broken file, entry or value falls back to
// the built-in value with one error line naming the file and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "scenes/weapon_data.h"

namespace game::scenes {
namespace {

using platform::character::GunKind;

// Loads weapon balance files with LoadWeaponData and holds the result against DefaultWeaponData(),
// the built-in numbers that fill in for whatever a file lacks or gets wrong. Tests write their
// JSON through Load, then count the captured error lines with Errors() and search them with
// Logged(). Load leaves the capture alone, so a test with several loads clears it before each one
// to get a count per load. The shipped file is read from its own path and must agree with the
// built-in numbers compared here.
class WeaponDataFile : public ::testing::Test {
protected:
    WeaponDataFile() { engine::Logger::ClearCapture(); }
    ~WeaponDataFile() override { std::filesystem::remove(path); }

    WeaponData Load(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before it is loaded; opening it truncates what an earlier case wrote.
        std::ofstream(path) << text;
        return LoadWeaponData(path);
    }
    static int Errors() {
        int n = 0;
        // The comparison adds 1 for an Error line and 0 for any other level, so warnings do not
        // count.
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.level == engine::LogLevel::Error;
        return n;
    }
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ns_weapons_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
};

TEST_F(WeaponDataFile, TheShippedFileReadsCleanAndIsSane) {
    const WeaponData d = LoadWeaponData(std::filesystem::path(NS_SOURCE_DIR) / "data" / "weapons.json");
    EXPECT_EQ(Errors(), 0) << (Errors() ? engine::Logger::Captured().front().text : "");
    EXPECT_LE(d.Of(GunKind::RocketLauncher).startingAmmo, 10);
    // The built-in numbers are the shipped ones: a lost file plays the same game.
    const WeaponData built = DefaultWeaponData();
    // Exact comparison is meant: the file and the built-in table must hold the same values, so a
    // change to one has to be made in the other as well.
    EXPECT_EQ(d.reactionTime, built.reactionTime);
    EXPECT_EQ(d.engageRange, built.engageRange);
    EXPECT_EQ(d.accuracy.closeHitChance, built.accuracy.closeHitChance);
    EXPECT_EQ(d.accuracy.farHitChance, built.accuracy.farHitChance);
    EXPECT_EQ(d.accuracy.closeRange, built.accuracy.closeRange);
    EXPECT_EQ(d.accuracy.speedPenalty, built.accuracy.speedPenalty);
    EXPECT_EQ(d.accuracy.crouchFactor, built.accuracy.crouchFactor);
    EXPECT_EQ(d.accuracy.coverFactor, built.accuracy.coverFactor);
    EXPECT_GT(d.reactionTime, 0.0f);
    // The rocket launcher is not in this list. Its \"damage\" setting lands in
    // player.explosion.damage, as the last test shows, so player.damage is not the figure to weigh
    // an AI round against.
    for (GunKind kind : {GunKind::Pistol, GunKind::Rifle, GunKind::Sniper}) {
        SCOPED_TRACE(platform::character::GunKindName(kind));
        EXPECT_LT(d.Of(kind).aiDamage, d.Of(kind).player.damage);
        // The player starts with at least one full clip.
        EXPECT_GE(d.Of(kind).startingAmmo, d.Of(kind).player.clipSize);
    }
    // Here the launcher is included, since agreement with the built-in table is asked of all four
    // guns.
    for (GunKind kind : {GunKind::Pistol, GunKind::Rifle, GunKind::Sniper, GunKind::RocketLauncher}) {
        EXPECT_EQ(d.Of(kind).aiDamage, built.Of(kind).aiDamage);
        EXPECT_EQ(d.Of(kind).aiFireRate, built.Of(kind).aiFireRate);
        EXPECT_EQ(d.Of(kind).startingAmmo, built.Of(kind).startingAmmo);
        EXPECT_EQ(d.Of(kind).player.damage, built.Of(kind).player.damage);
    }
}

TEST_F(WeaponDataFile, BadValuesKeepTheBuiltInOneWithOneLineEach) {
    const WeaponData built = DefaultWeaponData();
    struct Case {
        const char* text;
        const char* line;  // the error line names this
    } cases[] = {
        {R"({"weapons": {"RocketLauncher": {"starting_ammo": 120000}}})", "weapons.RocketLauncher.starting_ammo"},
        {R"({"weapons": {"Pistol": {"ai_damage": -4}}})", "weapons.Pistol.ai_damage"},
        {R"({"weapons": {"Pistol": {"clip_size": 7.5}}})", "weapons.Pistol.clip_size must be a whole number"},
        {R"({"weapons": {"Rifle": {"fire_rate": "fast"}}})", "weapons.Rifle.fire_rate"},
        {R"({"weapons": {"Rifle": {"recoil": 3}}})", "weapons.Rifle.recoil is not a weapon setting"},
        {R"({"weapons": {"Bazooka": {"damage": 3}}})", "weapons.Bazooka is not a gun"},
        {R"({"weapons": {"Sniper": 90}})", "weapons.Sniper must be an object"},
        {R"({"weapons": []})", "weapons must be an object"},
        {R"({"accuracy": {"close_hit_chance": 1.5}})", "accuracy.close_hit_chance"},
        {R"({"accuracy": {"close_range": 40, "far_range": 10}})", "close_range is beyond accuracy.far_range"},
        {R"({"accuracy": 3})", "accuracy must be an object"},
        {R"({"reaction_time": -1})", "reaction_time"},
        {R"({"engage_range": 1})", "engage_range"},
        {R"({"reaction_times": 1})", "reaction_times is not a weapons setting"},
        {R"([1, 2])", "is not a JSON object"},
        {R"({"weapons": )", "weapons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Logger::ClearCapture();
        const WeaponData d = Load(c.text);
        // Exactly one line: a bad value must not set off further complaints about the settings
        // around it.
        EXPECT_EQ(Errors(), 1);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_TRUE(Logged(path.string()));
        // Compares the guns and settings the cases touch, whichever one was bad, so damage
        // spreading from one entry to another gun would show too.
        for (GunKind kind : {GunKind::Pistol, GunKind::Rifle, GunKind::Sniper, GunKind::RocketLauncher}) {
            EXPECT_EQ(d.Of(kind).startingAmmo, built.Of(kind).startingAmmo);
            EXPECT_EQ(d.Of(kind).aiDamage, built.Of(kind).aiDamage);
            EXPECT_EQ(d.Of(kind).player.clipSize, built.Of(kind).player.clipSize);
            EXPECT_EQ(d.Of(kind).player.fireRate, built.Of(kind).player.fireRate);
        }
        EXPECT_EQ(d.accuracy.closeHitChance, built.accuracy.closeHitChance);
        // For the pair 40 and 10 this means the close range goes back to the built-in one instead
        // of staying at 40.
        EXPECT_EQ(d.accuracy.closeRange, built.accuracy.closeRange);
        EXPECT_EQ(d.reactionTime, built.reactionTime);
        EXPECT_EQ(d.engageRange, built.engageRange);
    }
}

TEST_F(WeaponDataFile, GoodValuesAreTakenAndTheRestKept) {
    // A sparse file: it sets one accuracy value and a few keys of two guns, and gives no complaint
    // about what it leaves out.
    const WeaponData d = Load(R"({"reaction_time": 1.25, "accuracy": {"far_hit_chance": 0.02},
        "weapons": {"RocketLauncher": {"starting_ammo": 2, "damage": 150, "blast_radius": 6}, "Pistol": {"ai_fire_rate": 1.5}}})");
    EXPECT_EQ(Errors(), 0);
    EXPECT_FLOAT_EQ(d.reactionTime, 1.25f);
    EXPECT_FLOAT_EQ(d.accuracy.farHitChance, 0.02f);
    // Its neighbour far_hit_chance was set in the file, so an object given in part is merged key
    // by key and does not replace the built-in one.
    EXPECT_FLOAT_EQ(d.accuracy.closeHitChance, DefaultWeaponData().accuracy.closeHitChance);
    EXPECT_EQ(d.Of(GunKind::RocketLauncher).startingAmmo, 2);
    // For the launcher, \"damage\" and \"blast_radius\" go into the explosion of the player's
    // weapon.
    EXPECT_EQ(d.Of(GunKind::RocketLauncher).player.explosion.damage, 150);
    EXPECT_FLOAT_EQ(d.Of(GunKind::RocketLauncher).player.explosion.radius, 6.0f);
    EXPECT_FLOAT_EQ(d.Of(GunKind::Pistol).aiFireRate, 1.5f);
    // Only the Pistol's fire rate for the AI was given, so its AI damage stays built in.
    EXPECT_EQ(d.Of(GunKind::Pistol).aiDamage, DefaultWeaponData().Of(GunKind::Pistol).aiDamage);
}

}  // namespace
}  // namespace game::scenes
