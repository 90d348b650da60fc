/*
 * Runs the script commands that steer and check the simulated ad SDK. Commands that change
 * behaviour edit a copy of the simulation's settings and store it back whole, while the
 * expectations only read which full-screen ad is showing. Bad network or format words become
 * script faults, and an unmet expectation becomes a game failure.
 */
#include "app/ad_commands.h"

#include <string>

#include "platform/ads_sdk/core/ad_simulation.h"

namespace app {
namespace {

namespace sdk = platform::ads_sdk;
using scenario::GameFailure;
using scenario::HostError;
using scenario::ScriptFault;

std::string Describe(const sdk::FullScreenState& ad) {
    return std::string(sdk::NameOf(ad.network)) + "'s " + std::string(sdk::NameOf(ad.format)) + " ad (unit '" +
           ad.unitId + "')";
}

}  // namespace

// The two optionals carry three results: an empty outer one means the name is not an ad command,
// an empty inner one means success, and a filled inner one holds the error. Success is therefore
// spelled std::optional<HostError>{}, because a bare nullopt would report the command as
// unrecognised.
std::optional<std::optional<HostError>> RunAdCommand(const scenario::ScriptLine& line) {
    const std::string name(line.Name());
    if (name == "ads") {
        const auto network = sdk::ParseNetwork(line.args.at(0));
        const auto format = sdk::ParseFormat(line.args.at(1));
        if (!network || !format) return ScriptFault("ads takes a network and a format");
        // Each word is the whole of what the format does from now on: a fault set by an earlier
        // word goes, so a script never has to remember to undo one.
        const std::string& what = line.args.at(2);
        sdk::SimSettings settings = sdk::AdSimulation::Settings();
        // This refers into the local copy, so nothing takes effect until SetSettings below.
        sdk::FormatBehaviour& b = settings[*network][*format];
        // For example, "fail-show" gives a Ready fill with only failShow true; a word matching
        // none of these comparisons gives a Ready ad with no faults.
        b.fill = what == "empty" ? sdk::AdFill::Empty : sdk::AdFill::Ready;
        b.failShow = what == "fail-show";
        b.rewardTwice = what == "reward-twice";
        b.rewardLate = what == "reward-late";
        sdk::AdSimulation::SetSettings(settings);
        return std::optional<HostError>{};
    }
    if (name == "ad-close") {
        if (!sdk::AdSimulation::ForceClose(line.args.at(0) == "complete"))
            return GameFailure("no full-screen ad is on screen to close");
        return std::optional<HostError>{};
    }
    if (name == "ad-hold") {
        sdk::SimSettings settings = sdk::AdSimulation::Settings();
        // Any word other than "on" turns holding off.
        settings.holdOpen = line.args.at(0) == "on";
        sdk::AdSimulation::SetSettings(settings);
        return std::optional<HostError>{};
    }
    if (name == "expect-ad") {
        const auto network = sdk::ParseNetwork(line.args.at(0));
        const auto format = sdk::ParseFormat(line.args.at(1));
        if (!network || !format) return ScriptFault("expect-ad takes a network and a format");
        const std::string wanted = line.args.at(0) + "'s " + line.args.at(1) + " ad on screen";
        const auto shown = sdk::AdSimulation::OnScreen();
        if (!shown) return GameFailure("expected " + wanted + " but no full-screen ad is shown");
        // Network and format must both match; the unit id appears only in the failure text.
        if (shown->network != *network || shown->format != *format)
            return GameFailure("expected " + wanted + " but " + Describe(*shown) + " is shown");
        return std::optional<HostError>{};
    }
    if (name == "expect-no-ad") {
        if (const auto shown = sdk::AdSimulation::OnScreen())
            return GameFailure("expected no full-screen ad but " + Describe(*shown) + " is shown");
        return std::optional<HostError>{};
    }
    return std::nullopt;
}

}  // namespace app
