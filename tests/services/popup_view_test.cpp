/*
 * Checks the popup view's three jobs: warning once about a lost network, offering the rating
 * dialog, and logging the button the player presses. The fixture creates one view with a known
 * store host and ticks once. Tests then change the simulated reachability or call the view, and
 * look at the native dialog and the log. Reachability, the internet flag and the dialogs are
 * static, so they are restored around each test.
 */
#include "services/popup_view.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "platform/dialogs/native_dialogs.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using platform::dialogs::NativeDialogs;

class PopupViewTest : public GameTest {
protected:
    PopupViewTest() {
        NativeDialogs::Reset();
        // Set before the view exists, because the offline test of an earlier fixture leaves it
        // false.
        PopupView::internet = true;
        engine::Network::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        view = engine::GameObject::Create("PopupView")->AddComponent<PopupView>();
        view->links.storeHost = "store.example.com";
        runtime->Tick();
    }
    ~PopupViewTest() override {
        NativeDialogs::Reset();
        engine::Network::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        PopupView::internet = true;
    }
    static std::string CurrentTitle() {
        // There may be no dialog showing, in which case the title is empty.
        const auto* d = NativeDialogs::Current();
        return d ? d->title : "";
    }
    PopupView* view = nullptr;
};

TEST_F(PopupViewTest, TheNoInternetMessageComesOncePerRun) {
    engine::Network::internetReachability = engine::NetworkReachability::NotReachable;
    // Several frames offline must still add up to a single dialog, not one for each frame.
    runtime->RunFrames(3);
    ASSERT_EQ(NativeDialogs::Pending(), 1u);
    EXPECT_EQ(CurrentTitle(), "Oops! No Internet Connection Found!");
    EXPECT_EQ(NativeDialogs::Current()->message, "Please make sure you're connected to a network to play the game");
    EXPECT_FALSE(PopupView::internet);

    // Dismissing the first dialog empties the queue, so the zero at the end proves that no second
    // one was raised.
    NativeDialogs::PressButton("Ok");
    EXPECT_TRUE(Logged("Ok button Clicked"));
    engine::Network::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    runtime->Tick();
    engine::Network::internetReachability = engine::NetworkReachability::NotReachable;
    runtime->RunFrames(3);
    EXPECT_EQ(NativeDialogs::Pending(), 0u) << "losing the network again later shows nothing";
}

TEST_F(PopupViewTest, TheRateDialogLeadsToTheStorePageAndDecliningStoresNothing) {
    view->OnRatePopUp();
    const auto* d = NativeDialogs::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Help Make Our Game More Fun!");
    EXPECT_EQ(d->buttons, (std::vector<std::string>{"Rate Now", "Later"}));
    EXPECT_EQ(d->url, "https://store.example.com/store/apps/details?id=com.neonsprawl.game");

    // The answers go straight to the handler. Declining comes first because the log only grows:
    // once RATED has been handled, the absence of its line could no longer be checked.
    view->OnRateUSPopupComplete(MessageState::DECLINED);
    EXPECT_TRUE(Logged("Declined Button pressed"));
    EXPECT_FALSE(Logged("Rate Button pressed"));
    view->OnRateUSPopupComplete(MessageState::REMIND);
    view->OnRateUSPopupComplete(MessageState::RATED);
    EXPECT_TRUE(Logged("Rate Button pressed"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RemoveAds"));
    EXPECT_EQ(engine::PlayerPrefs::Current()->size(), 0u) << "nothing is stored";
}

TEST_F(PopupViewTest, ADisabledViewStopsListening) {
    NativeDialogs::CreateMessage("t", "m");
    // The dialog is already up when the view is disabled, so the press reaches a view that has
    // stopped listening.
    view->set_enabled(false);
    NativeDialogs::PressButton("Ok");
    EXPECT_FALSE(Logged("Ok button Clicked"));
    // Enabling again must restore the listener, which the second dialog shows.
    view->set_enabled(true);
    NativeDialogs::CreateMessage("t", "m");
    NativeDialogs::PressButton("Ok");
    EXPECT_TRUE(Logged("Ok button Clicked"));
}

TEST_F(PopupViewTest, TheFirstViewStaysRegistered) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<PopupView>();
    runtime->Tick();
    EXPECT_EQ(PopupView::Instance().Get(), view);
    engine::Destroy(&view->gameObject());
    runtime->Tick();
    EXPECT_EQ(PopupView::Instance().Get(), second) << "an empty registration falls back to the scenes";
}

}  // namespace
}  // namespace game::testing
