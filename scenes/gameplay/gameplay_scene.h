#pragma once
// "GamePlay": the city with the player, her camera, the HUD and phone, the session controller, the
// missions (the tutorial until it is done, then the saved story level) with the tutorial's
// opening cutscene and hints, and the people of the city.

namespace game::scenes {

void BuildGamePlay();

}  // namespace game::scenes
