/*
 * Checks the list of textured quads that the UI tree is turned into: their order, rectangles,
 * picture coordinates, colours and clipping. Some tests call UiSystem::Build() and read its result
 * straight away; others run a whole frame and read CurrentDrawList(). Quads come out in drawing
 * order, so an index into the list also says what lies under what. Screen y grows upwards, while
 * the picture's v coordinate grows downwards.
 */
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class DrawListTest : public UiTest {
protected:
    // The base fixture is complete before this body runs, so each test starts with one canvas
    // already in place.
    DrawListTest() { canvas = MakeCanvas(); }
    GameObject* canvas;
};

TEST_F(DrawListTest, FilledImagesAreCutToTheirFill) {
    // Rectangle and picture coordinates are cut by the same share, so the picture is cropped and
    // not squeezed. A quarter of the 200 width is 50, and from the far end it starts at 300 - 50 =
    // 250 with u = 0.75. A quarter of the 100 height is 25, and from the top it starts at 200 - 25
    // = 175.
    struct Case {
        Image::FillMethod method;
        int origin;
        UiRect rect, uv;
    };
    // The image covers x 100..300, y 100..200; the fill is 25%.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, 0, {100, 100, 200, 25}, {0, 0.75f, 1, 0.25f}},  // bottom rows of the picture
        {Image::FillMethod::Vertical, 1, {100, 175, 200, 25}, {0, 0, 1, 0.25f}},
    };
    auto* image = ImageWidget(*canvas, "Bar", {100, 100}, {200, 100})->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->set_fillAmount(0.25f);
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        const UiDrawList& list = UiSystem::Build();
        ASSERT_EQ(list.quads.size(), 1u);
        const UiQuad& q = list.quads[0];
        EXPECT_FLOAT_EQ(q.rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(q.rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(q.rect.width, c.rect.width);
        EXPECT_FLOAT_EQ(q.rect.height, c.rect.height);
        EXPECT_FLOAT_EQ(q.uv.x, c.uv.x);
        EXPECT_FLOAT_EQ(q.uv.y, c.uv.y);
        EXPECT_FLOAT_EQ(q.uv.width, c.uv.width);
        EXPECT_FLOAT_EQ(q.uv.height, c.uv.height);
    }
    // An empty fill gives no quad at all, not one of zero width.
    image->set_fillAmount(0);
    EXPECT_TRUE(UiSystem::Build().quads.empty());
    // Values above 1 are clamped, so the full width of 200 is drawn.
    image->set_fillAmount(7);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FLOAT_EQ(UiSystem::Build().quads.at(0).rect.width, 200);
}

TEST_F(DrawListTest, OrderAlphaTintAndTexturesFollowTheTree) {
    auto sprite = std::make_shared<Texture2D>(4, 4);
    GameObject* panel = ImageWidget(*canvas, "Panel", {0, 0}, {400, 400});
    panel->GetComponent<Image>()->sprite = sprite;
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Button* button = ButtonWidget(*panel, "Button", {10, 10}, {100, 40}, nullptr);
    button->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    button->interactable = false;
    auto* raw = Widget(*canvas, "Photo", {500, 0}, {64, 64})->AddComponent<RawImage>();
    raw->texture = std::make_shared<Texture2D>(2, 2);
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    // Made last but with order -3, so its backdrop must still come first in the list.
    MakeCanvas("Below", -3);
    ImageWidget(*GameObject::Find("Below"), "Backdrop", {0, 0}, {1280, 720});

    const UiDrawList& list = UiSystem::Build();
    // In order: Backdrop, Panel, Button, Photo. The button follows its parent panel, and the
    // panel's whole subtree comes before its later sibling.
    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_FLOAT_EQ(list.quads[0].rect.width, 1280);  // the lower canvas first
    EXPECT_EQ(list.quads[1].texture, sprite.get());
    EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.5f);
    // Disabled tint times the image's colour, times the group's alpha.
    const Color expected = Color{1, 0, 0, 0.8f} * button->disabledColor;
    EXPECT_FLOAT_EQ(list.quads[2].color.r, expected.r);
    EXPECT_FLOAT_EQ(list.quads[2].color.g, 0);
    // The expected colour holds only the image colour and the tint; the group's half, inherited
    // from the panel, is multiplied in here.
    EXPECT_FLOAT_EQ(list.quads[2].color.a, expected.a * 0.5f);
    EXPECT_EQ(button->GetComponent<Image>()->color.a, 0.8f);  // the tint never writes the image
    EXPECT_EQ(list.quads[3].texture, raw->texture.get());
    EXPECT_FLOAT_EQ(list.quads[3].uv.x, 0.5f);

    group->alpha = 0;  // a faded-out subtree draws nothing
    EXPECT_EQ(UiSystem::Build().quads.size(), 2u);
    // Alpha goes back to 1 first, so that the drop to two quads can only come from the inactive
    // panel.
    group->alpha = 1;
    panel->SetActive(false);
    EXPECT_EQ(UiSystem::Build().quads.size(), 2u);
}

TEST_F(DrawListTest, TheFrameBuildsTheListAndKeepsItsTexturesAlive) {
    GameObject* go = ImageWidget(*canvas, "Icon", {0, 0}, {10, 10});
    // Observes the texture without keeping it alive. Once the block below ends, the test holds no
    // owning pointer to it.
    std::weak_ptr<Texture2D> watch;
    {
        auto sprite = std::make_shared<Texture2D>(1, 1);
        watch = sprite;
        go->GetComponent<Image>()->sprite = sprite;
    }
    Text* label = Widget(*canvas, "Label", {0, 100}, {300, 50})->AddComponent<Text>();
    label->text = "Score";
    runtime->Tick();
    const UiDrawList& list = UiSystem::CurrentDrawList();
    ASSERT_EQ(list.quads.size(), 6u);  // the icon and five glyphs
    EXPECT_NE(list.quads[1].texture, nullptr);
    // The renderer may draw a list after the frame dropped the picture it points at.
    go->GetComponent<Image>()->sprite.reset();
    // The image has let go of the texture, so the list built by the last frame is what still owns
    // it.
    EXPECT_FALSE(watch.expired());
    Destroy(go);
    // The next frame replaces that list with one that lacks the icon, which releases the texture.
    runtime->Tick();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(UiSystem::CurrentDrawList().quads.size(), 5u);
}

// A shadowed label draws a dark copy of every glyph first, offset down and right, then the glyphs.
TEST_F(DrawListTest, AShadowedTextDrawsADarkCopyUnderItsGlyphs) {
    Text* label = Widget(*canvas, "Label", {0, 100}, {300, 50})->AddComponent<Text>();
    label->text = "Ammo";
    label->color = Color{1, 1, 1, 0.8f};
    label->fontSize = 24;
    label->shadow = true;
    runtime->Tick();
    const std::vector<UiQuad>& quads = UiSystem::CurrentDrawList().quads;
    // Four letters drawn twice: quads 0 to 3 are the shadow and 4 to 7 the glyphs, so i and i + 4
    // belong to the same letter.
    ASSERT_EQ(quads.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        const UiQuad& under = quads[i];
        const UiQuad& glyph = quads[i + 4];
        EXPECT_EQ(under.texture, glyph.texture);
        EXPECT_FLOAT_EQ(under.color.r, 0.0f);
        EXPECT_FLOAT_EQ(under.color.a, 0.6f);
        EXPECT_FLOAT_EQ(glyph.color.a, 0.8f);
        EXPECT_FLOAT_EQ(under.rect.x - glyph.rect.x, 2.0f);
        EXPECT_FLOAT_EQ(under.rect.y - glyph.rect.y, -2.0f);
    }
    label->shadow = false;
    runtime->Tick();
    EXPECT_EQ(UiSystem::CurrentDrawList().quads.size(), 4u);
}

TEST_F(DrawListTest, ScrolledContentIsClippedToTheViewport) {
    GameObject* view = ImageWidget(*canvas, "List", {100, 100}, {200, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Taller than the viewport, 1000 against 300, and without a graphic, so it adds no quad: the
    // two below are the List image and the Row.
    GameObject* content = Widget(*view, "Content", {0, 0}, {200, 1000});
    scroll->content = content->GetComponent<RectTransform>();
    ImageWidget(*content, "Row", {0, 0}, {200, 50});
    const UiDrawList& list = UiSystem::Build();
    ASSERT_EQ(list.quads.size(), 2u);
    // A clip of zero width stands for no clipping.
    EXPECT_EQ(list.quads[0].clip.width, 0);  // the viewport itself is not clipped
    // The clip is the viewport's rectangle, not the row's own 200 by 50.
    EXPECT_FLOAT_EQ(list.quads[1].clip.x, 100);
    EXPECT_FLOAT_EQ(list.quads[1].clip.y, 100);
    EXPECT_FLOAT_EQ(list.quads[1].clip.width, 200);
    EXPECT_FLOAT_EQ(list.quads[1].clip.height, 300);
}

}  // namespace
}  // namespace engine::testing
