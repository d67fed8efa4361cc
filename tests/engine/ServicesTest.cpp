/*
 * Checks the registry that keeps one pointer for each service type: Set installs or replaces the
 * pointer under the type it names, null clears that entry alone, and Find looks up exactly the
 * type asked for, so an object installed as its base is not found as its own class.
 */
#include "engine/Services.h"

#include <gtest/gtest.h>

namespace {

struct Network {
    virtual ~Network() = default;
};
struct Cards {
    virtual ~Cards() = default;
};
// One object that is two kinds of service, as the desktop's lesson network is.
struct House : Network, Cards {};

TEST(ServicesTest, EachKindIsFoundAsItWasInstalledAndTakenAwayWithNull) {
    engine::Services services;
    EXPECT_EQ(services.Find<Network>(), nullptr) << "none installed";
    House house;
    services.Set<Network>(&house);
    EXPECT_EQ(services.Find<Network>(), static_cast<Network*>(&house));
    EXPECT_EQ(services.Find<Cards>(), nullptr) << "each kind is installed on its own";
    EXPECT_EQ(services.Find<House>(), nullptr) << "found by the kind it was installed as";
    services.Set<Cards>(&house);
    // House has two polymorphic bases at different addresses, so the pointer must be converted to
    // Cards before it is stored.
    EXPECT_EQ(services.Find<Cards>(), static_cast<Cards*>(&house)) << "the base's own address";

    House other;
    services.Set<Network>(&other);
    EXPECT_EQ(services.Find<Network>(), static_cast<Network*>(&other)) << "a new one replaces";
    services.Set<Network>(nullptr);
    EXPECT_EQ(services.Find<Network>(), nullptr);
    EXPECT_EQ(services.Find<Cards>(), static_cast<Cards*>(&house)) << "the others stay";
}

}  // namespace
