#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// A text's last layout: HUD labels change rarely, but the draw list is rebuilt every frame, and
// laying text out again each time was most of the frame's heap traffic. Reused only while every
// input of the layout is the same, the atlas included (its size sets the glyphs' uvs).
struct CachedText {
    std::string text;
    int px = 0;
    UiRect rect;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color;
    const Font* font = nullptr;
    const Texture2D* atlas = nullptr;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<UiQuad> quads;

    bool Matches(const std::string& t, int p, const UiRect& r, TextAnchor a, const Color& c, const Font* f,
                 const Texture2D* at) const {
        return px == p && font == f && alignment == a && atlas == at &&
               (!at || (atlasWidth == at->width() && atlasHeight == at->height())) && rect.x == r.x && rect.y == r.y &&
               rect.width == r.width && rect.height == r.height && color.r == c.r && color.g == c.g && color.b == c.b &&
               color.a == c.a && text == t;
    }
};
constexpr std::size_t kTextCacheLimit = 4096;  // texts come and go; the cache starts over past this

struct State {
    std::unordered_map<const Text*, CachedText> textCache;
    UiDrawList list;
    // Rebuilt every frame; kept so a steady HUD allocates nothing.
    std::vector<Canvas*> roots;
    std::vector<std::pair<std::size_t, int>> textQuads;
    std::vector<std::shared_ptr<Texture2D>> keepAlive;
    // One token per runtime hooked; the hook owns it, so it expires with the runtime.
    std::vector<std::pair<Runtime*, std::weak_ptr<int>>> installed;
};
State& S() {
    static State s;
    return s;
}

struct Item {
    Graphic* graphic;
    UiRect rect;
    float scale;  // pixels per unit of the graphic's own space, vertically (text size)
    float alpha;
    UiRect clip;
};

struct Collector {
    std::vector<Item> items;
    // A button's tint for its target graphic; few per frame, so a flat list sorted once.
    std::vector<std::pair<const Graphic*, Color>> tints;

    void Clear() {
        items.clear();
        tints.clear();
    }
    void Tint(const Graphic* target, const Color& color) {
        for (auto& [graphic, tint] : tints)
            if (graphic == target) {
                tint = color;  // the last button to name it wins
                return;
            }
        tints.emplace_back(target, color);
    }
    Color TintOf(const Graphic* graphic) const {
        const auto it = std::lower_bound(tints.begin(), tints.end(), graphic,
                                         [](const auto& entry, const Graphic* g) { return entry.first < g; });
        return it != tints.end() && it->first == graphic ? it->second : Color::white();
    }

    void Node(GameObject& go, const RectFrame& parentFrame, float alpha, const UiRect& clip) {
        if (!go.activeSelf() || go.destroyPending()) return;
        const ui_tree::NodeParts parts = ui_tree::Scan(go);
        if (parts.group) {
            alpha *= std::isnan(parts.group->alpha) ? 0.0f : std::clamp(parts.group->alpha, 0.0f, 1.0f);
            if (!(alpha > 0)) return;
        }
        if (parts.slider && parts.slider->isActiveAndEnabled()) parts.slider->UpdateVisuals();
        if (parts.button && parts.button->isActiveAndEnabled())
            if (Image* target = parts.button->TintTarget()) Tint(target, parts.button->StateColor());
        const RectFrame frame = ui_tree::FrameFor(parentFrame, parts);
        const UiRect pixels = frame.Pixels();
        for (const auto& c : go.components())
            if (Graphic* g = ui_tree::AsGraphic(c.get()); g && !g->destroyPending() && g->isActiveAndEnabled())
                items.push_back({g, pixels, std::abs(frame.scaleY), alpha, clip});
        const UiRect childClip = parts.scroll ? ui_frame::IntersectClip(clip, parts.scroll->ViewportRect()) : clip;
        for (Transform* child : go.transform().children()) Node(child->gameObject(), frame, alpha, childClip);
    }
};

void Emit(State& s, const Item& item, const Color& tint) {
    Color color = item.graphic->color * tint;
    color.a *= item.alpha;
    if (!(color.a > 0)) return;
    UiQuad quad;
    quad.clip = item.clip;
    quad.color = color;
    if (auto* image = dynamic_cast<Image*>(item.graphic)) {
        if (!image->VisiblePart(item.rect, quad.rect, quad.uv)) return;
        if (image->sprite) {
            quad.texture = image->sprite.get();
            s.keepAlive.push_back(image->sprite);
        }
        s.list.quads.push_back(quad);
    } else if (auto* raw = dynamic_cast<RawImage*>(item.graphic)) {
        quad.rect = item.rect;
        if (raw->texture) {
            quad.texture = raw->texture.get();
            quad.uv = raw->uvRect;
            s.keepAlive.push_back(raw->texture);
        }
        s.list.quads.push_back(quad);
    } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
        if (text->text.empty()) return;
        Font& font = Font::Default(text->bold);
        const int px = static_cast<int>(std::lround(static_cast<float>(std::max(0, text->fontSize)) * item.scale));
        if (px <= 0) return;
        const Texture2D* atlas = font.Atlas(px).get();
        CachedText& cached = s.textCache[text];
        if (!cached.Matches(text->text, px, item.rect, text->alignment, color, &font, atlas)) {
            TextLayout layout = LayoutText(font, text->text, px, item.rect, text->alignment, color);
            // Laying out may have grown the atlas: remember the one the uvs are for.
            atlas = font.Atlas(px).get();
            cached.text = text->text;
            cached.px = px;
            cached.rect = item.rect;
            cached.alignment = text->alignment;
            cached.color = color;
            cached.font = &font;
            cached.atlas = atlas;
            cached.atlasWidth = atlas ? atlas->width() : 0;
            cached.atlasHeight = atlas ? atlas->height() : 0;
            cached.quads = std::move(layout.quads);
        }
        if (text->shadow) {
            // One pixel per twelve of type, at least one: down (y grows upwards) and to the right.
            const float offset = std::max(1.0f, static_cast<float>(px) / 12.0f);
            const Color dark{0, 0, 0, 0.75f * color.a};
            for (const UiQuad& q : cached.quads) {
                UiQuad under = q;
                under.rect.x += offset;
                under.rect.y -= offset;
                under.color = dark;
                under.clip = item.clip;
                s.list.quads.push_back(under);
            }
        }
        for (const UiQuad& q : cached.quads) {
            UiQuad placed = q;
            placed.clip = item.clip;
            s.list.quads.push_back(placed);
        }
    }
}

}  // namespace

void UiSystem::Install(Runtime& runtime) {
    State& s = S();
    std::erase_if(s.installed, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [rt, token] : s.installed)
        if (rt == &runtime) return;
    auto token = std::make_shared<int>(0);
    runtime.AddPhaseHook(FramePhase::Render, [token] { UiSystem::Build(); });
    s.installed.emplace_back(&runtime, token);
}

const UiDrawList& UiSystem::Build() {
    State& s = S();
    s.list.Clear();
    s.keepAlive.clear();
    if (s.textCache.size() > kTextCacheLimit) s.textCache.clear();
    static Collector collector;  // Build never runs inside itself
    collector.Clear();
    const RectFrame screen = ui_frame::Screen(1);
    ui_tree::RootCanvasesInDrawOrder(s.roots);
    for (Canvas* canvas : s.roots) collector.Node(canvas->gameObject(), screen, 1.0f, UiRect{});
    std::sort(collector.tints.begin(), collector.tints.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // Text may grow an atlas while later labels are laid out; uvs of earlier glyphs are fixed up
    // against the atlas sizes as they are once everything is baked.
    std::vector<std::pair<std::size_t, int>>& textQuads = s.textQuads;  // quad index, atlas height when made
    textQuads.clear();
    for (const Item& item : collector.items) {
        const std::size_t first = s.list.quads.size();
        Emit(s, item, collector.TintOf(item.graphic));
        if (dynamic_cast<Text*>(item.graphic))
            for (std::size_t i = first; i < s.list.quads.size(); ++i)
                if (const Texture2D* atlas = s.list.quads[i].texture) textQuads.emplace_back(i, atlas->height());
    }
    for (const auto& [index, madeAt] : textQuads) {
        UiQuad& q = s.list.quads[index];
        const int now = q.texture->height();
        if (now == madeAt || now <= 0) continue;
        const float k = static_cast<float>(madeAt) / static_cast<float>(now);
        q.uv.y *= k;
        q.uv.height *= k;
    }
    return s.list;
}

const UiDrawList& UiSystem::CurrentDrawList() { return S().list; }

}  // namespace engine
