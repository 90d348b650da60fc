#pragma once
// CharacterSelectionManager: the character-selection screen. It owns the two character models and
// their wardrobe objects, the category tabs and item panels, the cash display and the ways out
// (back to the main menu, on into play behind an interstitial). Each wardrobe slot is an array of
// mutually exclusive item objects: "one-of-n" shows item j exactly when j is the given index, and
// an index outside the array shows none. The female setters save the worn index under the slot's
// key, which the gameplay scene dresses her from; the preview setters only change the model; the
// male setters only change the male model, whose look is not kept.
//
// Head rules: cap, hair and helmet exclude each other on the model; index 0 of the caps and of the
// helmets is wearing none, which brings back the saved hair. Choosing one of the three never
// changes the other two's saved keys.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/economy/outfit_types.h"

namespace game {

class CharacterSelectionManager : public engine::Behaviour {
public:
    using Items = std::vector<engine::Ref<engine::GameObject>>;

    int currentSelectedCharacter = 0;
    std::string sceneName = "GamePlay";
    engine::Ref<engine::Text> coinAmountText;
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    Items characters;
    Items customizationCategoryButtons;
    engine::Ref<engine::GameObject> charactersPanel;
    Items maleCustomizationPanels;
    Items femaleCustomizationPanels;
    Items totalCharactersCustomisationPanels;
    // The male model (display only; he has no masks).
    Items shirts, pants, caps, glasses, hairs, shoes, bags, gloves, watches, helmets, masks;
    // The female model.
    Items shirtsFemale, pantsFemale, capsFemale, glassesFemale, hairsFemale, shoesFemale, bagsFemale, glovesFemale,
        watchesFemale, helmetsFemale, masksFemale;
    engine::Ref<engine::GameObject> capHairs;

    static inline engine::Ref<CharacterSelectionManager> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowCoinsAmount();
    void SelectCharactersFromCustomizationPanel(int characterNumber);
    void CharacterBtnFrom_CustoimzationCategoryList();
    void SetAllCharactersCustomisationPanelsActive(bool isActive);
    void ActivateCurrentlySelectedCustomizationpanel(int panelIndex);
    void ChangeIconAndBackgroundOfCurrentSelectedButton(int btnNum);
    void ShopPanel(bool active);
    void BackButtonClick(int getBackButtonIndex);
    void NextButtonClick();
    void InterstitialAD();
    void LoadItems();

    void ChangeFemaleCharacterShirts(int i);
    void ChangeFemaleCharacterPants(int i);
    void ChangeFemaleCharacterCaps(int i);
    void ChangeFemaleCharacterHairs(int i);
    void ChangeFemaleCharacterGlasses(int i);
    void ChangeFemaleCharacterShoes(int i);
    void ChangeFemaleCharacterBags(int i);
    void ChangeFemaleCharacterGloves(int i);
    void ChangeFemaleCharacterWatches(int i);
    void ChangeFemaleCharacterHelmets(int i);
    void ChangeFemaleCharacterMasks(int i);

    void P_ChangeFemaleCharacterShirts(int i);
    void P_ChangeFemaleCharacterPants(int i);
    void P_ChangeFemaleCharacterCaps(int i);
    void P_ChangeFemaleCharacterHairs(int i);
    void P_ChangeFemaleCharacterGlasses(int i);
    void P_ChangeFemaleCharacterShoes(int i);
    void P_ChangeFemaleCharacterBags(int i);
    void P_ChangeFemaleCharacterGloves(int i);
    void P_ChangeFemaleCharacterWatches(int i);
    void P_ChangeFemaleCharacterHelmets(int i);
    void P_ChangeFemaleCharacterMasks(int i);
    void P_ChangeFemaleCharacter_Defualt(int i);

    void ChangeMaleCharacterShirt(int i);
    void ChangePantsOfMale(int i);
    void ChangeGlassesOfMale(int i);
    void ChangeShoesOfMale(int i);
    void ChangeBagsOfMale(int i);
    void ChangeGlovesOfMale(int i);
    void ChangeWatchesOfMale(int i);
    void ChangeCapOfMale(int i);
    void ChangeHairsOfMale(int i);
    void ChangeHelmetsOfMale(int i);

    // What the item buttons build on: the female model dressed in item I of CATEGORY without
    // saving (the preview setter's effect), and the key that slot's worn index is saved under.
    void ShowFemaleItem(OutfitType category, int i);
    static std::string_view FemaleSlotKey(OutfitType category);

    static void ShowOne(const Items& items, int i);
    static void Reflect(engine::TypeBuilder<CharacterSelectionManager>& t);

private:
    void ShowSavedHair();
    void ShowCap(int i);
    void ShowHair(int i);
    void ShowHelmet(int i);
    void ShowMaleHead(Items& chosen, int i);
    void Save(OutfitType category, int i);
    static void Report(const std::string& event);
};

}  // namespace game
