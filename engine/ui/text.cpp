/*
 * Registers Text's own fields with the reflection system, after those it inherits from Graphic.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("shadow", &Text::shadow);
}

}  // namespace engine
