#pragma once
// Text: a UI label. Font rendering arrives with the renderer; the text itself lives here.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class Text final : public Behaviour {
public:
    std::string text;
    int fontSize = 14;
    Color color = Color::black();

    static void Reflect(TypeBuilder<Text>& t) {
        t.Base<Behaviour>().Field("text", &Text::text).Field("fontSize", &Text::fontSize);
    }
};

}  // namespace engine
