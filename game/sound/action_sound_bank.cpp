/*
 * Synthesises the game's action sounds once and hands out the shared set. SurfaceOf turns the
 * object underfoot into a surface, ShotsFor and ReloadFor turn a weapon category into clips, and
 * Get builds the bank on its first call, which therefore pays for all the synthesis. Where a sound
 * has several takes, they differ by seed.
 */
#include "game/sound/action_sound_bank.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/clip_synth.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

// Only the name is lowered, so word has to be lower case already. The match is a plain substring:
// "Broadway" contains "road". The lambda takes unsigned char because std::tolower is undefined for
// most negative values.
bool NameHas(const std::string& name, std::string_view word) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), lower);
    return n.find(word) != std::string::npos;
}

ActionSoundBank::Takes MakeTakes(int count, auto make) {
    ActionSoundBank::Takes takes;
    for (int i = 0; i < count; ++i) takes.push_back(make(static_cast<std::uint32_t>(i + 1)));
    return takes;
}

}  // namespace

// The first match wins, so order matters: the "Road" tag beats any name, and an untagged "Park
// Road" counts as grass because the grass words are tried before the road words. No ground, or no
// match, gives concrete.
GroundSurface SurfaceOf(const engine::GameObject* ground) {
    if (!ground) return GroundSurface::Concrete;
    if (ground->CompareTag("Road")) return GroundSurface::Asphalt;
    const std::string& name = ground->name();
    if (NameHas(name, "grass") || NameHas(name, "park") || NameHas(name, "lawn")) return GroundSurface::Grass;
    if (NameHas(name, "metal") || NameHas(name, "roof") || NameHas(name, "container") || NameHas(name, "ladder"))
        return GroundSurface::Metal;
    if (NameHas(name, "road") || NameHas(name, "street")) return GroundSurface::Asphalt;
    return GroundSurface::Concrete;
}

// Categories are compared exactly, case included, and anything unrecognised falls back to the
// pistol. ReloadFor uses the same names, so a new category has to be added to both.
const ActionSoundBank::Takes& ActionSoundBank::ShotsFor(std::string_view category) const {
    if (category == "Rifle") return rifleShots;
    if (category == "Sniper") return sniperShots;
    if (category == "RocketLauncher") return rocketLaunches;
    return pistolShots;
}

const ActionSoundBank::Clip& ActionSoundBank::ReloadFor(std::string_view category) const {
    if (category == "Rifle") return rifleReload;
    if (category == "Sniper") return sniperReload;
    if (category == "RocketLauncher") return rocketReload;
    return pistolReload;
}

// One generator is shared by all callers; the fixed seed starts it from the same state in each
// run, and a draw by one caller moves it on for the others.
engine::Random& SoundVariety() {
    static engine::Random random(0x5eed5017u);
    return random;
}

const ActionSoundBank& ActionSoundBank::Get() {
    static const ActionSoundBank bank = [] {
        using engine::ClipSynth;
        ActionSoundBank b;
        // Rows are read by footstep index, so footsteps needs one row per entry, in the same
        // order.
        const ClipSynth::StepStyle styles[] = {
            {0.55f, 120.0f, 0.0f, 0.14f},    // concrete: crisp
            {0.35f, 100.0f, 0.0f, 0.15f},    // asphalt: a little duller
            {0.0f, 75.0f, 0.0f, 0.2f},       // grass: a soft brush
            {0.8f, 160.0f, 1100.0f, 0.22f},  // metal: a ringing plate
        };
        for (std::size_t s = 0; s < b.footsteps.size(); ++s)
            b.footsteps[s] = MakeTakes(4, [&](std::uint32_t seed) {
                // Keeps seeds apart across surfaces: surface 0 uses 31, 62, 93 and 124, surface 3
                // uses 34, 65, 96 and 127.
                return ClipSynth::Footstep("Step" + std::to_string(s) + "_" + std::to_string(seed),
                                           seed * 31 + static_cast<std::uint32_t>(s), styles[s]);
            });
        b.landing = ClipSynth::Footstep("Landing", 99, {0.3f, 70.0f, 0.0f, 0.3f});
        b.pistolShots = MakeTakes(3, [](std::uint32_t seed) { return ClipSynth::Gunshot("PistolShot", seed, 0.4f); });
        // The offset gives rifle takes seeds 11 to 13, clear of the pistol's 1 to 3; the families
        // below continue the same scheme.
        b.rifleShots = MakeTakes(3,
                                 [](std::uint32_t seed) { return ClipSynth::Gunshot("RifleShot", 10 + seed, 0.3f); });
        b.sniperShots = MakeTakes(2,
                                  [](std::uint32_t seed) { return ClipSynth::Gunshot("SniperShot", 20 + seed, 1.0f); });
        b.rocketLaunches = MakeTakes(
            2, [](std::uint32_t seed) { return ClipSynth::Gunshot("RocketLaunch", 30 + seed, 0.8f); });
        b.pistolReload = ClipSynth::Reload("PistolReload", 41, 1.2f, 1.2f);
        b.rifleReload = ClipSynth::Reload("RifleReload", 42, 0.9f, 2.0f);
        b.sniperReload = ClipSynth::Reload("SniperReload", 43, 0.8f, 2.5f);
        b.rocketReload = ClipSynth::Reload("RocketReload", 44, 0.6f, 3.0f);
        b.emptyClick = ClipSynth::EmptyClick("EmptyClick");
        b.punches = MakeTakes(3, [](std::uint32_t seed) { return ClipSynth::Punch("Punch", 50 + seed); });
        b.bodyHits = MakeTakes(3, [](std::uint32_t seed) { return ClipSynth::BodyHit("BodyHit", 60 + seed); });
        b.bodyFall = ClipSynth::BodyFall("BodyFall", 70);
        b.explosion = ClipSynth::Explosion("Explosion", 80);
        b.sirenWail = ClipSynth::Siren("SirenWail", false);
        b.sirenYelp = ClipSynth::Siren("SirenYelp", true);
        for (int k = 0; k < 12; ++k) b.phoneKeys[static_cast<std::size_t>(k)] = ClipSynth::PhoneKey("PhoneKey", k);
        b.uiClick = ClipSynth::Tone("UiClick", 880.0f, 0.06f, 0.4f);
        return b;
    }();
    return bank;
}

}  // namespace game
