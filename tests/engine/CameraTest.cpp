// The camera's conversions between canvas pixels (y down) and world units (y up).

#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/CaseName.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

// `screen` and `world` name the same point, in pixels from the top left corner and in units from
// the centre of the view.
struct CameraCase {
    engine::Vec2 screenSize;
    // Half the visible height in world units: 5 on a canvas 1920 high shows 10 units, 192 pixels
    // to each.
    float orthographicSize;
    engine::Vec2 screen;
    engine::Vec2 world;
};

// It must stay in the namespace of CameraCase, where GoogleTest finds it by argument lookup.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.screenSize.x << "x" << c.screenSize.y << " size " << c.orthographicSize << " at ("
        << c.screen.x << ", " << c.screen.y << ")";
}

class CameraTest : public EngineFixture, public ::testing::WithParamInterface<CameraCase> {
  public:
    void SetUp() override {
        Load("main", [this](engine::Scene& s) {
            camera = &s.CreateObject("camera").AddComponent<engine::Camera>();
        });
        // Load only asks for the scene. This step builds it and sets `camera`, which is null until
        // then, so the size can be set only afterwards.
        runner.Step();
        engine().SetScreenSize(GetParam().screenSize);
        camera->orthographicSize = GetParam().orthographicSize;
    }

    engine::Camera* camera = nullptr;
};

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// On 800 by 600 with size 3 a unit is 100 pixels, so (500, 400) lies 100 right of and 100 below
// the centre (400, 300), which gives (1, -1). The last check feeds one conversion's result to the
// other.
TEST_P(CameraTest, ScreenAndWorldPointsMapOntoEachOtherBothWays) {
    const CameraCase& c = GetParam();
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(c.screen)), c.screen);
}

// The portrait reference canvas shows 10 units of height, so 5.625 of width.
INSTANTIATE_TEST_SUITE_P(Engine, CameraTest,
                         ::testing::Values(CameraCase{{1080, 1920}, 5, {540, 960}, {0, 0}},
                                           CameraCase{{1080, 1920}, 5, {540, 0}, {0, 5}},
                                           CameraCase{{1080, 1920}, 5, {0, 1920}, {-2.8125f, -5}},
                                           CameraCase{{1080, 1920}, 5, {1080, 960}, {2.8125f, 0}},
                                           CameraCase{
                                               {1080, 1920}, 5, {270, 480}, {-1.40625f, 2.5f}},
                                           CameraCase{{800, 600}, 3, {0, 0}, {-4, 3}},
                                           CameraCase{{800, 600}, 3, {500, 400}, {1, -1}}),
                         [](const auto& param) {
                             // Names look like 1080x1920_At540_960. The orthographic size is not
                             // part of them, so two cases that differ only in it would clash.
                             const CameraCase& c = param.param;
                             return std::to_string(static_cast<int>(c.screenSize.x)) + "x" +
                                    std::to_string(static_cast<int>(c.screenSize.y)) + "_At" +
                                    std::to_string(static_cast<int>(c.screen.x)) + "_" +
                                    std::to_string(static_cast<int>(c.screen.y));
                         });

}  // namespace
}  // namespace enginetest
