/*
 * Creates the scenes' widgets and connects button clicks to reflected operations. The larger
 * helpers are composed of the smaller ones: a button is a widget with a panel face and a label
 * child. Binding works in two stages, with the operation looked up once when the button is bound
 * and invoked at each click, so the target's type must be registered before it is bound.
 */
#include "scenes/ui_builder.h"

#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"

namespace game::scenes {

using engine::GameObject;

GameObject* Widget(GameObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                   engine::Vector2 offset) {
    return engine::ui::AddWidget(parent, name, anchor, size, offset);
}

GameObject* Fill(GameObject& parent, const std::string& name, float margin) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->AddComponent<engine::RectTransform>()->Stretch(margin);
    return go;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::RectTransform>()->Stretch();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// Adds the image to an existing object and creates no child, so in MakeButton the face lies on the
// button's own object.
engine::Image* Panel(GameObject& object, engine::Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 size,
                    engine::Vector2 offset, int fontSize, engine::Color color, bool bold) {
    // The anchor is the parent's centre, so a zero offset centres the label.
    auto* label = Widget(parent, name, {0.5f, 0.5f}, size, offset)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;  // clicks go to the button or panel under the words
    return label;
}

engine::Button* MakeButton(GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset, engine::Color face) {
    GameObject* go = Widget(parent, name, anchor, size, offset);
    Panel(*go, face);
    auto* button = go->AddComponent<engine::Button>();
    // The text is 42% of the button's height, rounded down: a height of 60 gives 25.2, so size 25.
    // The label takes the button's full size.
    Label(*go, "Label", text, size, {0, 0}, static_cast<int>(size.y * 0.42f), palette::kText, true);
    return button;
}

namespace {
void BindWith(engine::Button& button, engine::Behaviour& target, const std::string& operation,
              std::vector<engine::Value> args) {
    // The lookup uses the argument count as well as the name, so forms of one operation with
    // different counts stay distinct. An unregistered type gives a null operation and fails the
    // same check.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(target.FullTypeName());
    const engine::OperationInfo* op = type ? type->FindOperation(operation, args.size()) : nullptr;
    // Bindings are written in our builders, so an unknown name is a typo of ours.
    if (!NS_CHECK(op, "button '" + button.gameObject().name() + "' bound to unknown operation " +
                          target.FullTypeName() + "." + operation))
        return;
    // The listener outlives this call, so it copies the name and arguments and holds the target by
    // reference handle. It keeps op as a plain pointer, so the registry's entry must stay in place
    // as long as the button can be clicked.
    engine::Ref<engine::Behaviour> handle(&target);
    button.AddListener([handle, op, operation, args] {
        engine::Behaviour* b = handle.Get();
        if (!b) return;  // the target went with its scene
        engine::Runtime::Guard(*b, operation.c_str(), [&] { op->invoke(*b, args); });
    });
}
}  // namespace

void Bind(engine::Button& button, engine::Behaviour& target, const std::string& operation) {
    BindWith(button, target, operation, {});
}

// The single argument makes the lookup ask for the one-argument form, while the overload above
// asks for the form with none.
void Bind(engine::Button& button, engine::Behaviour& target, const std::string& operation, int argument) {
    BindWith(button, target, operation, {engine::Value(argument)});
}

}  // namespace game::scenes
