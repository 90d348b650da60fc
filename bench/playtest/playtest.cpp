// The playtest bot: plays the tutorial and the first three story levels headless, on the simulated
// clock, through the player's own inputs only (keys, mouse buttons, mouse movement fed to the
// engine's input system), and prints how often each of three styles wins:
//
//   cover:    hides where no gangster can see her, crouches, steps out to shoot in short bursts
//             and ducks back to reload or when she is hurt;
//   rush:     stands in the open and walks straight at the nearest gangster, shooting as she goes;
//   newcomer: a first-time player between the two (newcomer_bot.h).
//
// Cover and rush take the rifle, so their two tables differ by tactics alone; the newcomer takes
// the gun the tutorial's hints name. No style plays while a cutscene has the screen: a player
// watching it cannot see the street.
//
// What the bot reads is what a player sees (bot_view.h). It never calls a game operation.
//
//   ns_playtest [--seeds N] [--first-seed S] [--style cover|rush|newcomer|both|all]
//               [--mission tutorial|1|2|3|all] [--limit SECONDS] [--verbose]
// (both: cover and rush; all, the default: the three.)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/playtest/bot_hands.h"
#include "bench/playtest/bot_view.h"
#include "bench/playtest/newcomer_bot.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/session/level.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon_interface.h"
#include "scenes/game_config.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/mission_data.h"
#include "scenes/gameplay/people_prefabs.h"

namespace {

using bench::playtest::BotHands;
using bench::playtest::Clear;
using bench::playtest::Crouching;
using bench::playtest::Look;
using bench::playtest::Nearest;
using bench::playtest::View;
using bench::playtest::Walk;
using engine::KeyCode;
using engine::Vector3;

enum class Style { Cover, Rush, Newcomer };
const char* StyleName(Style s) {
    switch (s) {
        case Style::Cover: return "cover";
        case Style::Rush: return "rush";
        case Style::Newcomer: return "newcomer";
    }
    return "?";
}

struct Outcome {
    bool won = false;
    bool died = false;
    float seconds = 0;
    float health = 0;
    int kills = 0;
    int enemies = 0;
};

class Bot {
public:
    Bot(Style style, std::uint64_t seed) : style_(style), random_(seed * 7919 + 3) {}

    void Frame(const View& v) {
        hands_.ReleaseTapped();
        if (!v.player || !v.body || v.body->IsDead() || v.cutscene) {
            hands_.LetGo();
            return;
        }
        time_ += engine::Time::deltaTime;
        const Vector3 me = v.player->transform().position();
        ChooseGun(v);
        const Vector3* target = Nearest(v, me, true);
        if (style_ == Style::Rush) {
            Rush(v, me, target ? target : Nearest(v, me, false));
            return;
        }
        Cover(v, me, target);
    }

private:
    // Both styles fight with the rifle (key 2), so the tables compare tactics, not guns; the
    // pistol (key 1) when the rifle does not come.
    void ChooseGun(const View& v) {
        platform::character::IShooterWeapon* gun = v.guns ? v.guns->CurrentWeapon() : nullptr;
        if (gun && gun->Category() == "Rifle") return;
        if (gun && gunTries_ >= 4) return;
        if (time_ - lastGunPress_ < 1.0f) return;
        lastGunPress_ = time_;
        hands_.Tap(++gunTries_ < 4 ? KeyCode::Alpha2 : KeyCode::Alpha1);
    }

    void Crouch(const View& v, bool down) {
        if (Crouching(v) == down || time_ - lastCrouchPress_ < 0.4f) return;
        lastCrouchPress_ = time_;
        hands_.Tap(KeyCode::C);
    }

    // Aim at TARGET's chest and fire once the crosshair is on it (a held trigger for the rifle,
    // taps for the pistol). A person's hand is not a turret: a new target takes a moment to find,
    // and the crosshair wanders round the point it is held on, by a degree or so standing and more
    // while walking, so some rounds go wide as a player's do.
    void Shoot(const Vector3& target, const Vector3& me, bool walking) {
        hands_.Mouse(1, true);
        if (Vector3::Distance(target, lastTarget_) > 1.5f) acquired_ = time_;
        lastTarget_ = target;
        const float dt = engine::Time::deltaTime;
        const float spread = (walking ? 2.6f : 1.1f) * 0.01745f * Vector3::Distance(target, me);
        for (float* w : {&wobble_.x, &wobble_.y, &wobble_.z})
            *w += -*w * dt * 2.0f + (random_.value() - 0.5f) * spread * std::sqrt(dt) * 4.0f;
        const float off = hands_.LookAt(target + Vector3{0, 1.1f, 0} + wobble_);
        const bool onTarget = off < 1.5f && time_ - acquired_ > 0.6f;
        triggerHeld_ = onTarget;
        hands_.Mouse(0, triggerHeld_);
    }

    void HoldFire() {
        triggerHeld_ = false;
        hands_.Mouse(0, false);
    }

    void Rush(const View& v, const Vector3& me, const Vector3* target) {
        Crouch(v, false);
        if (!target) {
            HoldFire();
            hands_.Mouse(1, false);
            Walk(hands_, Vector3::zero(), false);
            return;
        }
        Walk(hands_, *target - me, false);
        Shoot(*target, me, true);
    }

    // Where the fewest gangsters standing have a line to her chest when crouched (none, at best),
    // a few crouched steps away, with a step or two from it from which one of them shows: behind
    // a corner she fights them one or two at a time. Nothing when no spot near is better than hers
    // by two gangsters or more: then she fights crouched where she is.
    bool FindCover(const View& v, const Vector3& me, Vector3& hide, Vector3& peek) {
        const int here = Exposure(v, me);
        float best = 1e9f;
        bool found = false;
        for (float r : {2.0f, 3.5f, 5.0f, 7.0f}) {
            for (int i = 0; i < 16; ++i) {
                const float a = static_cast<float>(i) * 22.5f * 0.0174533f;
                engine::NavMeshHit hit;
                if (!engine::NavMesh::SamplePosition(me + Vector3{std::sin(a) * r, 0, std::cos(a) * r}, hit, 0.6f,
                                                     engine::NavMesh::AllAreas))
                    continue;
                const Vector3 p = hit.position;
                const int exposure = Exposure(v, p);
                if (exposure > 0 && exposure > here - 2) continue;
                const float cost = static_cast<float>(exposure) * 10.0f + Vector3::Distance(p, me);
                if (cost >= best) continue;
                Vector3 step;
                if (!PeekFrom(v, p, step)) continue;
                best = cost, hide = p, peek = step, found = true;
            }
        }
        return found;
    }

    static int Exposure(const View& v, const Vector3& p) {
        int n = 0;
        for (const Vector3& e : v.enemies) n += Clear(e + Vector3{0, 1.6f, 0}, p + Vector3{0, 0.9f, 0});
        return n;
    }

    static bool Safe(const View& v, const Vector3& p) {
        for (const Vector3& e : v.enemies)
            if (Clear(e + Vector3{0, 1.6f, 0}, p + Vector3{0, 0.9f, 0})) return false;
        return true;
    }

    static bool PeekFrom(const View& v, const Vector3& hide, Vector3& peek) {
        for (float r : {1.2f, 2.0f, 2.8f})
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 45.0f * 0.0174533f;
                engine::NavMeshHit hit;
                if (!engine::NavMesh::SamplePosition(hide + Vector3{std::sin(a) * r, 0, std::cos(a) * r}, hit, 0.4f,
                                                     engine::NavMesh::AllAreas))
                    continue;
                int seen = 0;
                for (const Vector3& e : v.enemies)
                    seen += Clear(hit.position + Vector3{0, 1.0f, 0}, e + Vector3{0, 1.2f, 0});
                if (seen > 0) {
                    peek = hit.position;
                    return true;
                }
            }
        return false;
    }

    void Cover(const View& v, const Vector3& me, const Vector3* target) {
        if (time_ - lastCoverSearch_ > 1.5f || !hasCover_) {
            lastCoverSearch_ = time_;
            hasCover_ = FindCover(v, me, hide_, peek_);
        }
        platform::character::IShooterWeapon* gun = v.guns ? v.guns->CurrentWeapon() : nullptr;
        const float health = v.body->currentHealth / std::max(1.0f, static_cast<float>(v.body->maxHealth));
        const bool lowClip = gun && gun->Ammo() * 3 < gun->ClipSize();
        // Peek for a short burst, then duck back: long enough to land rounds, short enough that a
        // gangster's aim has little time to settle.
        if (peeking_ && (time_ - phaseStart_ > peekTime_ || lowClip || !target)) {
            peeking_ = false;
            phaseStart_ = time_;
        } else if (!peeking_ && time_ - phaseStart_ > hideTime_ + (health < 0.4f ? 1.5f : 0.0f) &&
                   !(gun && v.guns->isReloadingWeapon)) {
            peeking_ = true;
            phaseStart_ = time_;
            peekTime_ = 1.6f + random_.value() * 0.8f;
            hideTime_ = 1.2f + random_.value() * 0.8f;
        }
        if (lowClip && !peeking_ && !v.guns->isReloadingWeapon && time_ - lastReload_ > 1.0f) {
            lastReload_ = time_;
            hands_.Tap(KeyCode::R);
        }
        const bool noCover = !hasCover_;
        if (peeking_ || noCover) {
            Crouch(v, true);
            const Vector3 spot = noCover ? me : peek_;
            const Vector3 to = spot - me;
            const bool there = Vector3{to.x, 0, to.z}.magnitude() < 0.5f || target;
            Walk(hands_, there ? Vector3::zero() : to, false);
            if (target) Shoot(*target, me, !there);
            else {
                HoldFire();
                if (const Vector3* any = Nearest(v, me, false)) hands_.LookAt(*any + Vector3{0, 1.1f, 0});
            }
            return;
        }
        HoldFire();
        hands_.Mouse(1, false);
        const Vector3 to = hide_ - me;
        Crouch(v, true);  // crouched all the way: a smaller, harder target on the move too
        Walk(hands_, Vector3{to.x, 0, to.z}.magnitude() < 0.4f ? Vector3::zero() : to, false);
        if (const Vector3* any = Nearest(v, me, false)) hands_.LookAt(*any + Vector3{0, 1.1f, 0});
    }

    Style style_;
    engine::Random random_;
    BotHands hands_;
    float time_ = 0;
    float lastGunPress_ = -10;
    int gunTries_ = 0;
    float lastCrouchPress_ = -10;
    float lastCoverSearch_ = -10;
    float lastReload_ = -10;
    bool hasCover_ = false;
    Vector3 hide_, peek_;
    bool peeking_ = false;
    bool triggerHeld_ = false;
    Vector3 lastTarget_, wobble_;
    float acquired_ = 0;
    float phaseStart_ = 0;
    float peekTime_ = 2.0f;
    float hideTime_ = 1.5f;
};

// One mission played to its end: MISSION -1 is the tutorial, 0..2 the story levels.
Outcome Play(int mission, std::uint64_t seed, Style style, float limit, const std::filesystem::path& dir) {
    engine::Logger::ClearCapture();
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 30.0));
    const std::filesystem::path prefsFile =
        dir / ("prefs_" + std::to_string(mission) + "_" + std::to_string(seed) + "_" + StyleName(style) + ".sqlite");
    std::filesystem::remove(prefsFile);
    auto store = engine::PrefsStore::Open(prefsFile, nullptr);
    engine::PlayerPrefs::Use(store.get());
    engine::PlayerPrefs::SetInt("tut", mission < 0 ? 0 : 1);
    engine::PlayerPrefs::SetInt("SelectedLevel", std::max(mission, 0));
    engine::Random::Default().InitState(seed);
    game::scenes::SeedPeople(seed * 1000 + 1);  // the same people for a seed, whatever ran before
    engine::InputSystem::Reset();
    engine::InputSystem::InstallFrameHook(*runtime);
    runtime->AddScene("GamePlay", [](engine::Scene&) { game::scenes::BuildGamePlay(); });
    runtime->RequestLoad(0, engine::LoadSceneMode::Single);
    runtime->RunFrames(3);

    Bot bot(style, seed);
    // She has played the tutorial: she takes the gun its hints told her to.
    bench::playtest::NewcomerBot newcomer(
        seed, bench::playtest::GunFromHints(
                  game::scenes::LoadMissions(game::scenes::FindDataFolder() / "missions.json").tutorialHints));
    Outcome out;
    const double start = engine::Time::time;
    while (engine::Time::time - start < limit) {
        const View v = Look();
        if (v.level) {
            out.kills = v.level->killedEnemy;
            out.enemies = v.level->totalEnemy;
        }
        if (v.body) out.health = v.body->currentHealth;
        if (v.level && v.level->killedEnemy >= v.level->totalEnemy) {
            out.won = true;
            break;
        }
        if (v.body && v.body->IsDead()) {
            out.died = true;
            break;
        }
        if (style == Style::Newcomer) newcomer.Frame(v);
        else bot.Frame(v);
        runtime->Tick();
    }
    out.seconds = static_cast<float>(engine::Time::time - start);
    engine::PlayerPrefs::Use(nullptr);
    runtime.reset();
    store.reset();
    std::filesystem::remove(prefsFile);
    return out;
}

const char* MissionName(int m) {
    static const char* names[] = {"tutorial", "level 1", "level 2", "level 3"};
    return names[m + 1];
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    std::uint64_t firstSeed = 1;
    std::vector<Style> styles = {Style::Cover, Style::Rush, Style::Newcomer};
    std::vector<int> missions = {-1, 0, 1, 2};
    float limit = 180.0f;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ns_playtest: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        auto number = [&](const std::string& text, long lo, long hi) {
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end || n < lo || n > hi) {
                std::fprintf(stderr, "ns_playtest: %s wants a whole number from %ld to %ld, not '%s'\n", a.c_str(), lo,
                             hi, text.c_str());
                std::exit(2);
            }
            return n;
        };
        if (a == "--seeds") seeds = static_cast<int>(number(next(), 1, 1000));
        else if (a == "--first-seed") firstSeed = static_cast<std::uint64_t>(number(next(), 0, 1000000000));
        else if (a == "--limit") limit = static_cast<float>(number(next(), 10, 3600));
        else if (a == "--verbose") verbose = true;
        else if (a == "--style") {
            const std::string s = next();
            if (s == "cover") styles = {Style::Cover};
            else if (s == "rush") styles = {Style::Rush};
            else if (s == "newcomer") styles = {Style::Newcomer};
            else if (s == "both") styles = {Style::Cover, Style::Rush};
            else if (s != "all") {
                std::fprintf(stderr, "ns_playtest: --style is cover, rush, newcomer, both or all, not '%s'\n",
                             s.c_str());
                return 2;
            }
        } else if (a == "--mission") {
            const std::string m = next();
            if (m == "tutorial") missions = {-1};
            else if (m == "1" || m == "2" || m == "3") missions = {m[0] - '1'};
            else if (m != "all") {
                std::fprintf(stderr, "ns_playtest: --mission is tutorial, 1, 2, 3 or all, not '%s'\n", m.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr,
                         "usage: ns_playtest [--seeds N] [--first-seed S] [--style cover|rush|newcomer|both|all] "
                         "[--mission tutorial|1|2|3|all] [--limit SECONDS] [--verbose]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ns_playtest_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::NavMesh::SetCacheDirectory(dir);
    engine::Logger::SetVerbose(false);

    std::printf("| style | mission | won | lost (died) | out of time | mean health left when won | mean time (s) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (Style style : styles) {
        for (int mission : missions) {
            int won = 0, died = 0, late = 0;
            float healthLeft = 0, time = 0;
            for (int k = 0; k < seeds; ++k) {
                const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(k);
                const Outcome o = Play(mission, seed, style, limit, dir);
                won += o.won, died += o.died, late += !o.won && !o.died;
                if (o.won) healthLeft += o.health;
                time += o.seconds;
                if (verbose)
                    std::fprintf(stderr, "%s %s seed %llu: %s after %.1f s, %d of %d down, health %.0f\n",
                                 StyleName(style), MissionName(mission), static_cast<unsigned long long>(seed),
                                 o.won    ? "won"
                                 : o.died ? "died"
                                          : "out of time",
                                 o.seconds, o.kills, o.enemies, o.health);
            }
            std::printf("| %s | %s | %d/%d | %d | %d | %.0f | %.1f |\n", StyleName(style), MissionName(mission), won,
                        seeds, died, late, won ? healthLeft / static_cast<float>(won) : 0.0f,
                        time / static_cast<float>(seeds));
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
