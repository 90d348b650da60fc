/*
 * Adds pad navigation to a canvas, together with the hidden marker it uses to show the selection.
 */
#include "scenes/pad_menus_builder.h"

#include <utility>

#include "scenes/ui_builder.h"

namespace game::scenes {

game::controls::PadMenuNavigation* AddPadMenus(engine::GameObject& canvas,
                                               std::vector<engine::Ref<engine::GameObject>> menus) {
    auto* pad = canvas.AddComponent<game::controls::PadMenuNavigation>();
    pad->menus = std::move(menus);
    engine::GameObject* focus = Fill(canvas, "PadFocus", -3);
    // The veil lies over a button, so it must not catch the pointer itself.
    Panel(*focus, {1, 1, 1, 0.28f})->raycastTarget = false;
    focus->SetActive(false);
    pad->focus = focus;
    return pad;
}

}  // namespace game::scenes
