/*
 * Shows native dialogs through the dialog package and logs some of the answers. The pop-up methods
 * only ask for a dialog; answers come back later through three package events, which a view hears
 * between OnEnable and OnDisable. Update raises the no-internet message by itself. The registered
 * view and the internet flag are static, so all views share them.
 */
#include "services/popup_view.h"

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "platform/dialogs/native_dialogs.h"
#include "services/native_rate_us.h"

namespace game {

using platform::dialogs::NativeDialogs;

engine::Ref<PopupView> PopupView::Instance() {
    // The view found is stored, so later calls skip the search while it lives. When none is found
    // the reference stays empty and the next call searches again.
    if (!instance_) instance_ = engine::FindObjectOfType<PopupView>();
    return instance_;
}

void PopupView::Awake() {
    if (!instance_) instance_ = this;
}

void PopupView::OnEnable() {
    // The handlers capture this, so a subscription must not outlive the view. The ids kept here
    // are what OnDisable needs to remove exactly these three handlers.
    rateSub_ = NativeDialogs::onRateUsComplete().Add([this](MessageState s) { OnRateUSPopupComplete(s); });
    dialogSub_ = NativeDialogs::onDialogComplete().Add([this](MessageState s) { OnDialogPopupComplete(s); });
    messageSub_ = NativeDialogs::onMessageComplete().Add([this](MessageState s) { OnMessagePopupComplete(s); });
}

void PopupView::OnDisable() {
    NativeDialogs::onRateUsComplete().Remove(rateSub_);
    NativeDialogs::onDialogComplete().Remove(dialogSub_);
    NativeDialogs::onMessageComplete().Remove(messageSub_);
    // Back to the value the fields start with, so no stale id is held while the view is disabled.
    rateSub_ = dialogSub_ = messageSub_ = 0;
}

void PopupView::Update() {
    // Reachability is polled every frame; without the flag, an offline device would get a new
    // message each time.
    if (engine::Network::internetReachability == engine::NetworkReachability::NotReachable && internet) {
        OnMessagePopUp();
        internet = false;
    }
}

void PopupView::OnMessagePopUp() {
    OnMessagePopUp("Oops! No Internet Connection Found!",
                   "Please make sure you're connected to a network to play the game");
}

void PopupView::OnMessagePopUp(const std::string& title, const std::string& message) {
    NativeDialogs::CreateMessage(title, message, "Ok");
}

void PopupView::OnRatePopUp() {
    // Kept as the request shown last (an asset, so a script can read it); the one before it goes
    // with the next unloading of unused assets.
    rateUS = engine::Assets::Create<NativeRateUS>(
        "NativeRateUS", "Help Make Our Game More Fun!",
        "Can you give our game a rating? We want to know what you think. Your feedback helps us make it even more fun "
        "for you. Thanks for your help!",
        "Rate Now", "Later");
    // The link must be set before init, which reads appLink when it asks for the dialog.
    rateUS->SetUrlString(links.AppDetailsUrl());
    rateUS->init();
}

void PopupView::OnUpdatePopUp() {
    NativeDialogs::CreateDialog(
        "New Update Available",
        "We've made some exciting improvements to our app and would love for you to experience them! By updating to "
        "the latest version, you'll enjoy new features, bug fixes, and overall enhanced performance.So, don't wait any "
        "longer, Click the 'Update Now' button to take advantage of all the new features and improvements. Thank you "
        "for your support!",
        "Update Now", "Later");
}

void PopupView::OnRateUSPopupComplete(MessageState state) {
    // A state other than these two leaves no log line.
    if (state == MessageState::DECLINED) engine::Debug::Log("Declined Button pressed");
    else if (state == MessageState::RATED) engine::Debug::Log("Rate Button pressed");
}

void PopupView::OnMessagePopupComplete(MessageState) { engine::Debug::Log("Ok button Clicked"); }

void PopupView::OnDialogPopupComplete(MessageState) {}

void PopupView::Reflect(engine::TypeBuilder<PopupView>& t) {
    // OnMessagePopUp is overloaded, so the casts are needed to say which version is meant; both
    // are registered under the same name. The appLink property is computed at each read and so
    // follows changes to links.
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Static("internet", [] { return internet; })
        .Property("appLink", [](PopupView& v) { return v.links.AppDetailsUrl(); })
        .Field("rateUS", &PopupView::rateUS)
        .Operation("OnMessagePopUp", static_cast<void (PopupView::*)()>(&PopupView::OnMessagePopUp))
        .Operation("OnMessagePopUp",
                   static_cast<void (PopupView::*)(const std::string&, const std::string&)>(&PopupView::OnMessagePopUp))
        .Operation("OnRatePopUp", &PopupView::OnRatePopUp)
        .Operation("OnUpdatePopUp", &PopupView::OnUpdatePopUp)
        .Operation("OnRateUSPopupComplete", &PopupView::OnRateUSPopupComplete)
        .Operation("OnMessagePopupComplete", &PopupView::OnMessagePopupComplete)
        .Operation("OnDialogPopupComplete", &PopupView::OnDialogPopupComplete);
}

}  // namespace game
