/*
 * Registers RawImage with the reflection system on top of Graphic's own entries, exposing the
 * texture as a field and each uvRect component through a getter.
 */
#include "engine/ui/raw_image.h"

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Property("uvRect.x", [](RawImage& r) { return r.uvRect.x; })
        .Property("uvRect.y", [](RawImage& r) { return r.uvRect.y; })
        .Property("uvRect.width", [](RawImage& r) { return r.uvRect.width; })
        .Property("uvRect.height", [](RawImage& r) { return r.uvRect.height; });
}

}  // namespace engine
