// Drawing through a real OpenGL 3.3 core context: needs a display (run under xvfb-run -a), and
// skips without one.

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include "tests/support/stb_image_implementation.h"

namespace engine::testing {
namespace {

struct Rgb {
    int r, g, b;
};

// A frame read back through SaveScreenshot, addressed as the game does: from the bottom left.
struct Picture {
    // Stays 0x0 with no pixels when the capture failed, so At needs a successful capture and
    // coordinates inside the picture.
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgb At(int x, int y) const {
        // The image is stored with its top row first, so y is flipped: At(2, 2) in a 200x100
        // picture reads row 97, byte (97 * 200 + 2) * 4 = 77608.
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Shares one hidden window and GL context across the suite, while the renderer and the camera are
// made anew for each test. Draw renders a frame at the Screen size, saves it as a PNG and loads it
// back, so pixel checks also pass through SaveScreenshot.
class GlRenderTest : public RenderTest {
protected:
    static void SetUpTestSuite() {
        // An early return here or below leaves context_ null, and SetUp turns that into a skip
        // with the reason kept in skipReason_.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            skipReason_ = "no display (run under xvfb-run -a)";
            return;
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            skipReason_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        // SDL reads these attributes when the window and context are created, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("render tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) skipReason_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
    }
    static void TearDownTestSuite() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr, window_ = nullptr;
        // No SDL_Quit: it unloads the GL driver, whose few one-time allocations would then be
        // reported as leaks with no module name to suppress them by (see lsan.supp).
    }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does,
        // with a null renderer.
        if (!context_) GTEST_SKIP() << skipReason_;
        // Bound again for each test because the last test in the file detaches the context;
        // without this the result would depend on test order.
        SDL_GL_MakeCurrent(window_, context_);
        renderer = Renderer::CreateGL();
        ASSERT_NE(renderer, nullptr);
        RenderSettings::ambientLight = Color::white();  // unlit colours come out exactly
        camera = MakeCamera({}, 0, 60);
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = Color::blue();
    }
    void TearDown() override {
        // Released here, while the context still exists, and not left until after the suite has
        // deleted it.
        renderer.reset();
        std::error_code ignored;
        std::filesystem::remove(shot_, ignored);
    }

    // The default box is 2 units wide, so one centred at z = 6 shows the camera its near face at z
    // = 5.
    MeshRenderer* AddBox(const Vector3& position, const Color& color, const Vector3& size = Vector3::one() * 2) {
        GameObject* go = GameObject::Create("Box");
        go->transform().localPosition = position;
        go->AddComponent<MeshFilter>()->mesh = Mesh::Box(size);
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->material()->set_color(color);
        return r;
    }

    Picture Draw(const UiDrawList& ui = {}) {
        renderer->RenderFrame(*runtime, ui, Screen::width, Screen::height);
        return Capture();
    }
    Picture Capture() {
        Picture p;
        if (!renderer->SaveScreenshot(shot_)) return p;
        int channels = 0;
        // Asking for 4 channels gives RGBA whatever the PNG holds, which is the layout Picture::At
        // indexes.
        unsigned char* data = stbi_load(shot_.string().c_str(), &p.width, &p.height, &channels, 4);
        if (!data) return p;
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
        return p;
    }

    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;

private:
    // The process id keeps test runs going on at the same time from overwriting each other's
    // picture.
    std::filesystem::path shot_ = std::filesystem::temp_directory_path() /
                                  ("ns_render_test_" + std::to_string(::getpid()) + ".png");
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    static inline std::string skipReason_;
};

::testing::AssertionResult IsRgb(const Rgb& c, int r, int g, int b) {
    // Allows 2 steps per channel for rounding in blending and lighting.
    if (std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << c.r << ", " << c.g << ", " << c.b << "), expected (" << r
                                         << ", " << g << ", " << b << ")";
}

TEST_F(GlRenderTest, ABoxSceneLandsWhereTheCameraSaysAndCountsItsDraws) {
    AddBox({0, 0, 6}, Color::red());
    MeshRenderer* glowing = AddBox({5, 0, 8}, Color::black());
    // The box itself is black, so the green seen below can come from the emission alone.
    glowing->material()->SetColor("_EmissionColor", Color::green());
    AddBox({0, 0, -6}, Color::white());  // behind: culled

    const Picture p = Draw();
    ASSERT_EQ(p.width, 200);
    ASSERT_EQ(p.height, 100);
    EXPECT_TRUE(IsRgb(p.At(100, 50), 255, 0, 0));
    EXPECT_TRUE(IsRgb(p.At(2, 2), 0, 0, 255));
    // Aims at the centre of the glowing box's near face, at z = 7 for a box centred at z = 8; that
    // falls near x = 161.
    const Vector3 glow = camera->WorldToScreenPoint({5, 0, 7});
    EXPECT_TRUE(IsRgb(p.At(static_cast<int>(glow.x), static_cast<int>(glow.y)), 0, 255, 0));

    // The near face's right edge, where the camera's projection puts it, give or take a pixel.
    const Vector3 edge = camera->WorldToScreenPoint({1, 0, 5});
    // The edge projects to about x = 117, so 115 must still be box and 119 already background.
    EXPECT_TRUE(IsRgb(p.At(static_cast<int>(edge.x) - 2, 50), 255, 0, 0));
    EXPECT_TRUE(IsRgb(p.At(static_cast<int>(edge.x) + 2, 50), 0, 0, 255));

    // Three boxes exist, but the one behind the camera counts neither as an object nor as a draw
    // call.
    EXPECT_EQ(renderer->stats().objectsDrawn, 2);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_GE(renderer->stats().frameMilliseconds, 0.0);
}

TEST_F(GlRenderTest, LightsBrightenTheFacesTheyShineOn) {
    RenderSettings::ambientLight = Color::white() * 0.2f;
    AddBox({0, 0, 6}, Color::red());
    // Ambient light alone: 0.2 * 255 = 51.
    EXPECT_TRUE(IsRgb(Draw().At(100, 50), 51, 0, 0));

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.5f;  // shines along +z, onto the face we see
    // Ambient and sun add up: (0.2 + 0.5) * 255 = 178.5, within the tolerance of 178.
    EXPECT_TRUE(IsRgb(Draw().At(100, 50), 178, 0, 0));

    // Switched off so that any brightening from here on comes from the lamp.
    sun->SetActive(false);
    GameObject* lamp = GameObject::Create("Lamp");
    // The lamp is 2 units in front of the near face at z = 5, so a range of 0.5 falls short and
    // one of 20 reaches it.
    lamp->transform().localPosition = {0, 0, 3};
    Light* point = lamp->AddComponent<Light>();
    point->type = Light::Type::Point;
    point->range = 0.5f;  // does not reach the box
    EXPECT_TRUE(IsRgb(Draw().At(100, 50), 51, 0, 0));
    point->range = 20;
    // The exact value depends on the falloff, so it only has to be well above the ambient 51.
    EXPECT_GT(Draw().At(100, 50).r, 100);
}

TEST_F(GlRenderTest, TheGradientSkyFillsTheBackgroundTopToBottom) {
    RenderSettings::skybox = RenderSettings::CreateGradientSkybox();
    RenderSettings::skybox->SetColor("_TopColor", Color::blue());
    RenderSettings::skybox->SetColor("_HorizonColor", Color::red());
    RenderSettings::skybox->SetColor("_BottomColor", Color::green());
    RenderSettings::skybox->SetFloat("_SunSize", 0);
    camera->clearFlags = Camera::ClearFlags::Skybox;
    const Picture p = Draw();
    // The camera looks level, so the horizon lies at mid-height, and rows 99 and 0 are the
    // extremes of the frame.
    const Rgb top = p.At(100, 99), middle = p.At(100, 50), bottom = p.At(100, 0);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.g, bottom.r);
    EXPECT_GT(middle.r, 200);  // the horizon
    EXPECT_LT(middle.b + middle.g, 80);
    // There are no boxes in this scene, so the one draw call is the sky.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(GlRenderTest, RenderScaleDrawsSmallerAndScalesUpToTheFullFrame) {
    AddBox({0, 0, 6}, Color::red());
    auto blended = [](const Picture& p) {
        int count = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Rgb c = p.At(x, y);
                // Pure means full red without blue or full blue without red; anything else is a
                // mix of box and background.
                const bool pure = (c.r == 255 && c.b == 0) || (c.r == 0 && c.b == 255);
                count += !pure;
            }
        return count;
    };
    const Picture full = Draw();
    EXPECT_EQ(blended(full), 0);  // no smoothing at full scale: every pixel is box or background
    // The scene is drawn at a quarter of 200x100, that is 50x25, yet the picture must keep its
    // full size.
    Screen::renderScale = 0.25f;
    const Picture quarter = Draw();
    ASSERT_EQ(quarter.width, 200);
    EXPECT_TRUE(IsRgb(quarter.At(100, 50), 255, 0, 0));
    EXPECT_GT(blended(quarter), 0);  // upscaled edges blend box and background
}

TEST_F(GlRenderTest, UiQuadsDrawOnTopBlendedClippedAndTextured) {
    AddBox({0, 0, 6}, Color::red());
    Texture2D picture(2, 2);
    // Row 0 is the top of the picture: yellow over cyan.
    picture.SetPixels({255, 255, 0, 255, 255, 255, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255});

    UiDrawList ui;
    // A quad holds its rectangle from the bottom left, colour, texture, texture rectangle and clip
    // rectangle. An all-zero clip rectangle means no clipping, not clipping everything away.
    ui.quads.push_back({{90, 40, 20, 20}, Color::white(), nullptr, {0, 0, 1, 1}, {0, 0, 0, 0}});
    ui.quads.push_back({{0, 0, 20, 20}, Color::black().WithAlpha(0.5f), nullptr, {0, 0, 1, 1}, {0, 0, 0, 0}});
    ui.quads.push_back({{150, 10, 40, 40}, Color::white(), &picture, {0, 0, 1, 1}, {0, 0, 0, 0}});
    // The quad spans x 40 to 60 but its clip ends at 50, so 45 shows white and 55 the background.
    ui.quads.push_back({{40, 40, 20, 20}, Color::white(), nullptr, {0, 0, 1, 1}, {40, 40, 10, 20}});
    Picture p = Draw(ui);
    EXPECT_TRUE(IsRgb(p.At(100, 50), 255, 255, 255));
    // Half-transparent black over the blue background leaves 255 * 0.5, about 128.
    EXPECT_TRUE(IsRgb(p.At(5, 5), 0, 0, 128));
    // The quad covers y 10 to 50, so 45 is in its upper half and shows the picture's first row; 15
    // shows the second.
    EXPECT_TRUE(IsRgb(p.At(170, 45), 255, 255, 0));
    EXPECT_TRUE(IsRgb(p.At(170, 15), 0, 255, 255));
    EXPECT_TRUE(IsRgb(p.At(45, 50), 255, 255, 255));  // inside the scissor
    EXPECT_TRUE(IsRgb(p.At(55, 50), 0, 0, 255));      // cut away: the background shows
    // The four quads take three calls because the first two, both untextured and unclipped, share
    // one.
    EXPECT_EQ(renderer->stats().drawCalls, 1 + 3);    // the box; flat, textured, clipped batches

    // 2x2 pixels of 4 bytes make 16. The quad still points at the same texture object, so a
    // renderer that cached the upload by address alone would go on drawing cyan.
    picture.SetPixels(std::vector<std::uint8_t>(16, 255));  // a new revision is uploaded again
    p = Draw(ui);
    EXPECT_TRUE(IsRgb(p.At(170, 15), 255, 255, 255));
}

TEST_F(GlRenderTest, AZeroSizeFrameDrawsNothingAndScreenshotsNeedAFrame) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ns_render_never.png";
    EXPECT_FALSE(renderer->SaveScreenshot(file));
    EXPECT_TRUE(Logged("no frame has been drawn yet"));
    AddBox({0, 0, 6}, Color::red());
    renderer->RenderFrame(*runtime, {}, 0, 0);
    renderer->RenderFrame(*runtime, {}, 200, -5);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    // The two frames without an area do not count as drawn, so there is still nothing to save.
    EXPECT_FALSE(renderer->SaveScreenshot(file));

    Draw();
    // An empty frame must not discard the real one before it.
    renderer->RenderFrame(*runtime, {}, 0, 0);
    const Picture last = Capture();  // still the last real frame
    ASSERT_EQ(last.width, 200);
    EXPECT_TRUE(IsRgb(last.At(100, 50), 255, 0, 0));
    EXPECT_FALSE(renderer->SaveScreenshot(std::filesystem::path("no-such-directory") / "shot.png"));
    EXPECT_TRUE(Logged("cannot write"));
}

TEST_F(GlRenderTest, NoMainCameraClearsToBlackAndStillDrawsTheUi) {
    AddBox({0, 0, 6}, Color::red());
    // Without the tag there is no main camera, though the box and the camera object stay in the
    // scene.
    camera->gameObject().set_tag("Untagged");
    UiDrawList ui;
    ui.quads.push_back({{0, 0, 10, 10}, Color::white(), nullptr, {0, 0, 1, 1}, {0, 0, 0, 0}});
    const Picture p = Draw(ui);
    // Black, not the camera's blue, since no camera supplies a background colour.
    EXPECT_TRUE(IsRgb(p.At(100, 50), 0, 0, 0));
    EXPECT_TRUE(IsRgb(p.At(5, 5), 255, 255, 255));
    EXPECT_EQ(renderer->stats().objectsDrawn, 0);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(GlRenderTest, WithoutAUsableContextThereIsNoRendererAndAnErrorLine) {
    // The renderer goes first, while its context is still current; TearDown then resets an empty
    // pointer.
    renderer.reset();
    // Keeps the window but detaches the context from this thread, so CreateGL has no context to
    // work with and must return null instead of crashing.
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    EXPECT_EQ(Renderer::CreateGL(), nullptr);
    EXPECT_TRUE(Logged("OpenGL 3.3 core is needed"));
}

}  // namespace
}  // namespace engine::testing
