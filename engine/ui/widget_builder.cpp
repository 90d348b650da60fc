/*
 * Builds child objects with a placed RectTransform, and labels on top of them; AddLabel goes
 * through AddWidget, so both are placed alike.
 */
#include "engine/ui/widget_builder.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

GameObject* AddWidget(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 offset) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->AddComponent<RectTransform>()->Place(anchor, size, offset);
    return go;
}

Text* AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 size, Vector2 offset,
               int fontSize, bool bold) {
    // Returns the Text and not its object, so callers can change the label later.
    auto* label = AddWidget(parent, name, {0.5f, 0.5f}, size, offset)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = Color::white();
    return label;
}

}  // namespace engine::ui
