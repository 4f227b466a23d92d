#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/stage/StageTestContext.h"
#include "elements/ground/CreateGround.h"
#include "elements/ground/Painter.h"
#include "elements/ground/PlantContainer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace {

/// The world positions of a patch's mesh corners.
std::vector<engine::Vector3> Corners(engine::GameObject& patch) {
    std::vector<engine::Vector3> out;
    auto* filter = patch.GetComponent<engine::MeshFilter>();
    // A patch without a mesh gives an empty list, so a size check fails cleanly instead of the
    // test crashing.
    if (!filter || !filter->mesh) return out;
    for (const auto& v : filter->mesh->vertices) out.push_back(patch.transform().TransformPoint(v.position));
    return out;
}

// Children are taken in painting order, so 0 is the oldest patch. The stage must have started, and
// `i` must be below PatchCount.
engine::GameObject* Patch(int i) {
    Painter* painter = StageManager::GetInstance().GetPainter();
    return &painter->brushPivot->GetChild(i)->gameObject();
}

// A new fixture object is built for each test, so patches from one test do not carry over to the
// next.
class GroundPatchTest : public ::testing::Test {
protected:
    void SetUp() override { s.Start(); }
    StageTestContext s;
};

TEST_F(GroundPatchTest, ALoopPatchLiesOverTheLoopAndLaterPatchesInTheSamePlane) {
    auto& stage = StageManager::GetInstance();
    ASSERT_NE(s.Load(1), nullptr);  // a 22 x 22 arena
    const std::vector<engine::Vector3> loop = {{1, 0, 1}, {6, 0, 2}, {4, 0, 7}, {0, 0, 5}};
    stage.OnCircleGreenGround(loop);
    stage.OnCircleGreenGround(loop);
    ASSERT_EQ(stage.PatchCount(), 2);
    auto first = Corners(*Patch(0));
    auto second = Corners(*Patch(1));
    ASSERT_EQ(first.size(), loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) {
        EXPECT_NEAR(first[i].x, loop[i].x, 1e-4f);
        EXPECT_NEAR(first[i].z, loop[i].z, 1e-4f);
        EXPECT_GT(first[i].y, 0);
        EXPECT_NEAR(second[i].y, first[i].y, 1e-5f);
    }
    EXPECT_EQ(Patch(0)->GetComponent<engine::MeshFilter>()->mesh->triangleCount(), 2);

    // Leaving the level clears the patches (the start screen shows what lies behind it), and so
    // does a new level's load.
    stage.ClearStage();
    s.ctx.Frames(1);
    EXPECT_EQ(stage.PatchCount(), 0);
    stage.OnCircleGreenGround(loop);
    ASSERT_NE(s.Load(1), nullptr);
    s.ctx.Frames(1);
    EXPECT_EQ(stage.PatchCount(), 0);
    EXPECT_EQ(stage.DumpState()["patches"], 0);
}

TEST_F(GroundPatchTest, TwoHundredPatchesStayBelowTheSnakeAndDrawInPaintingOrder) {
    auto& stage = StageManager::GetInstance();
    ASSERT_NE(s.Load(1), nullptr);
    const std::vector<engine::Vector3> loop = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    // Many patches on one spot would bring out any height added per patch: the limit worked out
    // below is only 0.6 - 0.42 = 0.18.
    for (int i = 0; i < 200; ++i) stage.OnCircleGreenGround(loop);
    ASSERT_EQ(stage.PatchCount(), 200);
    // The lowest point of the snake's bodies: centre 0.6, trigger radius 0.42.
    const float snakeBottom = 0.6f - 0.42f;
    for (int i = 0; i < 200; ++i) {
        for (const engine::Vector3& corner : Corners(*Patch(i))) {
            ASSERT_GT(corner.y, 0.0f) << "patch " << i;
            ASSERT_LT(corner.y, snakeBottom) << "patch " << i << " stands over the snake";
        }
    }

    // Looks straight down from a height of 30, with a view wide enough for the 6 by 6 loop, so
    // that no patch falls outside the frame.
    auto& cam = s.ctx.CreateObject("TopCamera", {0, 30, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 15;
    engine::FrameList frame;
    engine::Renderer::BuildFrame(camera, frame);
    // A draw in the frame list carries its mesh and no patch number, so this map leads from the
    // mesh back to the order of painting.
    std::map<const engine::Mesh*, int> painted;
    for (int i = 0; i < 200; ++i) painted[Patch(i)->GetComponent<engine::MeshFilter>()->mesh.get()] = i;
    // The grass patches blend at their soft rims: they are the decals that open the transparent
    // pass, drawn in painting order before the shadows and everything else that blends.
    std::vector<int> drawn;
    // The first decalCount entries of the transparent list are the decals. Those whose mesh is not
    // in the map belong to something else and are passed over.
    for (int k = 0; k < frame.decalCount; ++k) {
        const auto& d = frame.transparent[static_cast<std::size_t>(k)];
        if (auto it = painted.find(d.mesh); it != painted.end()) {
            drawn.push_back(it->second);
            EXPECT_FALSE(d.material->zWrite) << "a patch that writes depth hides the next one";
        }
    }
    // The count comes first because a list with patches missing could still be sorted.
    ASSERT_EQ(drawn.size(), 200u);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << "later patches must draw over earlier ones";
}

TEST_F(GroundPatchTest, AThunderStrikeLeavesAFourByFourMarkAndAFlatLoopLeavesNone) {
    auto& stage = StageManager::GetInstance();
    // The mark is 4 by 4 around the strike although 1.5 is passed. Centre (3, -2) less 2 gives the
    // corner (1, -4), and plus 2 gives the opposite corner (5, 0).
    stage.BeThunderStruck({3, 0, -2}, 1.5f);
    ASSERT_EQ(stage.PatchCount(), 1);
    auto corners = Corners(*Patch(0));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, 1, 1e-4f);
    EXPECT_NEAR(corners[0].z, -4, 1e-4f);
    EXPECT_NEAR(corners[2].x, 5, 1e-4f);
    EXPECT_NEAR(corners[2].z, 0, 1e-4f);

    // The three points lie on one line and enclose no area, so there is nothing to draw and the
    // count stays at 1.
    stage.OnCircleGreenGround({{0, 0, 0}, {1, 0, 1}, {2, 0, 2}});
    EXPECT_EQ(stage.PatchCount(), 1);
}

TEST_F(GroundPatchTest, AStrikeByTheFenceLeavesAMarkThatStopsAtTheArenasEdge) {
    auto& stage = StageManager::GetInstance();
    ASSERT_NE(s.Load(1), nullptr);  // a 22 x 22 arena: its edges at +-11
    struct Case {
        engine::Vector3 strike;
        float minX, maxX, minZ, maxZ;
    } cases[] = {
        {{10.5f, 0, 0}, 8.5f, 11, -2, 2},         // by the east fence
        {{-10, 0, -10.2f}, -11, -8, -11, -8.2f},  // in the south-west corner
        {{3, 0, -2}, 1, 5, -4, 0},                // clear of the fences: the whole square
    };
    for (const Case& c : cases) {
        const int before = stage.PatchCount();
        stage.BeThunderStruck(c.strike, 1.5f);
        ASSERT_EQ(stage.PatchCount(), before + 1);
        auto corners = Corners(*Patch(before));
        ASSERT_GE(corners.size(), 4u);
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const auto& p : corners) {
            lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
            lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
        }
        EXPECT_NEAR(lo[0], c.minX, 1e-3f) << c.strike.x << "," << c.strike.z;
        EXPECT_NEAR(hi[0], c.maxX, 1e-3f) << c.strike.x << "," << c.strike.z;
        EXPECT_NEAR(lo[1], c.minZ, 1e-3f) << c.strike.x << "," << c.strike.z;
        EXPECT_NEAR(hi[1], c.maxZ, 1e-3f) << c.strike.x << "," << c.strike.z;
        EXPECT_EQ(Patch(before)->GetComponent<engine::MeshFilter>()->mesh->triangleCount(), 2);
    }
}

TEST_F(GroundPatchTest, PlantGridIsCentredAndALoopHidesTheGrassItEncloses) {
    auto& go = s.ctx.CreateObject("plants");
    // Off until the sizes are set, because the grid is made from them once, at Start.
    go.SetActive(false);
    auto& plants = go.AddComponent<PlantContainer>();
    plants.Row = 2;
    plants.Column = 3;
    plants.Width = 4;
    plants.Height = 6;
    go.SetActive(true);
    s.ctx.Frames(1);  // Start makes the grid
    ASSERT_EQ(plants.grassList.size(), 6u);
    // Three columns 4 apart stand at x = -4, 0 and 4, and two rows 6 apart at z = -3 and 3. The
    // first plant is at the lowest corner and the last at the highest.
    EXPECT_EQ(plants.grassList[0]->transform().position(), engine::Vector3(-4, 0, -3));
    EXPECT_EQ(plants.grassList[5]->transform().position(), engine::Vector3(4, 0, 3));
    // The loop covers x from -6 to -2 and z from -5 to 5, which takes in the column at x = -4
    // only. With three plants to a row, those are entries 0 and 3.
    plants.CheckGrass({{-6, 0, -5}, {-6, 0, 5}, {-2, 0, 5}, {-2, 0, -5}});
    int hidden = 0;
    for (auto& g : plants.grassList) hidden += g->activeSelf() ? 0 : 1;
    // The total shows that the other four stayed visible; the two checks below show which ones
    // went.
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(plants.grassList[0]->activeSelf());
    EXPECT_FALSE(plants.grassList[3]->activeSelf());
}

}  // namespace
