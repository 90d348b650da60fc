#pragma once
// InHouseManager: one house promotion slot (the game promoting its maker's other games). For now
// a slot is its window and nothing more: ShowAd shows the window, which says it is the house
// promotion slot, and HideInhouseAd hides it. The catalogue, pictures and rotation fill it later.
// A slot refuses to show while the remote switches turn cross-promotion off (DisableCPAds).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

enum class InHouse { Banner, Icon, Native, InhouseAd, AppOpen };

class InHouseManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PromoWindow;  // the window shown and hidden
    InHouse inHouse = InHouse::Banner;

    void ShowAd();
    void HideInhouseAd();
    bool isShowing() const;
    int shownCount() const { return shownCount_; }

    static void Reflect(engine::TypeBuilder<InHouseManager>& t);

private:
    int shownCount_ = 0;
};

// ScrollViewAdsController: marks a slot that sits inside a scrolling list; removing ads destroys
// such a slot's object instead of only hiding it.
class ScrollViewAdsController : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ScrollViewAdsController>& t);
};

}  // namespace game
