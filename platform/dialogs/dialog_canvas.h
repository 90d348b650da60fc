#pragma once
// DialogCanvas: draws the native-dialog package's front dialog inside the game window — a canvas
// above every other (sortingOrder kSortingOrder) with a dimmed backdrop that swallows clicks, a
// panel with the title and the text, and one button per label that answers the dialog. The drawn
// tree lives on an object kept across scene changes and is rebuilt whenever the front dialog
// changes; at most one such tree exists at a time.
//
// Object path of a button, for scripts: "NativeDialog/Panel/Buttons/<label>".

namespace engine {
class GameObject;
}

namespace platform::dialogs {

inline constexpr int kSortingOrder = 30000;

// Makes NativeDialogs draw through this canvas from now on.
void InstallDialogCanvas();

// The root of the dialog drawn now ("NativeDialog"), or null when none is.
engine::GameObject* DrawnDialog();

}  // namespace platform::dialogs
