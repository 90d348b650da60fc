#include "bench/playtest/newcomer_bot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "platform/character/shooter_weapon_interface.h"

namespace bench::playtest {
namespace {

using engine::KeyCode;
using engine::Vector3;

constexpr float kFindTarget = 1.0f;      // seconds to find a new target before she fires
constexpr float kWobbleStanding = 2.2f;  // degrees her crosshair wanders standing
constexpr float kWobbleWalking = 5.0f;   // and walking
constexpr float kComfortRange = 16.0f;   // metres: closer than this to one she sees, she stops
constexpr float kSecondsPerWord = 0.3f;
constexpr float kCloseEnoughToFight = 20.0f;  // metres: a gangster this near ends the reading

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int Words(const std::string& s) {
    int n = 0;
    bool in = false;
    for (char c : s) {
        const bool letter = !std::isspace(static_cast<unsigned char>(c));
        n += letter && !in;
        in = letter;
    }
    return n;
}

}  // namespace

HintedGun GunFromHints(const std::vector<std::string>& hints) {
    static const char* const kGuns[] = {"Pistol", "Rifle", "Sniper", "RocketLauncher"};
    for (const std::string& hint : hints) {
        const std::string text = Lower(hint);
        for (std::size_t at = text.find("press "); at != std::string::npos; at = text.find("press ", at + 1)) {
            const std::size_t digit = at + 6;
            if (digit >= text.size() || text[digit] < '1' || text[digit] > '9') continue;
            // The gun named in the same sentence, after the key.
            const std::size_t end = std::min(text.find('.', digit), text.size());
            const std::string sentence = text.substr(digit, end - digit);
            for (const char* gun : kGuns)
                if (sentence.find(Lower(gun)) != std::string::npos)
                    return {static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (text[digit] - '1')), gun};
        }
    }
    return {};
}

NewcomerBot::NewcomerBot(std::uint64_t seed, HintedGun gun) : gun_(std::move(gun)), random_(seed * 6271 + 11) {}

void NewcomerBot::Frame(const View& v) {
    hands_.ReleaseTapped();
    if (!v.player || !v.body || v.body->IsDead() || v.cutscene) {
        hands_.LetGo();
        return;
    }
    time_ += engine::Time::deltaTime;
    ReadHint(v.hint);
    TakeGun(v);
    const Vector3 me = v.player->transform().position();
    const Vector3* seen = Nearest(v, me, true);
    if (!v.hint.empty() && !(seen && Vector3::Distance(*seen, me) < kCloseEnoughToFight)) {
        // Hints are read standing, while nobody is near.
        Walk(hands_, Vector3::zero(), false);
        hands_.Mouse(0, false);
        hands_.Mouse(1, false);
        lastHealth_ = v.body->currentHealth;
        return;
    }
    CrouchNowAndThen(v);
    Fight(v, me);
}

// A hint is read for a moment, then Enter goes to its button (again a second later if it stays).
void NewcomerBot::ReadHint(const std::string& hint) {
    if (hint.empty()) {
        hint_.clear();
        return;
    }
    if (hint != hint_) {
        hint_ = hint;
        readUntil_ = time_ + 1.0f + kSecondsPerWord * static_cast<float>(Words(hint));
        return;
    }
    if (time_ < readUntil_) return;
    hands_.Tap(KeyCode::Return);
    readUntil_ = time_ + 1.0f;
}

void NewcomerBot::TakeGun(const View& v) {
    platform::character::IShooterWeapon* gun = v.guns ? v.guns->CurrentWeapon() : nullptr;
    if (gun && Lower(gun->Category()) == Lower(gun_.category)) {
        if (gun->Ammo() == 0 && !v.guns->isReloadingWeapon && time_ - lastReload_ > 1.0f) {
            lastReload_ = time_;
            hands_.Tap(KeyCode::R);
        }
        return;
    }
    if (time_ - lastGunPress_ < 1.0f) return;
    lastGunPress_ = time_;
    hands_.Tap(gun_.key);
}

// Every few seconds she may think of crouching (or of standing up again).
void NewcomerBot::CrouchNowAndThen(const View& v) {
    if (time_ >= nextCrouchThought_) {
        wantCrouch_ = !wantCrouch_ && random_.value() < 0.35f;
        nextCrouchThought_ = time_ + (wantCrouch_ ? 1.5f + random_.value() * 1.5f : 2.5f + random_.value() * 3.0f);
    }
    if (Crouching(v) == wantCrouch_ || time_ - lastCrouchPress_ < 0.4f) return;
    lastCrouchPress_ = time_;
    hands_.Tap(KeyCode::C);
}

void NewcomerBot::Fight(const View& v, const Vector3& me) {
    const float health = v.body->currentHealth;
    if (lastHealth_ >= 0 && health < lastHealth_ - 0.5f && time_ > evadeUntil_) {
        // Hurt: back off or step aside for a moment, still facing the fight.
        const float roll = random_.value();
        evade_ = roll < 0.4f ? Vector3{0, 0, -1} : roll < 0.7f ? Vector3{-1, 0, 0} : Vector3{1, 0, 0};
        evadeUntil_ = time_ + 0.8f + random_.value() * 0.7f;
    }
    lastHealth_ = health;
    const Vector3* seen = Nearest(v, me, true);
    const Vector3* any = seen ? seen : Nearest(v, me, false);
    bool walking = false;
    if (time_ < evadeUntil_) {
        engine::Camera* camera = engine::Camera::main();
        Vector3 fwd = camera ? camera->transform().forward() : Vector3::forward();
        fwd.y = 0;
        fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
        const Vector3 right{fwd.z, 0, -fwd.x};
        Walk(hands_, right * evade_.x + fwd * evade_.z, false);
        walking = true;
    } else if (any && !(seen && Vector3::Distance(*seen, me) < kComfortRange)) {
        Walk(hands_, *any - me, false);
        walking = true;
    } else {
        Walk(hands_, Vector3::zero(), false);
    }
    if (seen) {
        Aim(*seen, me, walking, v);
        return;
    }
    hands_.Mouse(0, false);
    clickDown_ = false;
    hands_.Mouse(1, false);
    if (any) hands_.LookAt(*any + Vector3{0, 1.1f, 0});
}

// Aim at TARGET's chest and fire once the crosshair looks on it: a held button for an automatic
// gun, clicks a quarter to two fifths of a second apart for a semi-automatic one.
void NewcomerBot::Aim(const Vector3& target, const Vector3& me, bool walking, const View& v) {
    hands_.Mouse(1, true);
    if (Vector3::Distance(target, lastTarget_) > 1.5f) acquired_ = time_;
    lastTarget_ = target;
    const float dt = engine::Time::deltaTime;
    const float spread = (walking ? kWobbleWalking : kWobbleStanding) * 0.01745f * Vector3::Distance(target, me);
    for (float* w : {&wobble_.x, &wobble_.y, &wobble_.z})
        *w += -*w * dt * 2.0f + (random_.value() - 0.5f) * spread * std::sqrt(dt) * 4.0f;
    const float off = hands_.LookAt(target + Vector3{0, 1.1f, 0} + wobble_);
    const bool onTarget = off < 1.5f && time_ - acquired_ > kFindTarget;
    platform::character::IShooterWeapon* gun = v.guns ? v.guns->CurrentWeapon() : nullptr;
    if (gun && gun->Automatic()) {
        hands_.Mouse(0, onTarget);
        return;
    }
    if (clickDown_) {
        hands_.Mouse(0, false);
        clickDown_ = false;
    } else if (onTarget && time_ >= nextClick_) {
        hands_.Mouse(0, true);
        clickDown_ = true;
        nextClick_ = time_ + 0.25f + random_.value() * 0.15f;
    }
}

}  // namespace bench::playtest
