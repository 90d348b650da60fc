/*
 * Assembles the wardrobe screen: a neon room with a podium, a woman and a man who share it, and a
 * canvas of slot tabs, item panels, purchase buttons and a reward shop, all tied to one
 * CharacterSelectionManager. The slot table drives the interface: one loop over it makes a tab,
 * her item panel and, where he has the slot, his. Tabs, items and characters are passed around as
 * plain indices, so the tables and the manager's lists have to keep the same order. Buttons reach
 * their targets through operations bound by name or through OnClick. Everything after the sound
 * manager is built inside one runtime batch.
 */
#include "scenes/character_selection/character_selection_scene.h"

#include <array>
#include <string>

#include "engine/anim/humanoid_body.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/audio/listener_point.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/economy/character_selection_manager.h"
#include "game/economy/item_purchase_script.h"
#include "game/economy/item_purchase_script_gpt.h"
#include "game/economy/shop_handler.h"
#include "game/vehicles/driving/rotate_object.h"
#include "scenes/character_selection/drag_turner.h"
#include "scenes/character_selection/wardrobe_items.h"
#include "scenes/lit_material.h"
#include "scenes/pad_menus_builder.h"
#include "scenes/player/bare_legs.h"
#include "scenes/player/female_model.h"
#include "scenes/player/female_model_component.h"
#include "scenes/player/male_model.h"
#include "scenes/player/player_builder.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using Items = CharacterSelectionManager::Items;

// One row of the wardrobe: the offer category, the tab's text, the manager operation that his item
// buttons call, and the item names. An item's position in its array is the index its button
// carries, so reordering names here without reordering the built clothes would label the wrong
// garment.
struct SlotInfo {
    WardrobeSlot slot;
    OutfitType category;
    const char* tab;
    const char* maleSetter;  // empty: he has no such slot
    std::array<const char*, kItemsPerSlot> female;
    std::array<const char*, kItemsPerSlot> male;
};

// In tab order, which is the wardrobe's slot order: the mask, his missing slot, comes last, so
// tab I opens panel I of either character.
const SlotInfo kSlots[kWardrobeSlotCount] = {
    {WardrobeSlot::Shirt,
     OutfitType::Shirt,
     "Shirt",
     "ChangeMaleCharacterShirt",
     {"T-shirt", "Jacket", "Tank top", "Hoodie", "Vest"},
     {"Tee", "Bomber", "Puffer", "Vest", "Turtleneck"}},
    {WardrobeSlot::Pants,
     OutfitType::Pant,
     "Pants",
     "ChangePantsOfMale",
     {"Trousers", "Cargo pants", "Shorts", "Skort", "Bike shorts"},
     {"Jeans", "Board shorts", "Cargo", "Belted", "Slim"}},
    {WardrobeSlot::Cap,
     OutfitType::Caps,
     "Cap",
     "ChangeCapOfMale",
     {"No cap", "Cap", "Beanie", "Sun hat", "Reverse cap"},
     {"No cap", "Snapback", "Beanie", "Fedora", "Headband"}},
    {WardrobeSlot::Glasses,
     OutfitType::Glasses,
     "Glasses",
     "ChangeGlassesOfMale",
     {"Visor", "Round", "Square", "Goggles", "Slits"},
     {"Shades", "Round", "Browline", "Goggles", "Square"}},
    {WardrobeSlot::Hair,
     OutfitType::Hairs,
     "Hair",
     "ChangeHairsOfMale",
     {"Long", "Pixie", "Bun", "Ponytail", "Curls"},
     {"Crew cut", "Mohawk", "Afro", "Quiff", "Mullet"}},
    {WardrobeSlot::Shoes,
     OutfitType::Shoes,
     "Shoes",
     "ChangeShoesOfMale",
     {"Sneakers", "Boots", "Flats", "High-tops", "Runners"},
     {"Trainers", "Boots", "Loafers", "High-tops", "Runners"}},
    {WardrobeSlot::Bag,
     OutfitType::Bag,
     "Bag",
     "ChangeBagsOfMale",
     {"Backpack", "Mini pack", "Messenger", "Belt bag", "Tube bag"},
     {"Backpack", "Rucksack", "Messenger", "Belt bag", "Tube bag"}},
    {WardrobeSlot::Gloves,
     OutfitType::Gloves,
     "Gloves",
     "ChangeGlovesOfMale",
     {"Gloves", "Fingerless", "Gauntlets", "Boxing", "Wraps"},
     {"Gloves", "Fingerless", "Gauntlets", "Boxing", "Wraps"}},
    {WardrobeSlot::Watch,
     OutfitType::Watches,
     "Watch",
     "ChangeWatchesOfMale",
     {"Band", "Classic", "Smart", "Cuff", "Bangles"},
     {"Band", "Smart", "Cuff", "Classic", "Slim"}},
    {WardrobeSlot::Helmet,
     OutfitType::Helmet,
     "Helmet",
     "ChangeHelmetsOfMale",
     {"No helmet", "Full", "Bike", "Visor", "Riot"},
     {"No helmet", "Full", "Bike", "Visor", "Riot"}},
    {WardrobeSlot::Mask,
     OutfitType::Mask,
     "Mask",
     "",
     {"Face mask", "Eye mask", "Respirator", "Face plate", "Gaiter"},
     {"", "", "", "", ""}},
};

// Distance of the corner widgets from the screen's edges; it is negated for the right and top
// edges.
constexpr float kMargin = 24;
// Shared by her body and by the bare legs built later, so that the two match in colour.
constexpr engine::Color kFemaleSkin{0.78f, 0.58f, 0.48f, 1};
// Width of the tab column and of the wardrobe column. It fits two 128-wide buttons centred at -68
// and 68, which span -132 to 132, or 264.
constexpr float kColumnWidth = 264;

// Adds a listener that calls ACTION directly, for calls that take a bool or several arguments. The
// target is held through a Ref and checked at each click, so a click after the target is gone does
// nothing instead of using a dead pointer.
template <class T, class F>
void OnClick(engine::Button& button, T& target, F action) {
    engine::Ref<T> ref(&target);
    button.AddListener([ref, action] {
        if (T* t = ref.Get()) action(*t);
    });
}

// Makes one unparented piece of scenery. The mesh is handed in and shared between pieces, so the
// size goes into the object's scale and not into the mesh; the default black glow means the piece
// gives off no light of its own.
GameObject* Shape(const std::string& name, const std::shared_ptr<engine::Mesh>& mesh, Vector3 position, Vector3 size,
                  engine::Color color, engine::Color glow = {0, 0, 0, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform().set_position(position);
    go->transform().localScale = size;
    go->AddComponent<engine::MeshFilter>()->mesh = mesh;
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(LitMaterial(color, glow));
    return go;
}

// Makes an unparented point light; the range is the same for each, so colour, place and intensity
// are what callers vary.
void PointLight(const char* name, Vector3 position, engine::Color color, float intensity) {
    GameObject* go = GameObject::Create(name);
    go->transform().set_position(position);
    auto* light = go->AddComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->color = color;
    light->intensity = intensity;
    light->range = 9;
}

// A dark room with neon strips, and the round podium the characters stand on.
void BuildRoom() {
    auto box = engine::Mesh::Box();
    auto tube = engine::Mesh::Cylinder(0.5f, 1.0f, 32);
    const engine::Color wall{0.07f, 0.06f, 0.13f, 1};
    // The floor is 0.1 thick and centred at -0.05, which puts its upper face at height 0, the
    // level the podium's measures start from.
    Shape("Floor", box, {0, -0.05f, 0}, {16, 0.1f, 16}, {0.05f, 0.05f, 0.09f, 1});
    Shape("BackWall", box, {0, 4, -5}, {16, 8, 0.2f}, wall);
    Shape("LeftWall", box, {-6, 4, 0}, {0.2f, 8, 16}, wall);
    Shape("RightWall", box, {6, 4, 0}, {0.2f, 8, 16}, wall);
    const engine::Color pink = palette::kPink, cyan = palette::kCyan;
    // The back wall is 0.2 thick at z = -5, so its face is at -4.9. Strips 0.05 deep at -4.85 have
    // their backs at -4.875, just clear of the wall, so the surfaces don't coincide and flicker.
    Shape("NeonLow", box, {0, 0.4f, -4.85f}, {12, 0.06f, 0.05f}, pink, pink);
    Shape("NeonHigh", box, {0, 3.2f, -4.85f}, {12, 0.06f, 0.05f}, cyan, cyan);
    for (int i = 0; i < 4; ++i) {
        // Pillars stand at x = -4.5, -1.5, 1.5 and 4.5, pink on even numbers and cyan on odd.
        // Being 2.8 tall around height 1.8, they run from 0.4 to 3.2, exactly between the low and
        // the high strip.
        const float x = -4.5f + 3.0f * static_cast<float>(i);
        const engine::Color c = i % 2 ? cyan : pink;
        Shape("NeonPillar" + std::to_string(i), box, {x, 1.8f, -4.85f}, {0.06f, 2.8f, 0.05f}, c, c);
    }
    // The podium's top is at 0.125 + 0.25 / 2 = 0.25, the height StandingCharacter places the feet
    // at; change the two together.
    Shape("Podium", tube, {0, 0.125f, 0}, {2.2f, 0.25f, 2.2f}, {0.16f, 0.13f, 0.26f, 1});
    // Wider than the podium by 0.125 on each side, so it shows as a glowing ring round the base.
    // Its underside is at 0.005, a little above the floor.
    Shape("PodiumGlow", tube, {0, 0.03f, 0}, {2.45f, 0.05f, 2.45f}, cyan, cyan);

    GameObject* key = GameObject::Create("KeyLight");
    key->AddComponent<engine::Light>()->intensity = 0.85f;
    // The half turn makes the light shine from the camera's side toward the back wall, so what the
    // camera sees is lit.
    key->transform().set_eulerAngles({35, 180, 0});
    PointLight("PinkLight", {-2.6f, 2.6f, 1.6f}, pink, 1.6f);
    PointLight("CyanLight", {2.6f, 2.6f, 1.6f}, cyan, 1.6f);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 36;
    lens->clearFlags = engine::Camera::ClearFlags::SolidColor;
    lens->backgroundColor = palette::kNight;
    camera->AddComponent<engine::ListenerPoint>();
    // The position has to be set before LookAt, which works out the turn from where the camera
    // stands at that moment. The aim is slightly downward, from height 1.3 to 1.05.
    camera->transform().set_position({0, 1.3f, 4.6f});
    camera->transform().LookAt({0, 1.05f, 0});
}

// A character standing on the podium, turned by a drag.
GameObject* StandingCharacter(const char* name, float height, engine::Color skin, float breadth,
                              engine::HumanoidRig* rig) {
    GameObject* go = GameObject::Create(name);
    // On the podium's upper face, at the centre, so turning the character keeps it in place.
    go->transform().set_position({0, 0.25f, 0});
    // Breadth widens x and z alike and leaves the height to the rig: 1.1 for the man makes him a
    // tenth broader, not taller.
    go->transform().localScale = {breadth, 1, breadth};
    *rig = engine::HumanoidRig::Build(go->transform(), height);
    engine::HumanoidBody::Build(*rig, skin);
    // BuildCharacterSelection fetches this component again to hand it to the DragTurner, so each
    // character needs one.
    go->AddComponent<RotateObject>()->rotationSpeed = 0.5f;
    return go;
}

// Turns the wardrobe's plain pointers into the manager's list type, keeping their order, since an
// item's index is its place in the list.
Items Refs(const std::vector<GameObject*>& objects) { return Items(objects.begin(), objects.end()); }

// Hands her clothes to the manager, one list per slot, including the mask that he lacks. The hair
// for wearing under caps is not a slot of its own and is taken over as the wardrobe holds it.
void AssignFemale(CharacterSelectionManager& m, FemaleWardrobe& w) {
    m.shirtsFemale = Refs(w[WardrobeSlot::Shirt]);
    m.pantsFemale = Refs(w[WardrobeSlot::Pants]);
    m.capsFemale = Refs(w[WardrobeSlot::Cap]);
    m.glassesFemale = Refs(w[WardrobeSlot::Glasses]);
    m.hairsFemale = Refs(w[WardrobeSlot::Hair]);
    m.shoesFemale = Refs(w[WardrobeSlot::Shoes]);
    m.bagsFemale = Refs(w[WardrobeSlot::Bag]);
    m.glovesFemale = Refs(w[WardrobeSlot::Gloves]);
    m.watchesFemale = Refs(w[WardrobeSlot::Watch]);
    m.helmetsFemale = Refs(w[WardrobeSlot::Helmet]);
    m.masksFemale = Refs(w[WardrobeSlot::Mask]);
    m.capHairs = w.capHair;
}

// The same for his ten slots. His fields carry no suffix in the manager, so a mix-up with hers
// would still compile; check the pairs by eye when adding a slot.
void AssignMale(CharacterSelectionManager& m, MaleWardrobe& w) {
    m.shirts = Refs(w[WardrobeSlot::Shirt]);
    m.pants = Refs(w[WardrobeSlot::Pants]);
    m.caps = Refs(w[WardrobeSlot::Cap]);
    m.glasses = Refs(w[WardrobeSlot::Glasses]);
    m.hairs = Refs(w[WardrobeSlot::Hair]);
    m.shoes = Refs(w[WardrobeSlot::Shoes]);
    m.bags = Refs(w[WardrobeSlot::Bag]);
    m.gloves = Refs(w[WardrobeSlot::Gloves]);
    m.watches = Refs(w[WardrobeSlot::Watch]);
    m.helmets = Refs(w[WardrobeSlot::Helmet]);
}

// A slot tab: children 0 and 1 its selected look (background, then the name in light), child 2
// its unselected look.
GameObject* Tab(GameObject& parent, const std::string& name, const char* text, engine::Vector2 offset) {
    const engine::Vector2 size{128, 48};
    GameObject* tab = Widget(parent, name, {0.5f, 0.5f}, size, offset);
    // Almost clear, but still a surface for the pointer to hit. The two backgrounds laid over it
    // stop taking raycasts, so a press goes to the tab's own button whichever look is showing.
    Panel(*tab, {0, 0, 0, 0.01f});
    tab->AddComponent<engine::Button>();
    Panel(*Fill(*tab, "SelectedBackground"), palette::kPink)->raycastTarget = false;
    Label(*tab, "SelectedIcon", text, size, {0, 0}, 20, palette::kText, true);
    GameObject* unselected = Fill(*tab, "Unselected");
    Panel(*unselected, palette::kViolet)->raycastTarget = false;
    Label(*unselected, "Label", text, size, {0, 0}, 20, {0.8f, 0.8f, 0.92f, 1}, false);
    return tab;
}

// An item button of a panel: its label, and as second child the lock overlay (a dark end with a
// padlock), hidden until the item's button says it is locked.
engine::Button* ItemButton(GameObject& panel, int index, const char* text) {
    // Items step down by 62, a height of 54 and a gap of 8. Five of them take 5 * 54 + 4 * 8 =
    // 302, which fits the wardrobe's height of 310.
    engine::Button* button = MakeButton(panel, "Item" + std::to_string(index), text, {0.5f, 1.0f}, {248, 54},
                                        {0, -62.0f * static_cast<float>(index)}, palette::kViolet);
    GameObject* lock = Widget(button->gameObject(), "Lock", {1.0f, 0.5f}, {44, 54}, {0, 0});
    // The overlay and both padlock pieces ignore raycasts, so pressing the lock still presses the
    // item under it.
    Panel(*lock, {0.02f, 0.02f, 0.06f, 0.85f})->raycastTarget = false;
    Panel(*Widget(*lock, "Shackle", {0.5f, 0.5f}, {14, 10}, {0, 9}), palette::kCyan)->raycastTarget = false;
    Panel(*Widget(*lock, "Body", {0.5f, 0.5f}, {22, 16}, {0, -5}), palette::kCyan)->raycastTarget = false;
    lock->SetActive(false);
    return button;
}

// Puts the offer for one of her items on its button. A second-variant offer uses
// ItemPurchaseScriptGPT, except for bags, which stay with ItemPurchaseScript even when the offer
// is marked so. Both branches fill the same data under slightly different field names, so a new
// field has to be set in both. INDEX must be the item's place in its slot, and PURCHASE is the one
// pair of buttons that all items share.
void MakeItem(engine::Button& button, const SlotInfo& info, int index, const WardrobeOffer& offer,
              const std::vector<engine::Ref<engine::Button>>& purchase) {
    GameObject& go = button.gameObject();
    if (offer.secondVariant && info.category != OutfitType::Bag) {
        auto* item = go.AddComponent<ItemPurchaseScriptGPT>();
        item->purchasesType = offer.free ? PurchasesType::Free : PurchasesType::Locked;
        item->outfitsType = info.category;
        item->currentItem = index;
        item->totalAds = offer.ads;
        item->itemPrice = offer.price;
        item->purchaseButtons = purchase;
        return;
    }
    auto* item = go.AddComponent<ItemPurchaseScript>();
    item->purchaseType = offer.free ? PurchaseType::Free : PurchaseType::Locked;
    item->outfitType = info.category;
    item->currentItem = index;
    item->totalAds = offer.ads;
    item->itemPrice = offer.price;
    item->purchaseButtons = purchase;
}

// One card of the shop. The member pointer names the ShopHandler text that shows this pack's
// progress, which lets a single loop wire up each label without a switch; the title is a string
// because the cash titles are put together from numbers.
struct Pack {
    const char* name;
    std::string title;
    const char* operation;
    engine::Ref<engine::Text> ShopHandler::*label;
    int amount;  // the cash a cash pack pays; -1 for the others
};

// Builds the shop with its congratulations panel and leaves both hidden. The handler lives on the
// shop's root, where the caller looks it up again; opening and closing go through the manager's
// ShopPanel.
GameObject* BuildShop(GameObject& canvas, CharacterSelectionManager& manager, const WardrobeItems& data) {
    GameObject* shop = Widget(canvas, "ShopPanel", {0.5f, 0.5f}, {1040, 560});
    // Far larger than any screen, so it dims everything behind the shop whatever the window's
    // shape. It comes before the face and the cards, which are drawn over it.
    Panel(*Widget(*shop, "Shade", {0.5f, 0.5f}, {20000, 20000}), {0, 0, 0, 0.75f});
    // A copy of the panel colour with full opacity, so the screen behind doesn't show through the
    // text.
    engine::Color solid = palette::kPanel;
    solid.a = 1.0f;
    Panel(*Fill(*shop, "Face"), solid);
    Label(*shop, "Title", "REWARD SHOP", {600, 50}, {0, 240}, 36, palette::kText, true);
    Label(*shop, "Hint", "Watch rewarded ads to earn a pack", {600, 30}, {0, 200}, 20);
    auto* handler = shop->AddComponent<ShopHandler>();

    // The figures in the two cash operations' names are part of the names; the sum shown and the
    // sum passed both come from the wardrobe data, so they agree with each other if the data
    // changes.
    const Pack packs[] = {
        {"CashPack1", std::to_string(data.cashPack1) + " CASH", "CashOnReward_12000",
         &ShopHandler::cashPack1_AdCounttext, data.cashPack1},
        {"CashPack2", std::to_string(data.cashPack2) + " CASH", "CashOnReward_15000",
         &ShopHandler::cashPack2_AdCounttext, data.cashPack2},
        {"HealthPack1", "80% HEALTH", "HealthPack1_Reward", &ShopHandler::healthPack1_AdCounttext, -1},
        {"HealthPack2", "100% HEALTH", "HealthPack2_Rewarded", &ShopHandler::healthPack2_AdCounttext, -1},
        {"WeaponPack1", "GUNS PACK", "WeaponPack1_Rewarded", &ShopHandler::weaponPack1_AdCounttext, -1},
        {"WeaponPack2", "GUNS PACK II", "WeaponPack2_Rewarded", &ShopHandler::weaponPack2_AdCounttext, -1},
        {"BonusPack", "BONUS PACK", "PCKS_Reward1", &ShopHandler::packs_AdCounttext, -1},
    };
    int n = 0;
    for (const Pack& pack : packs) {
        // Four cards above and three below, 252 apart for a width of 232. The upper row is centred
        // at -378, -126, 126 and 378, the lower one at -252, 0 and 252, so both are symmetrical
        // about the middle.
        const bool top = n < 4;
        const float x = top ? -378 + 252.0f * static_cast<float>(n) : -252 + 252.0f * static_cast<float>(n - 4);
        GameObject* card = Widget(*shop, pack.name, {0.5f, 0.5f}, {232, 190}, {x, top ? 85.0f : -115.0f});
        Panel(*card, palette::kNight);
        Label(*card, "Title", pack.title, {220, 40}, {0, 60}, 24, palette::kCyan, true);
        // Stores the new label in the handler field that the row names; the text is a placeholder
        // for the handler to replace.
        handler->*pack.label = Label(*card, "Progress", "0/0", {220, 36}, {0, 15}, 26);
        engine::Button* watch = MakeButton(*card, "WatchButton", "Watch ad", {0.5f, 0.5f}, {200, 48}, {0, -55});
        // Cash packs bind an operation that takes the amount, the others one that takes no
        // argument. An amount of 0 would still count as a cash pack, which is why -1 marks the
        // rest.
        if (pack.amount >= 0) Bind(*watch, *handler, pack.operation, pack.amount);
        else Bind(*watch, *handler, pack.operation);
        ++n;
    }
    engine::Button* close = MakeButton(*shop, "CloseButton", "Close", {0.5f, 0.5f}, {200, 48}, {0, -245},
                                       palette::kViolet);
    OnClick(*close, manager, [](CharacterSelectionManager& m) { m.ShopPanel(false); });

    // Made after the cards so that it is drawn over them, with a shade of its own to set the shop
    // back while it is open.
    GameObject* congrats = Widget(*shop, "CongratsPanel", {0.5f, 0.5f}, {640, 260});
    Panel(*Widget(*congrats, "Shade", {0.5f, 0.5f}, {20000, 20000}), {0, 0, 0, 0.75f});
    Panel(*Fill(*congrats, "Face"), solid);
    Label(*congrats, "Title", "CONGRATULATIONS!", {600, 50}, {0, 85}, 34, palette::kPink, true);
    handler->congratsPanelText = Label(*congrats, "Message", "", {600, 60}, {0, 15}, 26);
    engine::Button* ok = MakeButton(*congrats, "CloseButton", "Close", {0.5f, 0.5f}, {200, 52}, {0, -80});
    OnClick(*ok, *handler, [](ShopHandler& h) { h.CongratsPanelActivation(false, ""); });
    congrats->SetActive(false);
    handler->congratsPanel = congrats;
    shop->SetActive(false);
    return shop;
}

}  // namespace

// Builds the whole scene in dependency order: room, characters and clothes, manager, screen, shop,
// loading panel, and last the pad menus that need the finished panels. The "SoundManager" prefab
// has to be registered beforehand.
void BuildCharacterSelection() {
    // Instantiated ahead of the batch, so it isn't held back with the rest. The name is set
    // outright, so it doesn't depend on what Instantiate calls a copy.
    engine::Instantiate("SoundManager")->set_name("SoundManager");
    const WardrobeItems& data = GameWardrobeItems();
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.BeginBatch();  // every field is in place before the components wake

    BuildRoom();
    engine::HumanoidRig femaleRig, maleRig;
    // Both characters are placed on the same spot of the podium. The rigs are filled here and must
    // be complete before the wardrobes are built onto them.
    GameObject* female = StandingCharacter("FemaleCharacter", player::kHeight, kFemaleSkin, 1.0f, &femaleRig);
    GameObject* male = StandingCharacter("MaleCharacter", kMaleHeight, {0.55f, 0.38f, 0.28f, 1}, 1.1f, &maleRig);
    FemaleWardrobe femaleWardrobe = BuildFemaleWardrobe(femaleRig);
    BuildBareLegs(femaleRig, femaleWardrobe, kFemaleSkin);  // her long pants' legs, as in play
    female->AddComponent<FemaleModel>()->Assign(femaleWardrobe);
    MaleWardrobe maleWardrobe = BuildMaleWardrobe(maleRig);
    auto* turner = GameObject::Create("ModelTurner")->AddComponent<DragTurner>();
    // Both are turned by the same drag, whichever of them is on view.
    turner->targets = {female->GetComponent<RotateObject>(), male->GetComponent<RotateObject>()};

    auto* manager = GameObject::Create("CharacterSelectionManager")->AddComponent<CharacterSelectionManager>();
    // Female is 0 and male is 1. The character list's buttons pass these numbers, and the panel
    // roots below are listed in the same order.
    manager->characters = {female, male};
    AssignFemale(*manager, femaleWardrobe);
    AssignMale(*manager, maleWardrobe);

    GameObject* canvas = MakeCanvas("Canvas");
    // Holds the ordinary screen apart from the shop and the loading panel, which are its siblings
    // in the canvas and cover it by coming later.
    GameObject* screen = Fill(*canvas, "Screen");

    // Left: the way back, the character list's button and the slot tabs.
    Bind(*MakeButton(*screen, "BackButton", "Back", {0, 1}, {160, 52}, {kMargin, -kMargin}, palette::kViolet), *manager,
         "BackButtonClick", 0);
    // Operations are found by their text, so the odd spelling has to match the manager's exactly;
    // the compiler can't catch a difference.
    Bind(*MakeButton(*screen, "CharactersButton", "Characters", {0, 1}, {kColumnWidth, 48}, {kMargin, -96}), *manager,
         "CharacterBtnFrom_CustoimzationCategoryList");
    // Eleven tabs, two to a row, need six rows; at 56 a row that makes the height of 336.
    GameObject* tabs = Widget(*screen, "Tabs", {0, 1}, {kColumnWidth, 336}, {kMargin, -156});

    // Right: the cash, the shop, and the panels of items in one place.
    GameObject* cash = Widget(*screen, "CashPanel", {1, 1}, {220, 52}, {-kMargin, -kMargin});
    Panel(*cash, palette::kPanel);
    Panel(*Widget(*cash, "CashIcon", {0.0f, 0.5f}, {32, 32}, {12, 0}), palette::kCyan)->raycastTarget = false;
    manager->coinAmountText = Label(*cash, "CashText", "0", {150, 46}, {22, 0}, 26, palette::kText, true);
    engine::Button* shopButton = MakeButton(*screen, "ShopButton", "Shop", {1, 1}, {220, 48}, {-kMargin, -88});
    OnClick(*shopButton, *manager, [](CharacterSelectionManager& m) { m.ShopPanel(true); });
    // The character list and both sets of item panels fill this one area, so they are meant to be
    // shown in turn.
    GameObject* wardrobe = Widget(*screen, "Wardrobe", {1, 1}, {kColumnWidth, 310}, {-kMargin, -152});

    // Under the items, the shared purchase buttons (clear of the banner along the bottom edge);
    // the way on in the corner below.
    GameObject* purchase = Widget(*screen, "PurchasePanel", {1, 1}, {kColumnWidth, 56}, {-kMargin, -474});
    engine::Button* watchAds = MakeButton(*purchase, "WatchAdsButton", "0/0", {0.5f, 0.5f}, {128, 56}, {-68, 0});
    Panel(*Widget(watchAds->gameObject(), "AdIcon", {0, 0.5f}, {22, 16}, {8, 0}), palette::kText)->raycastTarget =
        false;
    engine::Button* payCash = MakeButton(*purchase, "PayCashButton", "$: 0", {0.5f, 0.5f}, {128, 56}, {68, 0},
                                         palette::kCyan);
    // Each of her items receives this same pair in this order, ads first and cash second.
    const std::vector<engine::Ref<engine::Button>> purchaseButtons = {watchAds, payCash};
    watchAds->gameObject().SetActive(false);
    payCash->gameObject().SetActive(false);
    Bind(*MakeButton(*screen, "NextButton", "Next", {1, 0}, {200, 56}, {-kMargin, kMargin}), *manager,
         "NextButtonClick");
    // Runs on each change of tab or character, so that the price of an item picked earlier doesn't
    // stay up beside another panel. It captures the pointers by value because the listeners
    // outlive this function.
    const auto hidePurchase = [watchAds, payCash] {
        for (engine::Button* b : {watchAds, payCash}) b->gameObject().SetActive(false);
    };

    // The character list, over the panels' place while it is open.
    GameObject* list = Fill(*wardrobe, "CharacterList");
    Panel(*list, palette::kPanel);
    Label(*list, "Title", "CHARACTERS", {240, 40}, {0, 120}, 24, palette::kText, true);
    for (int c = 0; c < 2; ++c) {
        engine::Button* pick = MakeButton(*list, c == 0 ? "FemaleButton" : "MaleButton", c == 0 ? "Female" : "Male",
                                          {0.5f, 0.5f}, {220, 56}, {0, 50 - 70.0f * static_cast<float>(c)});
        // The character is chosen first, then slot 0 is opened and its tab lit, so that the switch
        // lands on the new character's shirts.
        Bind(*pick, *manager, "SelectCharactersFromCustomizationPanel", c);
        Bind(*pick, *manager, "ActivateCurrentlySelectedCustomizationpanel", 0);
        Bind(*pick, *manager, "ChangeIconAndBackgroundOfCurrentSelectedButton", 0);
        pick->AddListener(hidePurchase);
    }
    list->SetActive(false);
    manager->charactersPanel = list;

    GameObject* femaleRoot = Fill(*wardrobe, "FemalePanels");
    GameObject* maleRoot = Fill(*wardrobe, "MalePanels");
    manager->totalCharactersCustomisationPanels = {femaleRoot, maleRoot};
    for (int s = 0; s < kWardrobeSlotCount; ++s) {
        const SlotInfo& info = kSlots[s];
        // Even slots go left and odd ones right, and s / 2 gives the row. Slot 10, the mask, lands
        // at x = -68 and y = 140 - 5 * 56 = -140.
        const float x = s % 2 == 0 ? -68.0f : 68.0f;
        GameObject* tab = Tab(*tabs, std::string(info.tab) + "Tab", info.tab,
                              {x, 140 - 56.0f * static_cast<float>(s / 2)});
        engine::Button* tabButton = tab->GetComponent<engine::Button>();
        // The slot number serves both calls as a position in the manager's lists, which is why
        // tabs and panels are appended in the loop's order.
        Bind(*tabButton, *manager, "ActivateCurrentlySelectedCustomizationpanel", s);
        Bind(*tabButton, *manager, "ChangeIconAndBackgroundOfCurrentSelectedButton", s);
        tabButton->AddListener(hidePurchase);
        manager->customizationCategoryButtons.emplace_back(tab);

        GameObject* femalePanel = Fill(*femaleRoot, std::string(info.tab) + "Panel");
        // Her items get a purchase component that carries the offer, while his, further down, are
        // bound straight to the slot's setter with the item's index.
        for (int i = 0; i < kItemsPerSlot; ++i)
            MakeItem(*ItemButton(*femalePanel, i, info.female[static_cast<std::size_t>(i)]), info, i,
                     data.Of(info.category, i), purchaseButtons);
        // The shirt panel starts open, in step with the tab lit after the loop.
        femalePanel->SetActive(s == 0);
        manager->femaleCustomizationPanels.emplace_back(femalePanel);

        // The tab and her panel already exist at this point; the skip leaves his panel list at ten
        // entries, 0 to 9. A skipped slot in the middle would shift his later panels out of step
        // with the tabs.
        if (*info.maleSetter == '\0') continue;
        GameObject* malePanel = Fill(*maleRoot, std::string(info.tab) + "Panel");
        for (int i = 0; i < kItemsPerSlot; ++i) {
            engine::Button* item = ItemButton(*malePanel, i, info.male[static_cast<std::size_t>(i)]);
            Bind(*item, *manager, info.maleSetter, i);
        }
        malePanel->SetActive(s == 0);
        manager->maleCustomizationPanels.emplace_back(malePanel);
    }
    // Lights the shirt tab for the first view. It comes after the loop because the manager's list
    // of tabs has to be filled first.
    manager->ChangeIconAndBackgroundOfCurrentSelectedButton(0);

    GameObject* shop = BuildShop(*canvas, *manager, data);
    manager->shopPanel = shop;

    // Last in the canvas, so it covers the screen while play loads.
    GameObject* loading = Fill(*canvas, "LoadingPanel");
    Panel(*loading, palette::kNight);
    Label(*loading, "Label", "Loading...", {600, 60}, {0, 0}, 36, palette::kText, true);
    loading->SetActive(false);
    manager->loadingPanel = loading;

    // Listed from the topmost panel down: loading, congratulations, shop, then the screen itself.
    // The congratulations panel is read from the handler, so BuildShop must have stored it by now.
    AddPadMenus(*canvas, {loading, shop->GetComponent<ShopHandler>()->congratsPanel, shop, screen});
    // Closes the batch opened above, now that the manager, shop and panels refer to each other. An
    // early return added in between would have to end the batch too.
    runtime.EndBatch();
}

}  // namespace game::scenes
