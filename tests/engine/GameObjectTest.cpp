// Finding an object's components: by their own class or a class they derive from, and a
// component added after a miss is found (what was found is remembered per class).

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

class GameObjectTest : public EngineFixture {};

class SquareGrid : public engine::GridLayoutGroup {};

TEST_F(GameObjectTest, FindsComponentsByTheirClassOrABaseAndSeesLaterAdditions) {
    engine::GameObject* object = nullptr;
    Load("main", [&object](engine::Scene& s) { object = &s.CreateObject("Widget"); });
    runner.Step();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(object->GetComponent<engine::GridLayoutGroup>(), nullptr);

    auto& image = object->AddComponent<engine::Image>();
    auto& grid = object->AddComponent<SquareGrid>();
    EXPECT_EQ(object->GetComponent<engine::Image>(), &image) << "found after a miss";
    EXPECT_EQ(object->GetComponent<engine::GridLayoutGroup>(), &grid) << "found by its base";
    EXPECT_EQ(object->GetComponent<SquareGrid>(), &grid);
    EXPECT_EQ(object->GetComponent<engine::Image>(), &image) << "asked again";
    EXPECT_EQ(object->GetComponent<engine::RectTransform>(), nullptr);
}

}  // namespace
}  // namespace enginetest
