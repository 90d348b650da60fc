#pragma once
// BotHands: the playtest bot's hands on the keyboard and mouse. Everything it does goes through the
// engine's input system exactly as a window would feed it (keys, mouse buttons, mouse movement),
// so the game cannot tell the bot from a person.
//
// Looking: the bot wants the screen's centre on a point. It reads only what the screen shows (the
// camera's position and direction) and moves the mouse towards the point each frame, learning from
// what the camera did how many degrees a pixel of mouse turns it, as a player gets the feel of a
// mouse; so a change of mouse sensitivity does not break it.

#include "engine/input/key_code.h"
#include "engine/math/vector3.h"

namespace bench::playtest {

class BotHands {
public:
    // Holds KEY down or lets it go; nothing is fed when it already is that way.
    void Hold(engine::KeyCode key, bool down);
    void Mouse(int button, bool down);
    // One press of KEY: down now, up the next time Release is called (every frame).
    void Tap(engine::KeyCode key);
    void ReleaseTapped();

    // Moves the mouse to bring the camera's centre onto POINT; answers the angle (degrees) between
    // where the camera looks and the point, before this frame's move.
    float LookAt(const engine::Vector3& point);
    // Lets go of every key and button the bot holds.
    void LetGo();

private:
    bool held_[engine::kKeyCodeCount] = {};
    bool mouse_[3] = {};
    engine::KeyCode tapped_ = engine::KeyCode::None;
    // Degrees of camera turn per pixel of mouse, per axis, as learnt; the sign included.
    float yawPerPixel_ = 0.3f;
    float pitchPerPixel_ = -0.3f;
    float lastYaw_ = 0, lastPitch_ = 0, sentX_ = 0, sentY_ = 0;
    bool looked_ = false;
};

}  // namespace bench::playtest
