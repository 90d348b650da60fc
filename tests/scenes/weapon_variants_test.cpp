// The weapon panel's variants: the shipped file's are the built-in ones, each bad entry falls back
// to the built-in variant with one error line naming the file and the key, and a variant equipped
// by the player fights with its own numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/inventory.h"
#include "platform/character/melee_manager.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/shooter_manager.h"
#include "scenes/player/player_builder.h"
#include "scenes/weapon_data.h"
#include "tests/support/game_test_fixture.h"

namespace game::scenes {
namespace {

using platform::character::GunKind;

// Checks the weapon panel's variants from file to fight: how LoadWeaponData reads the \"variants\"
// rows, what it falls back to, and which numbers a player's equipped weapon ends up with. A row
// holds kVariantsPerRow entries, and a variant takes what it does not set from its weapon kind as
// the same file has it. Load clears the log capture before reading, so Errors() speaks of the
// latest load alone. Row builds a full row around one entry of interest, because a row of the
// wrong length is refused whole. The last test builds a real player in a scene and equips items
// made by WeaponPanelItem.
class WeaponVariantsTest : public game::testing::GameTest {
protected:
    // Runs before the base fixture is torn down. A test that wrote no file is fine, as removing a
    // missing file is no error.
    ~WeaponVariantsTest() override { std::filesystem::remove(path); }

    WeaponData Load(const std::string& text) {
        engine::Logger::ClearCapture();
        // The temporary stream is closed at the end of the statement, so the text is complete on
        // disk when it is read.
        std::ofstream(path) << text;
        return LoadWeaponData(path);
    }
    static std::vector<std::string> Errors() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
    // A row of five named variants with ENTRY in place of the one at INDEX.
    static std::string Row(int index, const std::string& entry) {
        // Row(3, {\"name\": \"V1\"}) gives the names V0, V1, V2, V1, V4, so the entry at 3 repeats
        // the name at 1. The filler entries have nothing but a name, which makes them valid and
        // leaves their numbers to the weapon kind.
        std::string row = "[";
        for (int i = 0; i < kVariantsPerRow; ++i) {
            if (i) row += ", ";
            row += i == index ? entry : R"({"name": "V)" + std::to_string(i) + R"("})";
        }
        return row + "]";
    }

    // dataDir() belongs to the base fixture, which is fully constructed before this member is
    // initialised.
    std::filesystem::path path = dataDir() / "weapons.json";
};

TEST_F(WeaponVariantsTest, TheShippedVariantsAreTheBuiltInOnes) {
    const WeaponData shipped = LoadWeaponData(std::filesystem::path(NS_SOURCE_DIR) / "data" / "weapons.json");
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
    const WeaponData built = DefaultWeaponData();
    for (int r = 0; r < kWeaponRowCount; ++r)
        for (int i = 0; i < kVariantsPerRow; ++i) {
            const auto row = static_cast<WeaponRow>(r);
            const WeaponVariant &a = shipped.Variant(row, i), &b = built.Variant(row, i);
            SCOPED_TRACE(a.name);
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.free, b.free);
            // Holds both ways: the first variant must be free and the other four must not be.
            EXPECT_EQ(a.free, i == 0) << "the first of each row is the free one";
            // Gun and melee numbers are compared for every row without asking which kind it is;
            // both sides carry both sets.
            EXPECT_EQ(a.gun.player.damage, b.gun.player.damage);
            EXPECT_EQ(a.gun.player.explosion.damage, b.gun.player.explosion.damage);
            EXPECT_EQ(a.gun.player.clipSize, b.gun.player.clipSize);
            EXPECT_EQ(a.melee.damage, b.melee.damage);
        }
    // Index 0 of a gun row is the plain gun of the hotkeys.
    EXPECT_EQ(shipped.Variant(WeaponRow::Rifle, 0).gun.player.damage, shipped.Of(GunKind::Rifle).player.damage);
    EXPECT_EQ(shipped.Variant(WeaponRow::Melee, 2).name, "Knife");
}

// A row or an entry that cannot be read leaves the built-in variant whole; a bad value inside an
// entry falls back on its own (a name to the built-in name, a number to its kind's).
TEST_F(WeaponVariantsTest, ABadVariantEntryOrValueFallsBackWithOneLine) {
    const WeaponData built = DefaultWeaponData();
    using Check = bool (*)(const WeaponVariant& read, const WeaponVariant& builtIn, const WeaponData& d);
    // For faults that cost the entire entry or row: name, price status and damage must all be the
    // built-in ones, with nothing taken over from the file.
    auto whole = [](const WeaponVariant& read, const WeaponVariant& b, const WeaponData&) {
        return read.name == b.name && read.free == b.free && read.gun.player.damage == b.gun.player.damage &&
               read.melee.damage == b.melee.damage;
    };
    struct Case {
        // A std::string and not a const char*, since most texts are put together with Row at run
        // time.
        std::string text;
        const char* line;
        // The slot to inspect after the load. Where the fault is in a whole row or in \"variants\"
        // itself, index 1 stands in for the others.
        WeaponRow row;
        int index;
        Check check;
    };
    // The first six cases lose the entry or the row, the other four lose a single value. A
    // repeated name belongs to the first group: the Pistol entry at 3 goes back to the built-in
    // variant altogether, while the empty Rifle name is replaced and the entry's damage kept.
    const Case cases[] = {
        {R"({"variants": []})", "variants must be an object", WeaponRow::Rifle, 1, whole},
        {R"({"variants": {"Laser": []}})", "variants.Laser is not a weapon row", WeaponRow::Rifle, 1, whole},
        {R"({"variants": {"Rifle": 3}})", "variants.Rifle must be a list of 5", WeaponRow::Rifle, 1, whole},
        {R"({"variants": {"Rifle": [{"name": "Only"}]}})", "variants.Rifle lists 1 variants, not 5", WeaponRow::Rifle,
         1, whole},
        {R"({"variants": {"Pistol": )" + Row(3, R"({"name": "V1"})") + "}}", "variants.Pistol[3].name \"V1\" is taken",
         WeaponRow::Pistol, 3, whole},
        {R"({"variants": {"RocketLauncher": )" + Row(1, "7") + "}}", "variants.RocketLauncher[1] must be an object",
         WeaponRow::RocketLauncher, 1, whole},
        {R"({"variants": {"Rifle": )" + Row(2, R"({"name": "", "damage": 30})") + "}}",
         "variants.Rifle[2].name must be a text", WeaponRow::Rifle, 2,
         [](const WeaponVariant& read, const WeaponVariant& b, const WeaponData&) {
             // The name falls back alone; the valid damage of 30 beside it is still taken.
             return read.name == b.name && read.gun.player.damage == 30;
         }},
        {R"({"variants": {"Sniper": )" + Row(1, R"({"name": "Big", "damage": 5000})") + "}}",
         "variants.Sniper[1].damage", WeaponRow::Sniper, 1,
         [](const WeaponVariant& read, const WeaponVariant&, const WeaponData& d) {
             // A refused number falls back to the Sniper kind's damage in the loaded data, not to
             // the damage of the built-in variant in that slot. The name \"Big\" is kept.
             return read.name == "Big" && read.gun.player.damage == d.Of(GunKind::Sniper).player.damage;
         }},
        {R"({"variants": {"Melee": )" + Row(4, R"({"name": "Axe", "sharpness": 3, "damage": 44})") + "}}",
         "variants.Melee[4].sharpness is not a melee weapon setting", WeaponRow::Melee, 4,
         [](const WeaponVariant& read, const WeaponVariant&, const WeaponData&) {
             // The unknown key costs an error line and nothing else: name and damage around it are
             // both taken.
             return read.name == "Axe" && read.melee.damage == 44;
         }},
        {R"({"variants": {"Melee": )" + Row(0, R"({"name": "Bat", "free": "yes"})") + "}}",
         "variants.Melee[0].free must be true or false", WeaponRow::Melee, 0,
         [](const WeaponVariant& read, const WeaponVariant& b, const WeaponData&) { return read.free == b.free; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WeaponData d = Load(c.text);
        // Asserted because front() is called on the list next, and because one fault must give one
        // line.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors().front().find(c.line), std::string::npos) << Errors().front();
        EXPECT_NE(Errors().front().find(path.string()), std::string::npos);
        EXPECT_TRUE(c.check(d.Variant(c.row, c.index), built.Variant(c.row, c.index), d));
    }
}

TEST_F(WeaponVariantsTest, AVariantBuildsOnItsKindAsTheFileHasIt) {
    // The file changes the Rifle kind to range 120 and damage 18, then sets damage 40 on the
    // variant at index 3 only. That variant should come out with damage 40 and range 120, and its
    // neighbours with 18.
    const WeaponData d = Load(R"({"weapons": {"Rifle": {"range": 120, "damage": 18}},
                 "variants": {"Rifle": )" +
                              Row(3, R"({"name": "Heavy", "damage": 40, "free": true})") + "}}");
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
    const WeaponVariant& heavy = d.Variant(WeaponRow::Rifle, 3);
    EXPECT_EQ(heavy.name, "Heavy");
    // Being free is not tied to index 0; the file can grant it to any entry, here the fourth.
    EXPECT_TRUE(heavy.free);
    EXPECT_EQ(heavy.gun.player.damage, 40);
    EXPECT_FLOAT_EQ(heavy.gun.player.range, 120.0f) << "what the variant leaves out is its kind's";
    // The filler entry V1 sets no damage, so it shows the file's 18 for the kind and not the
    // built-in Rifle damage.
    EXPECT_EQ(d.Variant(WeaponRow::Rifle, 1).gun.player.damage, 18);
    // The addresses are compared, so FindVariant must hand out the entry inside d and not a copy.
    // The pointer is therefore good only as long as d lives.
    EXPECT_EQ(d.FindVariant(WeaponRow::Rifle, "Heavy"), &heavy);
    // The search stays within the row it is given, and a name not found there gives null.
    EXPECT_EQ(d.FindVariant(WeaponRow::Pistol, "Heavy"), nullptr);
    // Without variants in the file, the built-in ones sit on the file's kinds.
    const WeaponData plain = Load(R"({"weapons": {"Sniper": {"range": 250}}})");
    EXPECT_FLOAT_EQ(plain.Variant(WeaponRow::Sniper, 1).gun.player.range, 250.0f);
    // Name and range come from different places: the name from the built-in variant, the range of
    // 250 from the file's Sniper.
    EXPECT_EQ(plain.Variant(WeaponRow::Sniper, 1).name, "Hunter");
}

TEST_F(WeaponVariantsTest, AnEquippedVariantFightsWithItsOwnNumbers) {
    engine::GameObject* player = nullptr;
    // The scene's builder sets player through the reference it captured, so the pointer stays null
    // until the scene has been built.
    runtime->AddScene("Play", [&player](engine::Scene&) { player = BuildPlayer({0, 0, 0}, 0); });
    engine::SceneManager::LoadScene("Play");
    // Frames must run before player is used; the assertion after them ends the test if the scene
    // did not build one.
    runtime->RunFrames(2);
    ASSERT_NE(player, nullptr);
    auto* inventory = player->GetComponent<platform::character::Inventory>();
    auto* shooter = player->GetComponent<platform::character::ShooterManager>();
    // The expected numbers come from the game's own weapon data, the table the panel's items are
    // checked against, and not from a file written by this fixture.
    const WeaponData& data = GameWeaponData();

    struct Case {
        WeaponRow row;
        int index;
    };
    // Rifle 2 is followed by Rifle 0, so two variants of one kind are equipped in turn and numbers
    // left over from the first would show. The other cases move on to different kinds.
    for (const Case& c : {Case{WeaponRow::Rifle, 2}, Case{WeaponRow::Rifle, 0}, Case{WeaponRow::Sniper, 4},
                          Case{WeaponRow::Pistol, 3}}) {
        const platform::character::Item item = WeaponPanelItem(c.row, c.index);
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(inventory->EquipItem(item));
        // The cast gives null when the current weapon is of another type, or when there is none,
        // and the assertion below catches both before the numbers are read.
        auto* gun = dynamic_cast<krShooterWeapon*>(shooter->CurrentWeapon());
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->damage, data.Variant(c.row, c.index).gun.player.damage);
        EXPECT_EQ(gun->clipSize, data.Variant(c.row, c.index).gun.player.clipSize);
        // The item is taken off and a frame run before the next is equipped, so each case starts
        // without the gun of the one before.
        inventory->UnequipItem(item);
        runtime->RunFrames(1);
    }
    const platform::character::Item knife = WeaponPanelItem(WeaponRow::Melee, 2);
    // The melee row yields an item of another type than guns, and its weapon is looked for in the
    // MeleeManager's right hand instead of the ShooterManager.
    EXPECT_EQ(knife.type, platform::character::ItemType::Melee);
    ASSERT_TRUE(inventory->EquipItem(knife));
    auto* melee = player->GetComponent<platform::character::MeleeManager>();
    ASSERT_NE(melee->rightWeapon, nullptr);
    EXPECT_EQ(melee->rightWeapon->weaponName, "Knife");
    EXPECT_EQ(melee->rightWeapon->damage, data.Variant(WeaponRow::Melee, 2).melee.damage);
    // A second melee number besides damage, so a weapon that took over only its damage from the
    // variant would not pass.
    EXPECT_FLOAT_EQ(melee->rightWeapon->defenseRate, data.Variant(WeaponRow::Melee, 2).melee.defenseRate);
    // Every item of the panel has an id of its own.
    std::set<int> ids;
    for (int r = 0; r < kWeaponRowCount; ++r)
        for (int i = 0; i < kVariantsPerRow; ++i) ids.insert(WeaponPanelItem(static_cast<WeaponRow>(r), i).id);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kWeaponRowCount * kVariantsPerRow));
}

}  // namespace
}  // namespace game::scenes
