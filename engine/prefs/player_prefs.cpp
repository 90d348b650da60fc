/*
 * Passes static calls on to one store, held as a plain pointer for the whole program. Reads answer
 * the default while none is installed; writes go through ForWriting, which reports the first
 * refused change and then stays quiet. The store is not owned here, so it must outlive its use or
 * be replaced through Use first.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/core/log.h"

namespace engine {
namespace {

PrefsStore* installed = nullptr;
bool warned = false;

PrefsStore* ForWriting(std::string_view key) {
    if (!installed && !warned) {
        warned = true;
        Debug::LogError("no saved progress store is open; '" + std::string(key) + "' and later changes are not kept");
    }
    return installed;
}

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) {
    installed = store;
    // Rearms the error line, so removing a store later is reported again at the next write.
    warned = false;
}

PrefsStore* PlayerPrefs::Current() { return installed; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return installed ? installed->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return installed ? installed->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return installed ? installed->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return installed && installed->HasKey(key); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* s = ForWriting(key)) s->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* s = ForWriting(key)) s->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = ForWriting(key)) s->SetString(key, value);
}

void PlayerPrefs::SetInts(std::initializer_list<IntChange> changes) {
    // Must come first: an empty list has no first key to read for the error line below.
    if (changes.size() == 0) return;
    if (PrefsStore* s = ForWriting(changes.begin()->key)) s->SetInts(std::span(changes.begin(), changes.size()));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* s = ForWriting(key)) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    // The "*" only fills the key's place in the error line; it is not passed to the store.
    if (PrefsStore* s = ForWriting("*")) s->DeleteAll();
}

}  // namespace engine
