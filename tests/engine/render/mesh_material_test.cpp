#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/geometry/mesh.h"
#include "engine/render/material.h"
#include "engine/render/shared_meshes.h"

namespace engine::testing {
namespace {

struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
};

class ProceduralMesh : public ::testing::TestWithParam<Shape> {};

// Closed: after welding equal positions, every edge is shared by exactly two faces, walked once in
// each direction (consistent winding). Outward: each face normal points away from the centre.
TEST_P(ProceduralMesh, IsClosedOutwardFacingUnitNormalAndFitsItsBounds) {
    const Shape& shape = GetParam();
    std::shared_ptr<Mesh> mesh = shape.make();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 3, 0u);
    ASSERT_EQ(n.size(), v.size());

    EXPECT_NEAR(mesh->bounds().size().x, shape.size.x, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().y, shape.size.y, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().z, shape.size.z, 1e-4f);

    std::map<std::tuple<float, float, float>, int> weld;
    auto id = [&](const Vector3& p) {
        return weld.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.magnitude(), 0.0f) << "degenerate face " << i / 3;
        EXPECT_NEAR(n[t[i]].magnitude(), 1.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(n[t[i]], face), 0.0f) << "normal disagrees with winding";
        if (std::string(shape.name) != "plane") {
            EXPECT_GT(Vector3::Dot(face, a + b + c), 0.0f) << "face " << i / 3 << " faces inwards";
        }
        const int ia = id(a), ib = id(b), ic = id(c);
        ++directed[{ia, ib}], ++directed[{ib, ic}], ++directed[{ic, ia}];
    }
    if (std::string(shape.name) == "plane") {
        EXPECT_GT(n[0].y, 0.99f);
        return;
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "edge walked twice the same way";
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << "open edge";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMesh,
    ::testing::Values(
        Shape{"box",
              [] {
                  return Mesh::Box({2, 3, 4});
              },
              {2, 3, 4}},
        Shape{"plane", [] { return Mesh::Plane(6, 8); }, {6, 0, 8}},
        Shape{"cylinder", [] { return Mesh::Cylinder(1, 3, 8); }, {2, 3, 2}},
        Shape{"capsule", [] { return Mesh::Capsule(0.5f, 2, 12); }, {1, 2, 1}},
        Shape{"squat capsule is a sphere", [] { return Mesh::Capsule(1, 0.5f, 8); }, {2, 2, 2}},
        Shape{"sphere", [] { return Mesh::Sphere(1, 8); }, {2, 2, 2}},
        // Radius 0.5 and height 2 by default, and at least three sides: a triangular prism.
        Shape{"nonsense sizes fall back", [] { return Mesh::Cylinder(-1, NAN, 1); }, {0.8660254f, 2, 0.75f}}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(MeshEdits, BadTrianglesAreRefusedWholeAndEditsBumpTheRevision) {
    Logger::ClearCapture();
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    const auto before = mesh.revision();
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    EXPECT_GT(mesh.revision(), before);
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(Logger::Captured().empty());

    mesh.SetTriangles({0, 1, 2});
    mesh.SetVertices({{0, 0, 0}});  // shorter than the triangles use
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(mesh.normals().size(), 1u);
}

TEST(MaterialProperties, ReadBackWhatWasSetWithDefaultsForTheRest) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color::white());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::black());
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetFloat("_Glow"), 0.0f);

    m.SetColor("_Color", Color::red());
    m.SetColor("_Stripe", Color::cyan());  // a name no shader reads keeps its value
    m.SetFloat("_Rotation", 45);
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_EQ(m.GetColor("_Stripe"), Color::cyan());
    EXPECT_TRUE(m.HasProperty("_Stripe"));
    EXPECT_EQ(m.GetFloat("_Rotation"), 45.0f);
    EXPECT_EQ(m.GetColor("_Rotation"), Color::black());  // asked as the other kind: the default

    m.SetFloat("_Stripe", 2);  // setting the other kind replaces it
    EXPECT_EQ(m.GetFloat("_Stripe"), 2.0f);

    std::shared_ptr<Material> copy = m.Clone();
    copy->SetColor("_Color", Color::blue());
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_EQ(copy->GetFloat("_Rotation"), 45.0f);
    EXPECT_EQ(copy->shader(), m.shader());
}

// One mesh per shape and size while anyone holds it; a size that differs by more than the cache's
// tenth of a millimetre, another shape or another segment count is another mesh.
TEST(SharedMeshesTest, SameShapeAndSizeShareOneMeshWhileHeld) {
    Assets::UnloadUnusedAssets();  // the asset list holds every made mesh until unloaded
    const int before = SharedMeshes::Count();
    auto box = SharedMeshes::Box({0.1f, 0.2f, 0.3f});
    EXPECT_EQ(SharedMeshes::Box({0.1f, 0.2f, 0.3f}), box);
    EXPECT_EQ(SharedMeshes::Box({0.10001f, 0.2f, 0.3f}), box);
    EXPECT_NE(SharedMeshes::Box({0.1f, 0.2f, 0.301f}), box);
    auto ball = SharedMeshes::Sphere(0.1f, 10);
    EXPECT_NE(SharedMeshes::Sphere(0.1f, 12), ball);
    auto pill = SharedMeshes::Capsule(0.1f, 0.3f, 8);
    EXPECT_NE(pill, ball);
    EXPECT_EQ(pill->triangles(), Mesh::Capsule(0.1f, 0.3f, 8)->triangles());
    Assets::UnloadUnusedAssets();
    EXPECT_EQ(SharedMeshes::Count(), before + 3);
    box.reset();
    Assets::UnloadUnusedAssets();
    EXPECT_EQ(SharedMeshes::Count(), before + 2);  // nobody held it: it is gone, not kept
    EXPECT_NE(SharedMeshes::Box({0.1f, 0.2f, 0.3f}), nullptr);
}

}  // namespace
}  // namespace engine::testing
