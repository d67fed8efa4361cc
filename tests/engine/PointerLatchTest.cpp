// Key presses between two frames are counted and handed to the next frame only; the pointer's
// press and release are kept the same way.

#include "engine/PointerLatch.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// A press counts once per call, so two presses of one key in a frame are not merged, and PressBack
// arrives as Key::Back.
TEST(PointerLatchTest, KeyPressesAreCountedForTheNextFrameOnly) {
    engine::PointerLatch latch;
    latch.PressKey(Key::Right);
    latch.PressKey(Key::Right);
    latch.PressKey(Key::Space);
    latch.PressBack();
    engine::InputState frame;
    latch.Sample(frame);
    EXPECT_EQ(frame.KeyPresses(Key::Right), 2);
    EXPECT_TRUE(frame.KeyDown(Key::Space));
    EXPECT_TRUE(frame.KeyDown(Key::Back));
    EXPECT_FALSE(frame.KeyDown(Key::Left));
    EXPECT_FALSE(frame.KeyDown(Key::Enter));

    // The same InputState is reused on purpose: sampling must overwrite the old counts as well as
    // empty the latch.
    latch.Sample(frame);
    for (Key key : {Key::Back, Key::Left, Key::Right, Key::A, Key::D, Key::Space, Key::P,
                    Key::Enter, Key::One, Key::Two, Key::Three, Key::Up, Key::Down}) {
        EXPECT_FALSE(frame.KeyDown(key)) << static_cast<int>(key) << " is gone the frame after";
    }
}

// The count stops at 255. An eight-bit count that wrapped would report 300 - 256 = 44 here, and
// 256 presses would look like none.
TEST(PointerLatchTest, ManyPressesStopCountingWithoutWrappingRound) {
    engine::PointerLatch latch;
    for (int i = 0; i < 300; ++i) {
        latch.PressKey(Key::D);
    }
    engine::InputState frame;
    latch.Sample(frame);
    EXPECT_EQ(frame.KeyPresses(Key::D), 255);
}

// Both edges are reported in one frame, while held describes the end of it, when the pointer is
// already up.
TEST(PointerLatchTest, AClickBetweenFramesIsKept) {
    engine::PointerLatch latch;
    latch.Press({10, 20});
    latch.Release();
    engine::InputState frame;
    latch.Sample(frame);
    EXPECT_TRUE(frame.pointerPressed);
    EXPECT_TRUE(frame.pointerReleased);
    EXPECT_FALSE(frame.pointerHeld);
    latch.Sample(frame);
    EXPECT_FALSE(frame.pointerPressed || frame.pointerReleased);
}

// A flick that goes down, moves and comes up between two frames keeps where it went down.
TEST(PointerLatchTest, AFlickBetweenFramesKeepsWhereItWentDown) {
    engine::PointerLatch latch;
    latch.Press({100, 900});
    latch.MoveTo({300, 910});
    latch.Release();
    engine::InputState frame;
    latch.Sample(frame);
    EXPECT_TRUE(frame.pointerPressed && frame.pointerReleased);
    EXPECT_EQ(frame.pressPosition, (engine::Vec2{100, 900}));
    EXPECT_EQ(frame.pointerPosition, (engine::Vec2{300, 910}));
    latch.Press({50, 60});
    // This sample uses up the press. Without it the next frame would still carry the press at (50,
    // 60).
    latch.Sample(frame);
    latch.MoveTo({70, 60});
    latch.Sample(frame);
    // With no press in this frame, pressPosition follows the pointer to (70, 60), so it is the
    // start of a gesture only while pointerPressed is set.
    EXPECT_EQ(frame.pressPosition, frame.pointerPosition) << "only in the frame of the press";
}

}  // namespace
