/*
 * Draws the front dialog as a tree of UI objects and sends button clicks back to NativeDialogs.
 * InstallDialogCanvas registers Draw as the presenter, and each call to Draw discards the old tree
 * before building one for the dialog it is given. Drawn() holds the root between calls, so it
 * decides what gets removed next time.
 */
#include "platform/dialogs/dialog_canvas.h"

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "platform/dialogs/native_dialogs.h"

namespace platform::dialogs {
namespace {

using engine::GameObject;

using engine::ui::AddLabel;
using engine::ui::AddWidget;

engine::Ref<GameObject>& Drawn() {
    static engine::Ref<GameObject> root;
    return root;
}

void Draw(const DialogInfo* dialog) {
    if (GameObject* old = Drawn().Get()) engine::Destroy(old);
    Drawn().Reset();
    // The old tree is gone by this point, so a null dialog simply clears the screen. Without a
    // current runtime no objects are created.
    if (!dialog || !engine::Runtime::TryCurrent()) return;

    GameObject* root = GameObject::Create("NativeDialog");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

    // The backdrop is a raycast target over the whole screen, so nothing behind the dialog is clickable.
    GameObject* backdrop = GameObject::Create("Backdrop", &root->transform());
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};

    GameObject* panel = AddWidget(*root, "Panel", {0.5f, 0.5f}, {640, 360});
    panel->AddComponent<engine::Image>()->color = {0.08f, 0.06f, 0.16f, 0.96f};
    AddLabel(*panel, "Title", dialog->title, {600, 60}, {0, 130}, 30, true);
    AddLabel(*panel, "Message", dialog->message, {600, 180}, {0, 20}, 20, false);

    GameObject* buttons = AddWidget(*panel, "Buttons", {0.5f, 0.5f}, {600, 64}, {0, -130});
    const float count = static_cast<float>(dialog->buttons.size());
    const float width = 180, gap = 20;
    // Centres the row: two buttons span 380, so their centres fall at -100 and 100; three span
    // 580, which still fits the 600 wide holder, with centres at -200, 0 and 200.
    float x = -(count * width + (count - 1) * gap) / 2 + width / 2;
    for (const std::string& text : dialog->buttons) {
        // The label doubles as the object name, and the queue's ban on repeated labels keeps these
        // paths unambiguous.
        GameObject* go = AddWidget(*buttons, text, {0.5f, 0.5f}, {width, 56}, {x, 0});
        go->AddComponent<engine::Image>()->color = {0.95f, 0.2f, 0.6f, 1};
        auto* button = go->AddComponent<engine::Button>();
        // The label is captured by copy because dialog points into the queue, and that entry is
        // removed once a button is pressed.
        button->AddListener([text] { NativeDialogs::PressButton(text); });
        AddLabel(*go, "Label", text, {width, 56}, {0, 0}, 22, true);
        x += width + gap;
    }
    Drawn() = root;
}

}  // namespace

// SetPresenter presents straight away, so a dialog already waiting is drawn during this call.
void InstallDialogCanvas() { NativeDialogs::SetPresenter(Draw); }

GameObject* DrawnDialog() { return Drawn().Get(); }

}  // namespace platform::dialogs
