// Mouse and finger drags in window pixels, through the letterboxed canvas and the camera,
// move the falling tile one column per board cell.

#include <gtest/gtest.h>

#include <SDL.h>

#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderer.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"

namespace sdltest {
namespace {

using game::BoardLayout;

struct Window {
    int w;
    int h;
};

class SdlInputTest : public ::testing::TestWithParam<Window> {
  protected:
    // A software renderer draws into a plain surface, so no window or display is needed. The scene
    // is loaded and stepped once before `GameManager::Instance` is used, and the last step lets
    // the started game run a frame.
    SdlInputTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, GetParam().w, GetParam().h, 32,
                                                  SDL_PIXELFORMAT_ARGB8888)),
          sdlRenderer_(SDL_CreateSoftwareRenderer(surface_)),
          drawer_(sdlRenderer_, nullptr),
          input_([this](float x, float y) {
              return drawer_.OutputToCanvas({x, y});
          }),
          runner_(std::nullopt, false, &input_) {
        // A static flag outlives the fixture, so it is reset before the scene is built.
        game::GameManager::isRestart = false;
        runner_.engine().AddScene("Game", [](engine::Scene& s) { game::BuildGameScene(s); });
        runner_.engine().LoadScene(0);
        runner_.Step();
        game::GameManager::Instance->StartGame();
        runner_.Step();
    }
    ~SdlInputTest() override {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_FreeSurface(surface_);
    }

    // Window position of a canvas point.
    float WindowX(float canvasX) const {
        // The reverse of `OutputToCanvas`: half of the width left over is the bar on the left,
        // then the scaled canvas position. In the 800 by 960 window the 9:16 picture is 540 wide,
        // so canvas x 0 lies at (800 - 540) / 2 = 130.
        const float scale = drawer_.scale();
        return (static_cast<float>(GetParam().w) - BoardLayout::kCanvasWidth * scale) / 2 +
               canvasX * scale;
    }
    float WindowY(float canvasY) const {
        const float scale = drawer_.scale();
        return (static_cast<float>(GetParam().h) - BoardLayout::kCanvasHeight * scale) / 2 +
               canvasY * scale;
    }
    // One event, one frame: the game has reacted to each event before the next one arrives or a
    // check is made.
    void Send(SDL_Event e) {
        input_.Handle(e, GetParam().w, GetParam().h);
        runner_.Step();
    }
    // `SDL_Event` is a union, so the member filled in must match the type. Mouse positions are
    // whole pixels, and the casts drop the fraction.
    static SDL_Event Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, so x 270 in a 540-wide window becomes
    // 0.5. The fixed id makes down, motion and up belong to one touch.
    SDL_Event Finger(Uint32 type, float x, float y) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x / static_cast<float>(GetParam().w);
        e.tfinger.y = y / static_cast<float>(GetParam().h);
        return e;
    }
    int col() const { return game::GameBroadManager::Instance->isCol; }

    // Members are built in this order and each needs the one before: the renderer its surface, the
    // drawer its renderer, the input callback the drawer, and the runner the input.
    SDL_Surface* surface_;
    SDL_Renderer* sdlRenderer_;
    sdl::SdlRenderer drawer_;
    sdl::SdlInput input_;
    headless::HeadlessRunner runner_;
};

TEST_P(SdlInputTest, MouseDragOfOneCellMovesOneColumn) {
    const float y = WindowY(1500);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, WindowX(BoardLayout::CellCenterX(2)), y));
    Send(Mouse(SDL_MOUSEMOTION, WindowX(BoardLayout::CellCenterX(3)), y));
    EXPECT_EQ(col(), 3);
    Send(Mouse(SDL_MOUSEMOTION, WindowX(BoardLayout::CellCenterX(4)), y));
    EXPECT_EQ(col(), 4);
    // Back from the centre of column 4 by half a pitch, which is 3.5 columns: too little to step
    // back to 3.
    Send(Mouse(SDL_MOUSEMOTION, WindowX(BoardLayout::CellCenterX(4) - BoardLayout::kPitch * 0.5f),
               y));
    EXPECT_EQ(col(), 4) << "half a cell is not a step";
    Send(Mouse(SDL_MOUSEBUTTONUP, WindowX(BoardLayout::CellCenterX(4)), y));
    EXPECT_FALSE(game::GameBroadManager::Instance->ismoving);
}

TEST_P(SdlInputTest, FingerDragMovesToo) {
    const float y = WindowY(1400);
    Send(Finger(SDL_FINGERDOWN, WindowX(BoardLayout::CellCenterX(2)), y));
    // Two motions of one cell each, from column 2 through 1 to 0, the leftmost.
    Send(Finger(SDL_FINGERMOTION, WindowX(BoardLayout::CellCenterX(1)), y));
    Send(Finger(SDL_FINGERMOTION, WindowX(BoardLayout::CellCenterX(0)), y));
    EXPECT_EQ(col(), 0);
    Send(Finger(SDL_FINGERUP, WindowX(BoardLayout::CellCenterX(0)), y));
    EXPECT_FALSE(game::GameBroadManager::Instance->ismoving);
}

// The arrows and A and D steer one column per press; a held key's repeats do not count.
TEST_P(SdlInputTest, ArrowKeysAndLettersSteerOncePerPress) {
    const auto key = [](SDL_Keycode sym, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    // The tile starts in column 2. Right makes 3, the two repeats leave it there, D makes 4, then
    // Left and A bring it back to 2.
    Send(key(SDLK_RIGHT, 0));
    EXPECT_EQ(col(), 3);
    Send(key(SDLK_RIGHT, 1));
    Send(key(SDLK_d, 1));
    EXPECT_EQ(col(), 3) << "repeats of a held key";
    Send(key(SDLK_d, 0));
    EXPECT_EQ(col(), 4);
    Send(key(SDLK_LEFT, 0));
    Send(key(SDLK_a, 0));
    EXPECT_EQ(col(), 2);
    EXPECT_FALSE(input_.Handle(key(SDLK_q, 0), GetParam().w, GetParam().h)) << "not a game key";
}

// The digit keys 1 to 3, on the main row or the keypad, are the quiz card's answer keys.
TEST(SdlKeysTest, DigitsOneToThreeAreTheAnswerKeys) {
    // Keys have no position, so the mapping just returns its input and neither scene nor renderer
    // is needed.
    sdl::SdlInput input([](float x, float y) { return engine::Vec2{x, y}; });
    const std::pair<SDL_Keycode, engine::Key> keys[] = {
        {SDLK_1, engine::Key::One},    {SDLK_2, engine::Key::Two},
        {SDLK_3, engine::Key::Three},  {SDLK_KP_1, engine::Key::One},
        {SDLK_KP_2, engine::Key::Two}, {SDLK_KP_3, engine::Key::Three}};
    for (const auto& [sym, key] : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        EXPECT_TRUE(input.Handle(e, 540, 960)) << SDL_GetKeyName(sym);
        // The main row and the keypad share answer keys, and one `input` serves all six rounds.
        // The count must be exactly 1, so a press from `SDLK_1` may not linger until `SDLK_KP_1`
        // is sampled.
        engine::InputState frame;
        input.Sample(frame);
        EXPECT_EQ(frame.KeyPresses(key), 1) << SDL_GetKeyName(sym);
    }
    SDL_Event four{};
    four.type = SDL_KEYDOWN;
    four.key.keysym.sym = SDLK_4;
    EXPECT_FALSE(input.Handle(four, 540, 960)) << "there are three answers";
}

// The first window is exactly 9:16 and has no bars; the other two are wider, with bars at the
// sides, so a drag there also tests the offset and, at 1080 by 1000, a different scale.
INSTANTIATE_TEST_SUITE_P(Windows, SdlInputTest,
                         ::testing::Values(Window{540, 960}, Window{800, 960}, Window{1080, 1000}),
                         [](const ::testing::TestParamInfo<Window>& window) {
                             // The size becomes part of the test's name, as in `540x960`;
                             // GoogleTest wants letters and digits there, and a distinct name for
                             // each window.
                             return std::to_string(window.param.w) + "x" +
                                    std::to_string(window.param.h);
                         });

}  // namespace
}  // namespace sdltest
