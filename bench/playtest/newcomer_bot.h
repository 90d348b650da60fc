#pragma once
// NewcomerBot: a first-time player, the style between the playtest's careless rusher and its
// careful cover bot. She watches the opening cutscene, reads each tutorial hint (about a second
// and a third of a second a word) before pressing Enter, and takes the gun the hints name. Then
// she walks at the gangsters in the open, stops to shoot once one is within a comfortable range,
// and never looks for cover. She is slower than the other styles to find a target (a second) and
// her hand wobbles about twice as much; she clicks a semi-automatic gun at a person's pace.
// When hit she backs off or steps sideways for a moment, and she crouches now and then.
//
// Like the other styles she plays only through the player's inputs (BotHands) and reads only the
// View.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/playtest/bot_hands.h"
#include "bench/playtest/bot_view.h"
#include "engine/input/key_code.h"
#include "engine/math/random.h"

namespace bench::playtest {

// The gun the hints tell her to take: the number key and the gun's category ("Press 1 to take the
// pistol" gives Alpha1 and "Pistol"). Without such a hint: the pistol on key 1.
struct HintedGun {
    engine::KeyCode key = engine::KeyCode::Alpha1;
    std::string category = "Pistol";
};
HintedGun GunFromHints(const std::vector<std::string>& hints);

class NewcomerBot {
public:
    NewcomerBot(std::uint64_t seed, HintedGun gun);
    void Frame(const View& v);

private:
    void ReadHint(const std::string& hint);
    void TakeGun(const View& v);
    void CrouchNowAndThen(const View& v);
    void Fight(const View& v, const engine::Vector3& me);
    void Aim(const engine::Vector3& target, const engine::Vector3& me, bool walking, const View& v);

    HintedGun gun_;
    engine::Random random_;
    BotHands hands_;
    float time_ = 0;
    std::string hint_;
    float readUntil_ = 0;
    float lastGunPress_ = -10;
    float lastReload_ = -10;
    float lastHealth_ = -1;
    float evadeUntil_ = -10;
    engine::Vector3 evade_;  // the way she steps when hit, camera-relative: x right, z ahead
    float nextCrouchThought_ = 3;
    bool wantCrouch_ = false;
    float lastCrouchPress_ = -10;
    engine::Vector3 lastTarget_, wobble_;
    float acquired_ = 0;
    float nextClick_ = 0;
    bool clickDown_ = false;
};

}  // namespace bench::playtest
