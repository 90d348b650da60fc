#pragma once
// The character-selection screen in miniature: a manager with both models' item arrays (plain
// objects, five per slot), the panels and tabs it switches, the two shared purchase buttons with
// their labels, and a shop panel; item buttons are added per test. The store is the fixture's
// temporary one, so a second store opened on its file reads what reached the disk.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/character_selection_manager.h"
#include "game/economy/item_purchase_script.h"
#include "game/economy/item_purchase_script_gpt.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {

class WardrobeTest : public GameTest {
protected:
    using Items = CharacterSelectionManager::Items;

    WardrobeTest() {
        runtime->AddScene("Select", [this](engine::Scene&) { Build(); });
    }

    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
    static Items Five(const std::string& name) {
        Items items;
        for (int i = 0; i < 5; ++i) items.emplace_back(Make(name + std::to_string(i)));
        return items;
    }
    // A button with a label as first child, as the screen's buttons are.
    static engine::Button* LabelledButton(const std::string& name) {
        engine::GameObject* go = Make(name);
        Make("Label", go)->AddComponent<engine::Text>();
        return go->AddComponent<engine::Button>();
    }
    static std::string LabelOf(engine::Button* button) {
        return button->transform().children()[0]->gameObject().GetComponent<engine::Text>()->text;
    }

    void Build() {
        m = Make("Manager")->AddComponent<CharacterSelectionManager>();
        m->shirtsFemale = Five("Shirt"), m->pantsFemale = Five("Pants"), m->capsFemale = Five("Cap");
        m->glassesFemale = Five("Glasses"), m->hairsFemale = Five("Hair"), m->shoesFemale = Five("Shoes");
        m->bagsFemale = Five("Bag"), m->glovesFemale = Five("Gloves"), m->watchesFemale = Five("Watch");
        m->helmetsFemale = Five("Helmet"), m->masksFemale = Five("Mask");
        m->capHairs = Make("CapHair");
        m->shirts = Five("MShirt"), m->pants = Five("MPants"), m->caps = Five("MCap"), m->hairs = Five("MHair");
        m->helmets = Five("MHelmet");
        m->characters = {Make("Female"), Make("Male")};
        m->totalCharactersCustomisationPanels = {Make("FemaleRoot"), Make("MaleRoot")};
        m->femaleCustomizationPanels = Five("FemalePanel");
        m->maleCustomizationPanels = Five("MalePanel");
        m->charactersPanel = Make("CharacterList");
        for (int t = 0; t < 3; ++t) {
            engine::GameObject* tab = Make("Tab" + std::to_string(t));
            for (const char* child : {"Background", "Icon", "Unselected"}) Make(child, tab);
            m->customizationCategoryButtons.emplace_back(tab);
        }
        m->shopPanel = Make("Shop");
        m->shopPanel->SetActive(false);
        watchAds = LabelledButton("WatchAds");
        payCash = LabelledButton("PayCash");
    }
    void Open() {
        engine::SceneManager::LoadScene("Select");
        runtime->RunFrames(2);
    }

    // An item button (lock overlay as second child) carrying ITEM, started.
    template <class Script>
    Script* AddItem(const std::string& name) {
        engine::GameObject* go = Make(name);
        Make("Label", go)->AddComponent<engine::Text>();
        Make("Lock", go);
        go->AddComponent<engine::Button>();
        return go->AddComponent<Script>();
    }
    ItemPurchaseScript* Item(OutfitType category, int index, PurchaseType type, int price, int ads) {
        auto* item = AddItem<ItemPurchaseScript>("Item" + std::string(ToString(category)) + std::to_string(index));
        item->outfitType = category, item->currentItem = index, item->purchaseType = type;
        item->itemPrice = price, item->totalAds = ads;
        item->purchaseButtons = {watchAds, payCash};
        runtime->RunFrames(1);
        return item;
    }
    ItemPurchaseScriptGPT* GptItem(OutfitType category, int index, int price, int ads) {
        auto* item = AddItem<ItemPurchaseScriptGPT>("Gpt" + std::string(ToString(category)) + std::to_string(index));
        item->outfitsType = category, item->currentItem = index, item->purchasesType = PurchasesType::Locked;
        item->itemPrice = price, item->totalAds = ads;
        item->purchaseButtons = {watchAds, payCash};
        runtime->RunFrames(1);
        return item;
    }
    static bool Locked(engine::Behaviour& item) { return item.transform().children()[1]->gameObject().activeSelf(); }

    // Which items of ITEMS are shown, as a string of 0s and 1s ("01000": item 1 alone).
    static std::string Shown(const Items& items) {
        std::string s;
        for (const auto& item : items) s += item->activeSelf() ? '1' : '0';
        return s;
    }

    // A second store on the fixture's file: what the game's writes left on the disk.
    std::unique_ptr<engine::PrefsStore> Reopened() const {
        std::string why;
        auto store = engine::PrefsStore::Open(dataDir() / engine::kPrefsFileName, &why);
        EXPECT_TRUE(store) << why;
        return store;
    }

    CharacterSelectionManager* m = nullptr;
    engine::Button* watchAds = nullptr;
    engine::Button* payCash = nullptr;
};

}  // namespace game::testing
