#pragma once
// Texture2D: an RGBA8 picture held on the CPU (font atlases, sprites, downloaded pictures). The
// renderer uploads it to the GPU when it first draws it and again whenever `revision` changes, so
// game logic and headless runs never need a GPU to create or change one.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Texture2D final : public Object {
public:
    Texture2D() = default;
    Texture2D(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA, row 0 at the top; width * height * 4 bytes.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t revision() const { return revision_; }

    void Resize(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        ++revision_;
    }
    void SetPixels(std::vector<std::uint8_t> rgba) {
        if (rgba.size() == pixels_.size()) pixels_ = std::move(rgba);
        ++revision_;
    }
    std::uint8_t* mutablePixels() { return pixels_.data(); }  // call Apply() after writing
    void Apply() { ++revision_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
