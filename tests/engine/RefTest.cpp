// Weak handles: alive while their object is, dead (never dangling) once it is destroyed or its
// scene reloads, which is what keeps class-wide Instance references safe.

#include "engine/Ref.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

class RefTest : public EngineFixture {
  public:
    void SetUp() override {
        Load("main", [this](engine::Scene& s) {
            probe = &AddProbe(s, "P");
            child = &AddProbe(s, "C", &probe->gameObject());
        });
        runner.Step();
    }

    Probe* probe = nullptr;
    Probe* child = nullptr;
};

TEST_F(RefTest, RefsIntoASceneDieWhenItReloadsAndNewOnesSeeTheNewScene) {
    const engine::Ref<Probe> instance = probe;
    const engine::Ref<engine::Component> asComponent = instance;
    const engine::Ref<engine::GameObject> object = &child->gameObject();
    ASSERT_EQ(instance.get(), probe);
    ASSERT_EQ(asComponent.get(), probe);
    ASSERT_TRUE(object);

    engine().LoadScene("main");
    EXPECT_TRUE(instance) << "the load waits for the next frame";
    runner.Step();

    EXPECT_FALSE(instance);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(object);
    EXPECT_EQ(instance.get(), nullptr);
    EXPECT_EQ(instance, engine::Ref<Probe>());
    EXPECT_TRUE(engine::Ref<Probe>(probe));  // the probe of the new scene
}

TEST_F(RefTest, ConvertingADeadRefGivesADeadRef) {
    engine::Ref<Probe> instance = child;
    scene().DestroyImmediate(child->gameObject());
    const engine::Ref<engine::Component> converted = instance;
    EXPECT_FALSE(converted);
    EXPECT_TRUE(engine::Ref<Probe>(probe));
}

}  // namespace
}  // namespace enginetest
