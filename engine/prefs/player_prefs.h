#pragma once
// PlayerPrefs: the facade game code saves through (PlayerPrefs::GetInt("totalcash")). It forwards to
// the store the game installed at start; tests install their own. With no store installed, reads
// answer the default and writes are refused with one error line, so a missing store is visible
// but never a crash.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/prefs/data_directory.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

struct PlayerPrefs {
    static void Use(PrefsStore* store);
    static PrefsStore* Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // All of CHANGES in one commit, or none (PrefsStore::SetInts).
    static void SetInts(std::initializer_list<IntChange> changes);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
