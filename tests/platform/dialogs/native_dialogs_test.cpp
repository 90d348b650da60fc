/*
 * Checks the dialog queue from creation to answer without a real screen: tests create dialogs,
 * press buttons by label and look at which completion event fired with which state. NativeDialogs
 * keeps its queue, handlers and presenter in static state, so the fixture clears and unhooks them
 * around each test. One test also works on a separate DialogQueue of its own.
 */
#include "platform/dialogs/native_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"

namespace platform::dialogs {
namespace {

// Every completion the package raised, in order, as (event, state).
class NativeDialogsTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left before listening. The handlers and the URL opener
    // hold a pointer to this fixture, so the destructor has to take them out again.
    NativeDialogsTest() {
        NativeDialogs::Reset();
        subs_[0] = NativeDialogs::onDialogComplete().Add([this](MessageState s) { seen.emplace_back("dialog", s); });
        subs_[1] = NativeDialogs::onMessageComplete().Add([this](MessageState s) { seen.emplace_back("message", s); });
        subs_[2] = NativeDialogs::onRateUsComplete().Add([this](MessageState s) { seen.emplace_back("rate", s); });
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~NativeDialogsTest() override {
        NativeDialogs::onDialogComplete().Remove(subs_[0]);
        NativeDialogs::onMessageComplete().Remove(subs_[1]);
        NativeDialogs::onRateUsComplete().Remove(subs_[2]);
        // The presenter goes before the reset: one test installs a lambda that refers to a local
        // list, and that list is gone by the time this destructor runs.
        NativeDialogs::SetPresenter(nullptr);
        NativeDialogs::Reset();
        engine::Application::SetUrlOpener(nullptr);
    }

    std::vector<std::pair<std::string, MessageState>> seen;
    // Addresses land here instead of opening a browser.
    std::vector<std::string> opened;

private:
    // Slots 0, 1 and 2 belong to the dialog, message and rate events; the destructor relies on the
    // same order.
    engine::SubscriptionId subs_[3] = {};
};

// The numeric values are fixed, so inserting or reordering a state fails here.
TEST(MessageStateTest, KeepsThePackageNumbers) {
    EXPECT_EQ(static_cast<int>(MessageState::OK), 0);
    EXPECT_EQ(static_cast<int>(MessageState::YES), 1);
    EXPECT_EQ(static_cast<int>(MessageState::NO), 2);
    EXPECT_EQ(static_cast<int>(MessageState::RATED), 3);
    EXPECT_EQ(static_cast<int>(MessageState::REMIND), 4);
    EXPECT_EQ(static_cast<int>(MessageState::DECLINED), 5);
    EXPECT_EQ(static_cast<int>(MessageState::CLOSED), 6);
}

TEST_F(NativeDialogsTest, EachButtonReportsItsStateThroughItsKindsEvent) {
    struct Case {
        const char* label;
        std::pair<std::string, MessageState> expected;
    };
    const Case cases[] = {
        {"Yes", {"dialog", MessageState::YES}},     {"No", {"dialog", MessageState::NO}},
        {"Ok", {"message", MessageState::OK}},      {"Rate", {"rate", MessageState::RATED}},
        {"Remind", {"rate", MessageState::REMIND}}, {"Decline", {"rate", MessageState::DECLINED}},
    };
    for (const Case& c : cases) {
        seen.clear();
        const std::string label = c.label;
        if (label == "Yes" || label == "No") NativeDialogs::CreateDialog("T", "M", "Yes", "No");
        else if (label == "Ok") NativeDialogs::CreateMessage("T", "M");
        else NativeDialogs::CreateRateUs("T", "M", "Rate", "Remind", "Decline", "");
        ASSERT_TRUE(NativeDialogs::PressButton(label)) << label;
        // Exactly one entry shows that the other two events stayed silent.
        ASSERT_EQ(seen.size(), 1u) << label;
        EXPECT_EQ(seen[0], c.expected) << label;
        EXPECT_EQ(NativeDialogs::Current(), nullptr);
    }
}

TEST_F(NativeDialogsTest, LaterDialogsWaitTheirTurnAndAWrongLabelChangesNothing) {
    NativeDialogs::CreateMessage("First", "one");
    NativeDialogs::CreateDialog("Second", "two", "Yes", "No");
    ASSERT_NE(NativeDialogs::Current(), nullptr);
    EXPECT_EQ(NativeDialogs::Current()->title, "First");
    // The count includes the dialog on screen as well as the one waiting.
    EXPECT_EQ(NativeDialogs::Pending(), 2u);

    EXPECT_FALSE(NativeDialogs::PressButton("Yes")) << "the second dialog's button is not on screen yet";
    EXPECT_TRUE(seen.empty());

    EXPECT_TRUE(NativeDialogs::PressButton("Ok"));
    ASSERT_NE(NativeDialogs::Current(), nullptr);
    EXPECT_EQ(NativeDialogs::Current()->title, "Second");
    EXPECT_EQ(NativeDialogs::Current()->buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_TRUE(NativeDialogs::Close());
    // Closing counts as an answer too: it raises the event of the dialog's own kind, with CLOSED.
    EXPECT_EQ(seen.back(), (std::pair<std::string, MessageState>{"dialog", MessageState::CLOSED}));
    EXPECT_FALSE(NativeDialogs::PressButton("Ok")) << "nothing is up";
    EXPECT_FALSE(NativeDialogs::Close());
}

TEST_F(NativeDialogsTest, ADialogOpenedFromACompletionHandlerQueuesBehindTheWaitingOne) {
    NativeDialogs::CreateMessage("A", "a");
    NativeDialogs::CreateMessage("B", "b");
    auto sub = NativeDialogs::onMessageComplete().Add([](MessageState) {
        if (NativeDialogs::Pending() < 3) NativeDialogs::CreateMessage("C", "c");
    });
    NativeDialogs::PressButton("Ok");
    // Removed before B is answered; otherwise that answer would queue another C.
    NativeDialogs::onMessageComplete().Remove(sub);
    // A has left, B was already waiting and C joined behind it, which makes two.
    ASSERT_EQ(NativeDialogs::Pending(), 2u);
    EXPECT_EQ(NativeDialogs::Current()->title, "B");
    NativeDialogs::PressButton("Ok");
    EXPECT_EQ(NativeDialogs::Current()->title, "C");
}

TEST_F(NativeDialogsTest, OnlyThePositiveButtonOpensTheAttachedAddress) {
    NativeDialogs::CreateDialog("Rate", "m", "Rate Now", "Later", "https://store.example/app");
    NativeDialogs::PressButton("Later");
    EXPECT_TRUE(opened.empty());
    NativeDialogs::CreateDialog("Rate", "m", "Rate Now", "Later", "https://store.example/app");
    NativeDialogs::PressButton("Rate Now");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app"}));
    NativeDialogs::CreateDialog("Update", "m", "Update Now", "Later");
    NativeDialogs::PressButton("Update Now");
    // Still the one address from the step before.
    EXPECT_EQ(opened.size(), 1u) << "a dialog without an address opens nothing";
}

// Buttons are pressed by label, so a dialog with no buttons could not be answered and one with two
// equal labels would be ambiguous. A message with two buttons is refused as well. The last part
// shows that CreateDialog applies the same rule and leaves nothing on screen.
TEST_F(NativeDialogsTest, TheQueueRefusesDialogsThatCouldNotBeAnsweredAsAsked) {
    DialogQueue queue;
    EXPECT_FALSE(queue.Push({DialogKind::Dialog, "t", "m", {}, ""}));
    EXPECT_FALSE(queue.Push({DialogKind::Dialog, "t", "m", {"Same", "Same"}, ""}));
    EXPECT_FALSE(queue.Push({DialogKind::Message, "t", "m", {"Ok", "Cancel"}, ""}));
    EXPECT_TRUE(queue.empty());
    NativeDialogs::CreateDialog("t", "m", "Go", "Go");
    EXPECT_EQ(NativeDialogs::Current(), nullptr);
}

TEST_F(NativeDialogsTest, ThePresenterIsToldEachTimeTheFrontDialogChanges) {
    std::vector<std::string> shown;
    NativeDialogs::SetPresenter([&](const DialogInfo* d) { shown.push_back(d ? d->title : "-"); });
    NativeDialogs::CreateMessage("A", "a");
    NativeDialogs::CreateMessage("B", "b");  // waits: the front dialog is unchanged
    NativeDialogs::PressButton("Ok");
    NativeDialogs::PressButton("Ok");
    // The first "-" comes from installing the presenter while nothing is up. A then shows, B
    // follows when A is answered, and the last "-" marks the queue running empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "A", "B", "-"}));
}

}  // namespace
}  // namespace platform::dialogs
