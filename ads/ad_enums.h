#pragma once
// The ad layer's scene settings as enumerations; the numeric values are what scene data and
// scenario scripts write, so their order never changes.

namespace game {

enum class BannerType { SmallBanner, LargeBanner, None };
enum class BannerPosition { Top, Bottom };
enum class NativeBannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centered };
enum class BannerBehavior { HideBanner, DestroyBanner };
enum class NativeBehavior { HideNative, DestroyNative };
// Memory tiers. The names are the device classes they were tuned for, not their thresholds:
// RAM_1024 asks for 1500 MB (see MemoryNeededMb).
enum class Ram { None, RAM_1024, RAM_2048, RAM_3072 };

// The system memory, in MB, a device needs for the tier's full set of ad networks and formats.
constexpr int MemoryNeededMb(Ram tier) {
    switch (tier) {
        case Ram::None: return 0;
        case Ram::RAM_1024: return 1500;
        case Ram::RAM_2048: return 2500;
        case Ram::RAM_3072: return 3500;
    }
    return 0;
}

}  // namespace game
