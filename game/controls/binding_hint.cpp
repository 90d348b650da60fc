/*
 * Turns hint formats into text by replacing action ids in braces with the labels of their
 * bindings, and keeps a text component in step with the result. FormatHint() splits the format at
 * square brackets and hands each piece to FillActions(), which looks up labels and reports unbound
 * actions through a flag. BindingHint::Update() runs this only when the bindings version, the
 * device or the format differs from what it last used.
 */
#include "game/controls/binding_hint.h"

#include <vector>

#include "game/controls/binding_reader.h"

namespace game::controls {

namespace {

// The order is the reading order of the joined label: the default keys w, a, s, d come out as
// "WASD".
constexpr std::string_view kMoveActions[] = {"MoveForward", "MoveLeft", "MoveBack", "MoveRight"};

// "{Move}": the four move keys as one word when each is one letter ("WASD"), else with slashes
// ("Up/Left/Down/Right"); the left stick on a pad.
std::string MoveLabel(BindingDevice device) {
    // On a pad the four moves are fixed to the same stick label, so the first one speaks for all.
    if (device == BindingDevice::Gamepad) return BindingLabel(kMoveActions[0], device);
    std::string joined;
    bool letters = true;
    std::vector<std::string> labels;
    for (std::string_view action : kMoveActions) {
        std::string label = BindingLabel(action, device);
        // An unbound direction is left out, and "-" is returned only when all four are unbound.
        if (label == "-") continue;
        letters = letters && label.size() == 1;
        labels.push_back(std::move(label));
    }
    if (labels.empty()) return "-";
    for (std::size_t i = 0; i < labels.size(); ++i) joined += (i == 0 || letters ? "" : "/") + labels[i];
    return joined;
}

// FORMAT's "{ActionId}" parts filled in; UNBOUND is set when one of them is unbound on DEVICE.
std::string FillActions(std::string_view format, BindingDevice device, bool& unbound) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t open = format.find('{', i);
        // The search starts at the opening brace, so a stray closing brace before it is plain
        // text. With no closing brace the rest is copied unchanged.
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, open - i));
        const std::string_view id = format.substr(open + 1, close - open - 1);
        i = close + 1;
        const bool move = id == "Move";
        // "Move" is no action in the table, so it has to be let through before the lookup.
        if (!move && !FindAction(id)) {
            out.append(format.substr(open, close - open + 1));
            continue;
        }
        const std::string label = move ? MoveLabel(device) : BindingLabel(id, device);
        if (label == "-") {
            unbound = true;
            // Skips one blank only, so that the text does not begin with a space or show two in a
            // row.
            if (i < format.size() && format[i] == ' ') ++i;
            continue;
        }
        out += label;
    }
    return out;
}

}  // namespace

std::string FormatHint(std::string_view format, BindingDevice device) {
    std::string out;
    std::size_t i = 0;
    bool unbound = false;
    while (i < format.size()) {
        const std::size_t open = format.find('[', i);
        const std::size_t close = open == std::string_view::npos ? open : format.find(']', open);
        if (close == std::string_view::npos) {
            // After a bracket that is never closed, ids in the rest are still filled in.
            out += FillActions(format.substr(i), device, unbound);
            break;
        }
        out += FillActions(format.substr(i, open - i), device, unbound);
        // Each bracketed part gets a fresh flag, so an unbound action outside it or in another
        // part does not drop it.
        bool partUnbound = false;
        const std::string part = FillActions(format.substr(open + 1, close - open - 1), device, partUnbound);
        if (!partUnbound) out += part;
        i = close + 1;
    }
    return out;
}

std::string FormatHint(std::string_view format) { return FormatHint(format, HintDevice()); }

void BindingHint::Update() {
    const BindingDevice device = HintDevice();
    // version_ starts at the largest unsigned value while the shared counter starts at 0, so the
    // first update normally writes the text.
    if (version_ == ControlBindings::Version() && device_ == device && formatShown_ == format) return;
    version_ = ControlBindings::Version();
    device_ = device;
    formatShown_ = format;
    if (engine::Text* t = text.Get()) t->text = FormatHint(format, device);
}

void BindingHint::Reflect(engine::TypeBuilder<BindingHint>& t) {
    t.Base<engine::Behaviour>().Field("text", &BindingHint::text).Field("format", &BindingHint::format);
}

}  // namespace game::controls
