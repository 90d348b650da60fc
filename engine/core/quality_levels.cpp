/*
 * Holds the fixed table of levels and turns an index or a name into an entry. Set stores the
 * clamped index in QualitySettings and copies that level's renderScale to Screen; Current and
 * CurrentIndex read the index back and clamp it again. Set copies none of the level's other
 * values: they are read from the table.
 */
#include "engine/core/quality_levels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Shadows cost the most, so the two lowest levels drop them and shrink the render target
// instead; the higher ones spend on distance, lights and smoother edges.
constexpr std::array<QualityLevel, QualityLevels::kCount> kLevels{{
    {"Very Low", false, 0.0f, 150.0f, 0.5f, 2, 0},
    {"Low", false, 0.0f, 250.0f, 0.75f, 4, 0},
    {"Medium", true, 40.0f, 400.0f, 1.0f, 8, 2},
    {"High", true, 80.0f, 600.0f, 1.0f, 16, 4},
    {"Ultra", true, 150.0f, 1000.0f, 1.0f, 32, 8},
}};

// -1 gives 0 and 9 gives 4, which keeps the table accesses in Get in range.
int Clamp(int index) { return std::clamp(index, 0, QualityLevels::kCount - 1); }

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many letters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::span<const QualityLevel> QualityLevels::All() { return kLevels; }

const QualityLevel& QualityLevels::Get(int index) { return kLevels[static_cast<std::size_t>(Clamp(index))]; }

std::optional<int> QualityLevels::IndexOf(std::string_view name) {
    // "very low" gives 0; "verylow" gives nullopt, since spaces count.
    for (int i = 0; i < kCount; ++i)
        if (SameLetters(kLevels[static_cast<std::size_t>(i)].name, name)) return i;
    return std::nullopt;
}

int QualityLevels::Set(int index) {
    const int applied = Clamp(index);
    if (applied != index)
        Debug::LogWarning("Quality level " + std::to_string(index) + " does not exist (0 to " +
                          std::to_string(kCount - 1) + "); using " + std::to_string(applied) + " (" +
                          std::string(Get(applied).name) + ")");
    QualitySettings::qualityLevel = applied;
    // Writing QualitySettings::qualityLevel directly does not update this, so levels should be
    // changed through Set.
    Screen::renderScale = Get(applied).renderScale;
    return applied;
}

const QualityLevel& QualityLevels::Current() { return Get(QualitySettings::qualityLevel); }

int QualityLevels::CurrentIndex() { return Clamp(QualitySettings::qualityLevel); }

}  // namespace engine
