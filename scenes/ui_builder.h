#pragma once
// Small helpers the scene builders lay out UI with: a widget is an object with a RectTransform
// placed in its parent's rectangle; panels, labels and buttons add the matching components. A
// button's click runs one operation of a component, looked up by its registered name, so scene
// wiring reads like the game's own bindings ("SplashScreen.AcceptPrivacy").

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::scenes {

namespace palette {
inline constexpr engine::Color kNight{0.04f, 0.03f, 0.10f, 1};
inline constexpr engine::Color kPanel{0.09f, 0.07f, 0.18f, 0.95f};
inline constexpr engine::Color kPink{0.98f, 0.18f, 0.62f, 1};
inline constexpr engine::Color kCyan{0.10f, 0.86f, 0.95f, 1};
inline constexpr engine::Color kViolet{0.45f, 0.22f, 0.85f, 1};
inline constexpr engine::Color kText{0.96f, 0.96f, 1.0f, 1};
}  // namespace palette

// A widget at ANCHOR (0..1 of the parent) of SIZE canvas units, moved by OFFSET.
engine::GameObject* Widget(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset = {0, 0});
// A widget stretched over its parent, inset by MARGIN.
engine::GameObject* Fill(engine::GameObject& parent, const std::string& name, float margin = 0);
// A root object holding a Canvas over the whole screen.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);

engine::Image* Panel(engine::GameObject& object, engine::Color color);
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 size,
                    engine::Vector2 offset = {0, 0}, int fontSize = 24, engine::Color color = palette::kText,
                    bool bold = false);
// A button with a coloured face and a centred "Label" child; returns the button.
engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset,
                           engine::Color face = palette::kPink);

// Makes BUTTON run OPERATION (no arguments, or one int ARGUMENT when given) on TARGET. An
// operation the type does not register is a programming error reported once, at build time.
void Bind(engine::Button& button, engine::Behaviour& target, const std::string& operation);
void Bind(engine::Button& button, engine::Behaviour& target, const std::string& operation, int argument);

}  // namespace game::scenes
