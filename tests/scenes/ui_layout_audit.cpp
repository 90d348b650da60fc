#include "tests/scenes/ui_layout_audit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_tree.h"

namespace game::scenes::testing {
namespace {

using engine::GameObject;
using engine::UiRect;

// Half a pixel of rounding either way is no fault.
constexpr float kSlack = 1.0f;
// A widget covering this much of the screen is a backdrop.
constexpr float kBackdropShare = 0.9f;
// A panel that catches taps takes them from every button wholly under it; it hides the words under
// it from sight only when it is at least this opaque (a lighter shade dims them, still readable).
constexpr float kOpaqueEnough = 0.7f;

struct Piece {
    GameObject* object = nullptr;
    engine::Graphic* graphic = nullptr;  // null for a button's own entry
    engine::Button* button = nullptr;
    UiRect rect;      // the widget's rectangle, pixels
    UiRect ink;       // for text: where its words are drawn
    float alpha = 1;  // colour alpha times the canvas groups'
    int order = 0;    // draw order, later on top
    bool backdrop = false;
    bool covered = false;  // out of reach (a button) or out of sight (anything else)
    int lines = 0;         // for text: how many lines it takes
};

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

bool Related(const Piece& a, const Piece& b) {
    return IsWithin(*a.object, *b.object) || IsWithin(*b.object, *a.object);
}

bool Contains(const UiRect& outer, const UiRect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string Describe(const UiRect& r) {
    std::ostringstream out;
    out << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
        << std::lround(r.height) << "]";
    return out.str();
}

// Where TEXT's words land inside RECT at the canvas's SCALE; an empty rectangle when it draws none.
UiRect InkOf(const engine::Text& text, const UiRect& rect, float scale, int* lines) {
    const int px = static_cast<int>(std::lround(static_cast<float>(std::max(0, text.fontSize)) * scale));
    if (text.text.empty() || px <= 0) return {};
    engine::Font& font = engine::Font::Default(text.bold);
    const engine::TextLayout layout = engine::LayoutText(font, text.text, px, rect, text.alignment, text.color);
    if (layout.lines.empty()) return {};
    if (lines) *lines = static_cast<int>(layout.lines.size());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        minX = std::min(minX, line.x);
        maxX = std::max(maxX, line.x + line.width);
        // The font's full ascent leaves room for accents the game's words never have; cap height
        // and descenders are what a player sees touching the edge.
        minY = std::min(minY, line.baseline - font.Descent(px) * 0.8f);
        maxY = std::max(maxY, line.baseline + font.Ascent(px) * 0.8f);
    }
    if (maxX < minX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

class Walk {
public:
    std::vector<Piece> pieces;

    void Canvas(engine::Canvas& canvas) { Node(canvas.gameObject(), engine::ui_frame::Screen(1.0f), 1.0f); }

private:
    int order_ = 0;

    void Node(GameObject& go, const engine::RectFrame& parentFrame, float alpha) {
        if (!go.activeSelf() || go.destroyPending()) return;
        const engine::ui_tree::NodeParts parts = engine::ui_tree::Scan(go);
        if (parts.group) {
            alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
            if (!(alpha > 0)) return;
        }
        const engine::RectFrame frame = engine::ui_tree::FrameFor(parentFrame, parts);
        const UiRect pixels = frame.Pixels();
        if (parts.button && parts.button->IsClickable())
            pieces.push_back({&go, nullptr, parts.button, pixels, pixels, alpha, order_++});
        for (const auto& c : go.components()) {
            engine::Graphic* g = engine::ui_tree::AsGraphic(c.get());
            if (!g || g->destroyPending() || !g->isActiveAndEnabled()) continue;
            const float a = alpha * g->color.a;
            if (!(a > 0)) continue;
            Piece piece{&go, g, nullptr, pixels, pixels, a, order_++};
            if (auto* text = dynamic_cast<engine::Text*>(g)) {
                piece.ink = InkOf(*text, pixels, std::abs(frame.scaleY), &piece.lines);
                if (piece.ink.width <= 0) continue;
            }
            pieces.push_back(piece);
        }
        for (engine::Transform* child : go.transform().children()) Node(child->gameObject(), frame, alpha);
    }
};

bool IsText(const Piece& p) { return p.graphic && dynamic_cast<engine::Text*>(p.graphic); }

// Whether the text on OBJECT is a button's own label (a button's words are one line).
bool Labels(const GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent && parent->gameObject().GetComponent<engine::Button>();
}

// The nearest panel OBJECT sits on: the closest ancestor drawing an image of its own, if any.
const Piece* PanelOf(const std::vector<Piece>& pieces, const GameObject& object) {
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        for (const Piece& q : pieces)
            if (q.object == &t->gameObject() && q.graphic && !IsText(q)) return q.backdrop ? nullptr : &q;
    return nullptr;
}

}  // namespace

std::vector<std::string> AuditScreenLayout() {
    const UiRect screen{0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    Walk walk;
    for (engine::Canvas* canvas : engine::ui_tree::RootCanvasesInDrawOrder()) walk.Canvas(*canvas);
    std::vector<Piece>& pieces = walk.pieces;

    for (Piece& p : pieces) p.backdrop = p.rect.width * p.rect.height >= kBackdropShare * screen.width * screen.height;
    // Wholly under a panel drawn later that catches taps: a button is out of reach, anything else
    // out of sight when the panel is opaque enough.
    for (Piece& p : pieces)
        for (const Piece& q : pieces)
            if (q.order > p.order && q.graphic && q.graphic->raycastTarget && (p.button || q.alpha >= kOpaqueEnough) &&
                !IsWithin(*q.object, *p.object) && Contains(q.rect, p.ink)) {
                p.covered = true;
                break;
            }

    std::vector<std::string> faults;
    for (const Piece& p : pieces) {
        if (p.covered) continue;
        const std::string path = PathOf(*p.object);
        if (p.button && !Contains(screen, p.rect))
            faults.push_back("button " + path + " " + Describe(p.rect) + " is partly off the screen");
        if (p.button)
            if (const Piece* panel = PanelOf(pieces, *p.object); panel && !Contains(panel->rect, p.rect))
                faults.push_back("button " + path + " " + Describe(p.rect) + " sticks out of its panel " +
                                 PathOf(*panel->object) + " " + Describe(panel->rect));
        if (IsText(p)) {
            const std::string words = "'" + static_cast<engine::Text*>(p.graphic)->text + "'";
            if (!Contains(p.rect, p.ink))
                faults.push_back("text " + words + " at " + path + " runs outside its box: words " + Describe(p.ink) +
                                 ", box " + Describe(p.rect));
            else if (p.lines > 1 && Labels(*p.object) && words.find('\n') == std::string::npos)
                faults.push_back("text " + words + " at " + path + " wraps onto " + std::to_string(p.lines) +
                                 " lines of its button");
            else if (!Contains(screen, p.ink))
                faults.push_back("text " + words + " at " + path + " is cut off by the screen edge");
            for (const Piece& q : pieces)
                if (q.order > p.order && !q.backdrop && q.graphic && !IsText(q) && q.alpha >= kOpaqueEnough &&
                    !IsWithin(*q.object, *p.object) && Overlap(q.rect, p.ink)) {
                    faults.push_back("text " + words + " at " + path + " is partly hidden under " + PathOf(*q.object) +
                                     " " + Describe(q.rect));
                    break;
                }
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& a = pieces[i];
        if (a.covered || a.backdrop) continue;
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& b = pieces[j];
            if (b.covered || b.backdrop || a.object == b.object || Related(a, b)) continue;
            const bool buttonPair = (a.button || b.button) && !(a.button && b.button && a.object == b.object);
            const bool textPair = IsText(a) && IsText(b);
            if (!buttonPair && !textPair) continue;
            if (!Overlap(a.button ? a.rect : a.ink, b.button ? b.rect : b.ink)) continue;
            // A button may sit on a strip or panel drawn under it (a letterbox bar), wholly inside it.
            if (b.button && !a.button && !IsText(a) && Contains(a.rect, b.rect)) continue;
            faults.push_back(PathOf(*a.object) + " " + Describe(a.button ? a.rect : a.ink) + " overlaps " +
                             PathOf(*b.object) + " " + Describe(b.button ? b.rect : b.ink));
        }
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

}  // namespace game::scenes::testing
