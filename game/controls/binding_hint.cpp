#include "game/controls/binding_hint.h"

#include "game/controls/binding_reader.h"

namespace game::controls {

std::string FormatHint(std::string_view format, BindingDevice device) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t open = format.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, open - i));
        const std::string_view id = format.substr(open + 1, close - open - 1);
        i = close + 1;
        if (!FindAction(id)) {
            out.append(format.substr(open, close - open + 1));
            continue;
        }
        const std::string label = BindingLabel(id, device);
        if (label == "-") {
            if (i < format.size() && format[i] == ' ') ++i;
            continue;
        }
        out += label;
    }
    return out;
}

std::string FormatHint(std::string_view format) { return FormatHint(format, HintDevice()); }

void BindingHint::Update() {
    const BindingDevice device = HintDevice();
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
