/*
 * Turns a bot's wishes into keyboard and mouse events for engine::InputSystem. held_ and mouse_
 * remember what was last fed, so Hold and Mouse send only changes and LetGo knows what to release.
 * LookAt works as a loop over frames: it compares the camera's turn since the last call with the
 * movement sent then, corrects its gain, and sends the next movement.
 */
#include "bench/playtest/bot_hands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/render/camera.h"

namespace bench::playtest {
namespace {

float Yaw(const engine::Vector3& d) { return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg; }
float Pitch(const engine::Vector3& d) {
    return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
}
// Takes the short way round: a yaw going from 170 to -170 differs by -340, which becomes a turn of
// 20.
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

// One axis's learnt gain: what the camera turned over what was sent, eased in, its sign kept and
// its size kept within what any mouse setting gives.
void Learn(float turned, float sent, float& perPixel) {
    // Tiny movements and turns give a useless ratio, and a zero sent would divide by zero.
    if (std::fabs(sent) < 4.0f || std::fabs(turned) < 0.05f) return;
    const float seen = turned / sent;
    if (!std::isfinite(seen)) return;
    const float size = std::clamp(std::fabs(seen), 0.01f, 5.0f);
    perPixel += ((seen < 0 ? -size : size) - perPixel) * 0.3f;
}

}  // namespace

void BotHands::Hold(engine::KeyCode key, bool down) {
    bool& was = held_[static_cast<int>(key)];
    if (was == down) return;
    was = down;
    engine::InputSystem::Key(key, down);
}

void BotHands::Mouse(int button, bool down) {
    if (mouse_[button] == down) return;
    mouse_[button] = down;
    engine::InputSystem::MouseButton(button, down);
}

void BotHands::Tap(engine::KeyCode key) {
    // tapped_ holds a single key, so an earlier tap must go up before it is overwritten.
    ReleaseTapped();
    engine::InputSystem::Key(key, true);
    tapped_ = key;
}

void BotHands::ReleaseTapped() {
    if (tapped_ == engine::KeyCode::None) return;
    engine::InputSystem::Key(tapped_, false);
    tapped_ = engine::KeyCode::None;
}

float BotHands::LookAt(const engine::Vector3& point) {
    engine::Camera* camera = engine::Camera::main();
    // The widest angle there is, so a missing camera does not pass for being on target.
    if (!camera) return 180.0f;
    const engine::Transform& eye = camera->transform();
    const engine::Vector3 forward = eye.forward();
    const float yaw = Yaw(forward), pitch = Pitch(forward);
    if (looked_) {
        Learn(Wrap(yaw - lastYaw_), sentX_, yawPerPixel_);
        Learn(pitch - lastPitch_, sentY_, pitchPerPixel_);
    }
    const engine::Vector3 to = point - eye.position();
    const float yawError = Wrap(Yaw(to) - yaw);
    const float pitchError = Pitch(to) - pitch;
    // A hand moves the mouse most of the way each frame, never a whole turn at once.
    sentX_ = std::clamp(yawError * 0.6f / yawPerPixel_, -250.0f, 250.0f);
    // With the starting gain of -0.3, a point 30 degrees higher asks for -60 pixels.
    sentY_ = std::clamp(pitchError * 0.6f / pitchPerPixel_, -150.0f, 150.0f);
    engine::InputSystem::MouseMove({640, 360}, {sentX_, sentY_});
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    looked_ = true;
    return engine::Vector3::Angle(forward, to);
}

void BotHands::LetGo() {
    for (int k = 0; k < engine::kKeyCodeCount; ++k)
        if (held_[k]) Hold(static_cast<engine::KeyCode>(k), false);
    for (int b = 0; b < 3; ++b) Mouse(b, false);
    ReleaseTapped();
}

}  // namespace bench::playtest
