#pragma once
// PopupView: the game's native pop-ups — the rate-the-game dialog leading to the store page, the
// update-available dialog, the one-time no-internet message and plain one-button messages that
// other parts of the game ask for (the ad service's "no ad available", say).
//
// Registration: the first view created registers itself; a later one does not replace it. Instance
// answers the registered view, or when that is empty or destroyed, the first live view in the
// loaded scenes. The no-internet message is shown at most once per program run: `internet` starts
// true and is cleared the first time the device reports no reachability.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "platform/dialogs/message_state.h"
#include "services/native_rate_us.h"
#include "services/store_links.h"

namespace game {

using platform::dialogs::MessageState;

class PopupView : public engine::Behaviour {
public:
    static engine::Ref<PopupView> Instance();
    static inline bool internet = true;

    StoreLinks links;                      // configuration: where the rate dialog leads
    std::shared_ptr<NativeRateUS> rateUS;  // the rate request shown last, if any

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnMessagePopUp();
    void OnMessagePopUp(const std::string& title, const std::string& message);
    void OnRatePopUp();
    void OnUpdatePopUp();
    void OnRateUSPopupComplete(MessageState state);
    void OnMessagePopupComplete(MessageState state);
    void OnDialogPopupComplete(MessageState state);

    static void Reflect(engine::TypeBuilder<PopupView>& t);

private:
    static inline engine::Ref<PopupView> instance_;
    engine::SubscriptionId rateSub_ = 0, dialogSub_ = 0, messageSub_ = 0;
};

}  // namespace game
