// The OpenGL 3.3 core renderer behind Renderer::CreateGL. GL stays inside this file.
//
// A frame: the sky (or the main camera's background colour), the visible MeshRenderers with the
// lit shader, into an offscreen colour+depth target at the render scale; a scaled copy of that
// into a full-size target; the UI draw list on top; and a copy of the result into whatever
// framebuffer was bound when the frame began (the window's, usually). Screenshots read the
// full-size target, so they work with hidden windows and after the buffers were swapped. GPU
// copies of meshes and textures are made on first use and again when their revision changes, and
// freed once the asset is gone. The renderer must be destroyed while its context is current.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/geometry/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/visibility.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

// Must equal the array sizes written as 8 in kLitFragment: DrawScene caps uPointCount with this
// value, and the shader loops up to that count.
constexpr int kMaxPointLights = 8;

// Normals get their own matrix because uModel would tilt them under uneven scaling. They are left
// at any length here, as the fragment shader normalises them after interpolation. Attributes 0 and
// 1 must match the layout that Upload sets.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Sums ambient, sun and point lights, then applies fog by distance from the eye. uSunDirection is
// the way the light travels, hence the minus sign. A point light fades with the square of (1 - d /
// range): at half its range it gives 0.25, and at the full range nothing, so DrawScene can leave
// out lights beyond their range without a visible edge. The 1e-4 floor avoids dividing by zero
// when a light lies on the surface.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i] - vWorld;
        float d = length(toLight);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(d, 1e-4)), 0.0);
    }
    vec3 c = uColor * light + uEmission;
    if (uFog == 1) {
        float f = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, 1.0);
}
)";

// Builds one triangle from the vertex number alone: (-1,-1), (3,-1) and (-1,3). Its visible part
// covers the whole viewport, so no vertex buffer is needed.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Finds each pixel's view direction by taking its near and far points back through the inverse
// matrix, then blends the colours by height. Here uSunDirection points towards the sun, the
// opposite of the lit shader's convention. At uSunSize 0.5 the disc's edge runs from a cosine of
// 0.95 to 0.975. A size of 0 must skip the sun, as both smoothstep edges would be equal and the
// result undefined.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.6));
    if (uSunSize > 0.0) {
        float s = max(dot(dir, uSunDirection), 0.0);
        c += uSunColor * (smoothstep(1.0 - uSunSize * 0.1, 1.0 - uSunSize * 0.05, s) + 0.25 * pow(s, 32.0));
    }
    fragColor = vec4(c, 1.0);
}
)";

// Maps UI units, with the origin at the bottom left, to clip space: x 960 on a 1920 wide screen
// becomes 0.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour are multiplied, so a quad without a picture uses the white texture and
// shows its plain colour.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Returns 0 after logging the driver's message, with the failed shader already deleted. Otherwise
// the caller owns the shader.
GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(std::string("renderer: the ") + name + " shader does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages before checking either, so one run reports the errors of both. Returns 0 on
// failure and leaves no GL object behind.
GLuint Link(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::LogError(std::string("renderer: the ") + name + " shader does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Sends red, green and blue and drops alpha. GL ignores a location of -1, so a uniform the driver
// removed does no harm.
void Rgb(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// An offscreen colour target, with depth when asked.
struct Target {
    // A name of 0 means not created. The attachments are renderbuffers because their contents are
    // only blitted or read back, not sampled.
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    // Keeps the target while the size is unchanged and rebuilds it otherwise. withDepth is not
    // compared, so one target must be asked for with the same flag every time. A rebuild changes
    // the framebuffer binding, so the caller has to bind what it needs afterwards.
    bool Ensure(int w, int h, bool withDepth) {
        if (framebuffer && w == width && h == height) return true;
        Release();
        width = w, height = h;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Release also clears the size and the names, so the next call tries again from the start.
        if (!complete) Release();
        return complete;
    }
    void Release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed names make a second Release do nothing and make Ensure build anew.
        framebuffer = color = depth = 0;
        width = height = 0;
    }
};

// The GPU copy of one mesh. The weak pointer keeps the cache from prolonging the mesh's life and
// shows when the map's key, a bare address, no longer means the same mesh.
struct GpuMesh {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t revision = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// Needs no pointer to its texture: the map key holds the slot and generation that PruneCaches
// looks up.
struct GpuTexture {
    std::uint64_t revision = 0;
    GLuint id = 0;
};

// A light as DrawScene gathers it, with the intensity already multiplied into the colour.
struct PointLight {
    Vector3 position;
    Color color;
    float range;
};

// Eight floats, 32 bytes. The attribute offsets in Init depend on this order: position at 0, uv at
// 8, colour at 16.
struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

// Init must succeed before RenderFrame is called. RenderFrame then drives the private draw
// methods, which share the GL state, the caches and stats_. GL names start at 0, so the destructor
// can also clean up after an Init that stopped halfway.
class GlRenderer final : public Renderer {
public:
    bool Init() {
        lit_ = Link(kLitVertex, kLitFragment, "lit");
        sky_ = Link(kSkyVertex, kSkyFragment, "sky");
        ui_ = Link(kUiVertex, kUiFragment, "UI");
        if (!lit_ || !sky_ || !ui_) return false;
        // Later code reads this map with [], which adds a missing name with location 0, and that
        // can be a real uniform. Any name used in DrawScene therefore has to be listed here.
        for (const char* name : {"uModel", "uViewProjection", "uNormalMatrix", "uColor", "uEmission", "uAmbient",
                                 "uSunDirection", "uSunColor", "uPointCount", "uEye", "uFog", "uFogColor", "uFogRange"})
            litUniforms_[name] = glGetUniformLocation(lit_, name);
        // Each array element is looked up by its own name, such as "uPointColor[3]".
        for (int i = 0; i < kMaxPointLights; ++i) {
            const std::string index = "[" + std::to_string(i) + "]";
            pointPosition_[i] = glGetUniformLocation(lit_, ("uPointPosition" + index).c_str());
            pointColor_[i] = glGetUniformLocation(lit_, ("uPointColor" + index).c_str());
            pointRange_[i] = glGetUniformLocation(lit_, ("uPointRange" + index).c_str());
        }
        // The core profile refuses to draw without a vertex array bound, even when the shader
        // reads no attributes, so the sky binds this empty one.
        glGenVertexArrays(1, &emptyVao_);
        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glBindVertexArray(uiVao_);
        // glVertexAttribPointer records the buffer bound at the time of the call, so uiVbo_ must
        // be bound first. DrawUi can then refill the same buffer without setting the attributes
        // again.
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));
        glBindVertexArray(0);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        whiteTexture_ = MakeTexture(1, 1, white);
        // GL keeps an error recorded until it is read, so this one check covers the calls above.
        return glGetError() == GL_NO_ERROR;
    }

    ~GlRenderer() override {
        for (auto& [key, m] : meshes_) Free(m);
        for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
        if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
        scene_.Release();
        present_.Release();
        if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
        if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
        if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
        for (GLuint p : {lit_, sky_, ui_})
            if (p) glDeleteProgram(p);
    }

    void RenderFrame(Runtime& runtime, const UiDrawList& ui, int width, int height) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    RenderStats stats() const override { return stats_; }

private:
    void DrawSky(const Camera* camera);
    void DrawScene(const Camera& camera);
    void DrawUi(const UiDrawList& ui, int width, int height);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    GLuint TextureFor(const Texture2D& texture);
    void PruneCaches();
    static GLuint MakeTexture(int w, int h, const std::uint8_t* pixels);
    // Leaves indexCount and revision as they were. Callers must drop the entry or overwrite it
    // with a fresh GpuMesh afterwards.
    static void Free(GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        m.vao = m.vbo = m.ebo = 0;
    }

    GLuint lit_ = 0, sky_ = 0, ui_ = 0;
    // Uniform locations of lit_ by name, filled once in Init to avoid asking the driver for every
    // object.
    std::unordered_map<std::string, GLint> litUniforms_;
    GLint pointPosition_[kMaxPointLights] = {}, pointColor_[kMaxPointLights] = {}, pointRange_[kMaxPointLights] = {};
    GLuint emptyVao_ = 0, uiVao_ = 0, uiVbo_ = 0, whiteTexture_ = 0;
    Target scene_, present_;
    // Keyed by address, which a later mesh may reuse; Upload checks the weak pointer before it
    // relies on an entry.
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    // This and pointLights_ are members so that clearing them keeps their memory for the next
    // frame.
    std::vector<UiVertex> uiVertices_;
    std::vector<PointLight> pointLights_;
    RenderStats stats_;
    // Set once a frame has reached present_; SaveScreenshot refuses to run before that.
    bool haveFrame_ = false;
    // This flag and the next limit each message to its first occurrence, or a lasting failure
    // would fill the log at frame rate.
    bool reportedTargetFailure_ = false;
    bool reportedGlError_ = false;
};

// Expects w * h * 4 bytes of RGBA without row padding. The new texture stays bound, so callers
// must bind their own before drawing.
GLuint GlRenderer::MakeTexture(int w, int h, const std::uint8_t* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter reads mipmaps. None are made here, so without this line the
    // texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Draws the 3D scene into scene_, scales it into present_, puts the UI on top at full resolution
// and copies the result to the caller's framebuffer. With no main camera the background is black
// and the UI is still drawn. A frame that returns early leaves the counters at zero.
void GlRenderer::RenderFrame(Runtime& /*runtime*/, const UiDrawList& ui, int width, int height) {
    const auto started = std::chrono::steady_clock::now();
    stats_ = RenderStats{};
    if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into

    // Must be read before Ensure, which may bind framebuffers of its own.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const float scale = RenderSettings::EffectiveRenderScale();
    // At scale 0.5 a 1280x720 window gives a 640x360 scene. The minimum of 1 keeps a tiny window
    // from rounding down to an empty target.
    const int sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (!scene_.Ensure(sw, sh, true) || !present_.Ensure(width, height, false)) {
        if (!reportedTargetFailure_)
            Debug::LogError("renderer: cannot create a " + std::to_string(sw) + "x" + std::to_string(sh) +
                            " offscreen target; frames are skipped");
        reportedTargetFailure_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        return;
    }
    // Runs before any drawing, so entries of dead assets are gone before this frame looks anything
    // up.
    PruneCaches();

    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    glViewport(0, 0, sw, sh);
    // glClear obeys both the scissor test and the depth mask, so a state left over from elsewhere
    // could leave parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::main();
    const bool useSky = camera && camera->clearFlags == Camera::ClearFlags::Skybox && RenderSettings::skybox;
    const Color clear = camera ? camera->backgroundColor : Color::black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The sky comes first and leaves the depth buffer at 1.0, so scene objects drawn after it
    // cover it.
    if (useSky) DrawSky(camera);
    if (camera) DrawScene(*camera);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, present_.framebuffer);
    // Copies colour only: present_ has no depth, and GL does not allow linear filtering for depth.
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sw == width ? GL_NEAREST : GL_LINEAR);

    glBindFramebuffer(GL_FRAMEBUFFER, present_.framebuffer);
    glViewport(0, 0, width, height);
    DrawUi(ui, width, height);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, present_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    // Blits are clipped by the scissor box too, so the test has to be off for the whole frame to
    // arrive.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    haveFrame_ = true;

    // The error is read even after one has been reported, which takes it off GL's record.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        Debug::LogError(std::string("renderer: OpenGL error ") + code + " during a frame");
        reportedGlError_ = true;
    }
    // Measures the time the CPU spends on the frame. GL may run the queued commands later, so this
    // is not the GPU's time.
    stats_.frameMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Needs a camera and a skybox material, both of which RenderFrame checks before calling.
void GlRenderer::DrawSky(const Camera* camera) {
    const Material& sky = *RenderSettings::skybox;
    // Rotation only: the sky is infinitely far, so the camera's position must not move it.
    Matrix4x4 view = camera->worldToCameraMatrix();
    // The matrix is stored by columns, so elements 12 to 14 are the translation.
    view.m[12] = view.m[13] = view.m[14] = 0;
    const Matrix4x4 inverse = (camera->projectionMatrix() * view).inverse();
    constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
    const float yaw = sky.GetFloat("_Rotation") * kDegrees;
    // The horizontal part has length 1 at any yaw, so the sun stays about 11 degrees above the
    // horizon. Yaw 0 puts it towards +z, yaw 90 towards +x.
    const Vector3 sun = Vector3{std::sin(yaw), 0.2f, std::cos(yaw)}.normalized();
    glUseProgram(sky_);
    glUniformMatrix4fv(glGetUniformLocation(sky_, "uInverseViewProjection"), 1, GL_FALSE, inverse.m);
    Rgb(glGetUniformLocation(sky_, "uTop"), sky.GetColor("_TopColor"));
    Rgb(glGetUniformLocation(sky_, "uHorizon"), sky.GetColor("_HorizonColor"));
    Rgb(glGetUniformLocation(sky_, "uBottom"), sky.GetColor("_BottomColor"));
    Rgb(glGetUniformLocation(sky_, "uSunColor"), sky.GetColor("_SunColor"));
    const float size = sky.GetFloat("_SunSize");
    // std::clamp lets NaN through, so non-finite sizes are caught first and become 0, which means
    // no sun.
    glUniform1f(glGetUniformLocation(sky_, "uSunSize"), std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 0.0f);
    glUniform3f(glGetUniformLocation(sky_, "uSunDirection"), sun.x, sun.y, sun.z);
    // Turning the depth test off also stops depth writes, which keeps the cleared depth for the
    // scene.
    glDisable(GL_DEPTH_TEST);
    // The sky triangle winds counter-clockwise. With the culling DrawScene sets up, where
    // clockwise is the front, it would vanish.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// Gathers the lights once, sets the uniforms shared by the whole frame, then draws each visible
// MeshRenderer with its own matrices, material and nearest point lights.
void GlRenderer::DrawScene(const Camera& camera) {
    const ViewVolume view = ViewVolume::Of(camera);
    const Matrix4x4 viewProjection = camera.viewProjectionMatrix();

    // The brightest directional light is the sun; point lights are gathered once per frame.
    const Light* sun = nullptr;
    float sunPower = 0;
    pointLights_.clear();
    for (const Light* light : ComponentRegistry<Light>::All()) {
        if (!light->enabled() || light->destroyPending() || !light->gameObject().activeInHierarchy()) continue;
        // Negative and non-finite intensities count as 0, so such a light is skipped and cannot
        // spread NaN through the shading.
        const float intensity = std::isfinite(light->intensity) ? std::max(light->intensity, 0.0f) : 0.0f;
        if (intensity == 0) continue;
        if (light->type == Light::Type::Directional) {
            // Lights are ranked by their strongest channel: colour (1, 0.5, 0.2) at intensity 1.5
            // scores 1.5 and beats white at 1. On a tie the one met first stays.
            const float power = intensity * std::max({light->color.r, light->color.g, light->color.b});
            if (!sun || power > sunPower) sun = light, sunPower = power;
        } else if (std::isfinite(light->range) && light->range > 0) {
            pointLights_.push_back({light->transform().position(), light->color * intensity, light->range});
        }
    }

    glUseProgram(lit_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUniformMatrix4fv(litUniforms_["uViewProjection"], 1, GL_FALSE, viewProjection.m);
    Rgb(litUniforms_["uAmbient"], RenderSettings::ambientLight);
    if (sun) {
        const Vector3 d = sun->transform().forward();
        glUniform3f(litUniforms_["uSunDirection"], d.x, d.y, d.z);
        Rgb(litUniforms_["uSunColor"], sun->color * std::max(sun->intensity, 0.0f));
    } else {
        // The black colour is what turns the sun off; the direction only has to be a valid unit
        // vector.
        glUniform3f(litUniforms_["uSunDirection"], 0, -1, 0);
        glUniform3f(litUniforms_["uSunColor"], 0, 0, 0);
    }
    const Vector3 eye = view.eye;
    glUniform3f(litUniforms_["uEye"], eye.x, eye.y, eye.z);
    float fogStart = 0, fogEnd = 0;
    RenderSettings::EffectiveFog(fogStart, fogEnd);
    glUniform1i(litUniforms_["uFog"], RenderSettings::fog ? 1 : 0);
    Rgb(litUniforms_["uFogColor"], RenderSettings::fogColor);
    glUniform2f(litUniforms_["uFogRange"], fogStart, fogEnd);

    // Stands in for a missing material. It is declared outside the loop because the loop keeps a
    // pointer to it.
    const Material fallback;
    // Squared distance and light for the current object. The pointers stay valid because
    // pointLights_ does not change during the loop.
    std::vector<std::pair<float, const PointLight*>> reaching;
    for (MeshRenderer* r : ComponentRegistry<MeshRenderer>::All()) {
        // Culling comes before Upload, so a mesh costs no GPU memory until something that uses it
        // is seen.
        if (!view.Sees(*r)) continue;
        const std::shared_ptr<Mesh> mesh = r->mesh();
        GpuMesh* gpu = Upload(mesh);
        if (!gpu || gpu->indexCount == 0) continue;
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        const float det = model.determinant();
        if (!std::isfinite(det) || det == 0) continue;  // squashed flat: nothing to see
        const Matrix4x4 inverse = model.inverse();
        float normalMatrix[9];
        // Fills the transposed inverse of the model's upper 3x3, which keeps normals at right
        // angles to the surface. With x scaled by 2, a slope along (1,-1,0) becomes (2,-1,0) and
        // its normal (1,1,0) becomes (0.5,1,0): their dot product is still 0.
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) normalMatrix[col * 3 + row] = inverse(col, row);
        glUniformMatrix4fv(litUniforms_["uModel"], 1, GL_FALSE, model.m);
        glUniformMatrix3fv(litUniforms_["uNormalMatrix"], 1, GL_FALSE, normalMatrix);
        // A mirrored object turns its winding inside out.
        glFrontFace(det < 0 ? GL_CCW : GL_CW);

        const Material* material = r->sharedMaterial() ? r->sharedMaterial().get() : &fallback;
        Rgb(litUniforms_["uColor"], material->GetColor("_Color"));
        Rgb(litUniforms_["uEmission"], material->GetColor("_EmissionColor"));

        const Bounds box = r->bounds();
        reaching.clear();
        for (const PointLight& p : pointLights_) {
            const float d2 = box.SqrDistance(p.position);
            // Compares squares to avoid a root: at range 5, a squared distance of 16 is below 25
            // and the light counts. A light exactly at its range adds nothing, so the test is
            // strict.
            if (d2 < p.range * p.range) reaching.emplace_back(d2, &p);
        }
        const std::size_t count = std::min<std::size_t>(reaching.size(), kMaxPointLights);
        // Only the lights that will be used need sorting. If 12 reach the box, the 8 nearest are
        // put in front and the other 4 are ignored for this object.
        std::partial_sort(reaching.begin(), reaching.begin() + static_cast<std::ptrdiff_t>(count), reaching.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        glUniform1i(litUniforms_["uPointCount"], static_cast<GLint>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const PointLight& p = *reaching[i].second;
            glUniform3f(pointPosition_[i], p.position.x, p.position.y, p.position.z);
            Rgb(pointColor_[i], p.color);
            glUniform1f(pointRange_[i], p.range);
        }

        glBindVertexArray(gpu->vao);
        // The last argument is an offset into the index buffer that the vertex array remembers,
        // not a pointer to memory.
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.objectsDrawn;
    }
    // The last object may have been mirrored, so the usual clockwise front is put back.
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

// Returns the mesh's up-to-date GPU copy, or null when there is no mesh. An unchanged revision
// returns at once; a changed one refills the existing buffers. The pointer refers to an entry in
// meshes_ and holds until that entry is erased.
GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& gpu = meshes_[mesh.get()];
    // A dead mesh's address reused by a new one shows as an expired pointer: start afresh.
    if (gpu.mesh.lock() != mesh) {
        // A newly added entry comes through here too, as its empty weak pointer cannot match; Free
        // then finds only zero names.
        Free(gpu);
        gpu = GpuMesh{};
        gpu.mesh = mesh;
    }
    // The vao test is needed as well: a fresh entry's revision of 0 alone does not prove that
    // anything was uploaded.
    if (gpu.vao && gpu.revision == mesh->revision()) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    const auto& positions = mesh->vertices();
    const auto& normals = mesh->normals();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 6);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A mesh with fewer normals than vertices gets the up vector for the rest, so the read
        // never runs past the end.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this must happen while gpu.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles().size() * sizeof(std::uint32_t)),
                 mesh->triangles().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex takes 24 bytes: position at 0, normal at 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Counts indices, not triangles: 12 triangles give 36.
    gpu.indexCount = static_cast<GLsizei>(mesh->triangles().size());
    gpu.revision = mesh->revision();
    return &gpu;
}

// Returns the GL texture for a picture, uploading it on first use or after a change. An empty
// picture gives 0, which DrawUi takes as a sign to skip the quad.
GLuint GlRenderer::TextureFor(const Texture2D& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) return 0;
    // Slot in the upper half, generation in the lower: slot 3, generation 2 gives
    // 0x0000000300000002. A new texture in a reused slot has another generation and so gets its
    // own entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(texture.slot()) << 32) | texture.generation();
    GpuTexture& gpu = textures_[key];
    if (gpu.id && gpu.revision == texture.revision()) return gpu.id;
    // The texture is made anew instead of refilled, so a change of size needs no special case.
    if (gpu.id) glDeleteTextures(1, &gpu.id);
    gpu.id = MakeTexture(texture.width(), texture.height(), texture.pixels().data());
    gpu.revision = texture.revision();
    return gpu.id;
}

// Frees the GPU copies of assets that no longer exist. erase returns the next entry, so the
// iterator only advances by itself when nothing was removed.
void GlRenderer::PruneCaches() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Undoes the packing done in TextureFor; the two must change together.
        const auto slot = static_cast<std::uint32_t>(it->first >> 32);
        const auto generation = static_cast<std::uint32_t>(it->first & 0xffffffffu);
        if (!ObjectTable::Lookup(slot, generation)) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Works in two passes: first it turns the quads into vertices and batches, uploading textures on
// the way, then it fills the buffer once and draws batch by batch. Keeping the passes apart means
// that an upload cannot disturb the texture bound for a draw.
void GlRenderer::DrawUi(const UiDrawList& ui, int width, int height) {
    if (ui.quads.empty()) return;
    // The UI is laid out in the screen's pixels; the drawable may differ (high-DPI windows).
    const float uiWidth = static_cast<float>(Screen::width > 0 ? Screen::width : width);
    const float uiHeight = static_cast<float>(Screen::height > 0 ? Screen::height : height);
    // Only the scissor box needs this factor, since the shader divides positions by the UI size. A
    // 1280 wide screen on a 2560 wide drawable gives sx = 2.
    const float sx = static_cast<float>(width) / uiWidth, sy = static_cast<float>(height) / uiHeight;

    // A run of neighbouring quads with the same texture and clip; first and count are in vertices.
    struct Batch {
        GLuint texture;
        UiRect clip;
        GLint first;
        GLsizei count;
    };
    std::vector<Batch> batches;
    uiVertices_.clear();
    for (const UiQuad& q : ui.quads) {
        // Written as a negated test so that NaN sizes are dropped along with zero and negative
        // ones.
        if (!(q.rect.width > 0) || !(q.rect.height > 0)) continue;
        GLuint texture = whiteTexture_;
        if (q.texture) {
            texture = TextureFor(*q.texture);
            if (!texture) continue;  // an empty picture shows nothing
        }
        // Only the last batch is compared, because quads must keep their order for later ones to
        // cover earlier ones. Textures A, A, B, A with one clip make three batches.
        const bool sameClip = !batches.empty() && batches.back().clip.x == q.clip.x &&
                              batches.back().clip.y == q.clip.y && batches.back().clip.width == q.clip.width &&
                              batches.back().clip.height == q.clip.height;
        if (batches.empty() || batches.back().texture != texture || !sameClip)
            batches.push_back({texture, q.clip, static_cast<GLint>(uiVertices_.size()), 0});
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
        // v runs down the picture from its top row, the quad's y runs up the screen.
        const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width, vTop = q.uv.y, vBottom = q.uv.y + q.uv.height;
        const Color& c = q.color;
        const UiVertex bl{x0, y0, u0, vBottom, c.r, c.g, c.b, c.a}, br{x1, y0, u1, vBottom, c.r, c.g, c.b, c.a},
            tr{x1, y1, u1, vTop, c.r, c.g, c.b, c.a}, tl{x0, y1, u0, vTop, c.r, c.g, c.b, c.a};
        // Two triangles that share the diagonal from bottom left to top right, hence 6 vertices
        // per quad.
        uiVertices_.insert(uiVertices_.end(), {bl, br, tr, bl, tr, tl});
        batches.back().count += 6;
    }
    if (batches.empty()) return;

    glUseProgram(ui_);
    glUniform2f(glGetUniformLocation(ui_, "uScreen"), uiWidth, uiHeight);
    glUniform1i(glGetUniformLocation(ui_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    // The quads wind counter-clockwise, which DrawScene's culling would treat as the back.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending, while alpha uses a source factor of one so that an
    // opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it
    // would fall to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : batches) {
        // A clip without a positive width and height means the batch is not clipped.
        if (b.clip.width > 0 && b.clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor counts framebuffer pixels from the bottom left, the same corner as the UI,
            // so the box is scaled but not flipped.
            glScissor(static_cast<GLint>(std::floor(b.clip.x * sx)), static_cast<GLint>(std::floor(b.clip.y * sy)),
                      static_cast<GLsizei>(std::ceil(b.clip.width * sx)),
                      static_cast<GLsizei>(std::ceil(b.clip.height * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats_.drawCalls;
    }
    // Left on, the scissor test would also cut the copy to the window that RenderFrame makes next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Writes the last finished frame as a PNG, UI included, at full window size. Returns false, with a
// logged reason, when there is no frame or the file cannot be written. The GL context must be
// current.
bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    // Both tests are needed: haveFrame_ stays set once a frame was drawn, but a later failure in
    // Ensure can leave present_ without a framebuffer.
    if (!haveFrame_ || !present_.framebuffer) {
        Debug::LogError("screenshot: no frame has been drawn yet; nothing written to " + file.string());
        return false;
    }
    const int w = present_.width, h = present_.height;
    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    GLint previous = 0;
    // The read binding is saved and put back, so a screenshot does not change what the caller had
    // bound.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, present_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL reads bottom row first; PNG wants the top row first. The frame is opaque whatever the
    // UI's blending left in alpha.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    // In a 720 row frame, row 0 goes to row 719 and row 719 to row 0.
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * stride), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * stride));
    // Alpha is the fourth byte of each pixel, so the loop starts at 3 and steps by 4.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), static_cast<int>(stride))) {
        Debug::LogError("screenshot: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace

// Needs a current GL context. Returns null after logging the reason, so callers must check the
// result.
std::unique_ptr<Renderer> Renderer::CreateGL() {
    const int version = epoxy_gl_version();
    // epoxy packs the version as major * 10 + minor, so 33 is 3.3. OpenGL ES is refused whatever
    // its version, as the shaders ask for "330 core".
    if (!epoxy_is_desktop_gl() || version < 33) {
        Debug::LogError(
            "renderer: OpenGL 3.3 core is needed, the current context offers " +
            (version > 0 ? std::to_string(version / 10) + "." + std::to_string(version % 10) : std::string("none")) +
            "; no renderer");
        return nullptr;
    }
    auto renderer = std::make_unique<GlRenderer>();
    // When Init fails, the unique_ptr destroys the renderer on return, and its destructor frees
    // whatever had been created.
    if (!renderer->Init()) {
        Debug::LogError("renderer: OpenGL setup failed; no renderer");
        return nullptr;
    }
    return renderer;
}

}  // namespace engine
