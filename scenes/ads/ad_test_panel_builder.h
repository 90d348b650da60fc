#pragma once
// The ad test panel of QA builds ("QA_AdsTest"): one button per ad request and removal flag, a
// label with the app-open permission, and a native-ad panel its Native button opens and closes.

namespace game::scenes {

void BuildAdTestPanel();

}  // namespace game::scenes
