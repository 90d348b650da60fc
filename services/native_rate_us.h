#pragma once
// NativeRateUS: a rate-the-game request as the dialog package shows it — a two-button dialog whose
// yes button opens appLink (the game's store page). Building one shows nothing; init() does.

#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// An engine object so that the request a pop-up made can be found and read by name.
class NativeRateUS : public engine::Object {
public:
    std::string title;
    std::string message;
    std::string yesButton;
    std::string noButton;
    std::string appLink;

    NativeRateUS(std::string title, std::string message, std::string yesButton, std::string noButton);
    // The buttons read "Rate" and "Later".
    NativeRateUS(std::string title, std::string message);

    void SetUrlString(std::string urlString) { appLink = std::move(urlString); }
    void init();

    static void Reflect(engine::TypeBuilder<NativeRateUS>& t);
};

}  // namespace game
