/*
 * Builds each icon as a square holder widget whose children are plain plates and discs, placed in
 * the holder's own coordinates and scaled from `size`. Nothing is cut out: a hole or a shadow is a
 * disc in the `under` colour laid over the shape, so the caller has to pass the colour of the
 * plate behind the icon. Later parts are drawn over earlier ones, so the order of the calls is
 * part of the picture.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/ui/Image.h"
#include "game/scene/SceneParts.h"

namespace game::scene_parts {

namespace {

// Takes the centre and the diameter; Widget wants the corner, hence the shift by half the
// diameter.
engine::Image& Disc(Scene& scene, const std::string& name, GameObject& parent, float cx, float cy,
                    float d, engine::Color color) {
    auto& disc =
        Widget(scene, name, &parent, cx - d / 2, cy - d / 2, d, d).AddComponent<engine::Image>();
    disc.shape = engine::Image::Shape::RoundedPlate;
    // Half the side as the corner radius turns the square plate into a circle.
    disc.cornerRadius = d / 2;
    disc.SetColor(color);
    return disc;
}

// Placed by its corner, not by its centre as Disc is.
engine::Image& Bar(Scene& scene, const std::string& name, GameObject& parent, float x, float y,
                   float w, float h, engine::Color color) {
    auto& bar = Widget(scene, name, &parent, x, y, w, h).AddComponent<engine::Image>();
    bar.shape = engine::Image::Shape::RoundedPlate;
    // A third of the shorter side softens the corners but leaves the ends partly flat: a square
    // tooth of 15 gets a radius of 5.
    bar.cornerRadius = std::min(w, h) / 3;
    bar.SetColor(color);
    return bar;
}

// Eight points around a centre, starting at the top: the teeth of the gear, the sun's rays.
template <class Draw>
void AroundCircle(float cx, float cy, float radius, Draw draw) {
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees, clockwise since y grows downwards: i = 0 gives (cx, cy - radius), i
        // = 2 gives (cx + radius, cy).
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        draw(i, cx + radius * std::sin(a), cy - radius * std::cos(a));
    }
}

}  // namespace

// Icons are drawn from plates and discs, since the game's font has no symbols. Each fills a
// square of `size` around its centre.
GameObject& PauseIcon(Scene& scene, GameObject& parent, float cx, float cy, float size) {
    GameObject& icon =
        Widget(scene, "Pause Icon", &parent, cx - size / 2, cy - size / 2, size, size);
    const float w = size * 0.22f;
    const float h = size * 0.7f;
    // Across the square: 0.22 margin, 0.22 bar, 0.12 gap, 0.22 bar, 0.22 margin, so the pair is
    // centred.
    Bar(scene, "Left Bar", icon, size * 0.22f, size * 0.15f, w, h, kIconColor);
    Bar(scene, "Right Bar", icon, size * 0.56f, size * 0.15f, w, h, kIconColor);
    return icon;
}

GameObject& GearIcon(Scene& scene, GameObject& parent, float cx, float cy, float size,
                     engine::Color under) {
    GameObject& icon =
        Widget(scene, "Gear Icon", &parent, cx - size / 2, cy - size / 2, size, size);
    const float c = size / 2;
    const float tooth = size * 0.2f;
    // The teeth go in before the wheel, which hides their inner edges: they start 0.24 from the
    // centre and the wheel reaches 0.32.
    AroundCircle(c, c, size * 0.34f, [&](int i, float x, float y) {
        Bar(scene, "Tooth " + std::to_string(i), icon, x - tooth / 2, y - tooth / 2, tooth, tooth,
            kIconColor);
    });
    Disc(scene, "Wheel", icon, c, c, size * 0.64f, kIconColor);
    Disc(scene, "Hole", icon, c, c, size * 0.26f, under);
    return icon;
}

GameObject& SunIcon(Scene& scene, GameObject& parent, float cx, float cy, float size) {
    GameObject& icon = Widget(scene, "Sun", &parent, cx - size / 2, cy - size / 2, size, size);
    const float c = size / 2;
    // Rays reach 0.4 + 0.07 = 0.47 from the centre, inside the half-size of 0.5, and leave a gap
    // of 0.08 around the disc.
    AroundCircle(c, c, size * 0.4f, [&](int i, float x, float y) {
        Disc(scene, "Ray " + std::to_string(i), icon, x, y, size * 0.14f, kSunColor);
    });
    Disc(scene, "Disc", icon, c, c, size * 0.5f, kSunColor);
    return icon;
}

// A crescent: a pale disc with a disc of the control's colour over one side.
GameObject& MoonIcon(Scene& scene, GameObject& parent, float cx, float cy, float size,
                     engine::Color under) {
    GameObject& icon = Widget(scene, "Moon", &parent, cx - size / 2, cy - size / 2, size, size);
    const float c = size / 2;
    Disc(scene, "Disc", icon, c, c, size * 0.7f, kMoonColor);
    // The shadow sticks out past the pale disc at the upper right, so it vanishes only on a plate
    // of exactly the `under` colour.
    Disc(scene, "Shadow", icon, c + size * 0.2f, c - size * 0.14f, size * 0.56f, under);
    return icon;
}

// A cup on a stem and a base, with a handle on each side: the leaderboard.
GameObject& TrophyIcon(Scene& scene, GameObject& parent, float cx, float cy, float size,
                       engine::Color under) {
    GameObject& icon = Widget(scene, "Trophy", &parent, cx - size / 2, cy - size / 2, size, size);
    const float c = size / 2;
    // Handles and their holes come before the bowl, which covers the inner side of both rings.
    Disc(scene, "Left Handle", icon, c - size * 0.3f, size * 0.3f, size * 0.28f, kIconColor);
    Disc(scene, "Left Handle Hole", icon, c - size * 0.3f, size * 0.3f, size * 0.12f, under);
    Disc(scene, "Right Handle", icon, c + size * 0.3f, size * 0.3f, size * 0.28f, kIconColor);
    Disc(scene, "Right Handle Hole", icon, c + size * 0.3f, size * 0.3f, size * 0.12f, under);
    Disc(scene, "Bowl", icon, c, size * 0.3f, size * 0.56f, kIconColor);
    Bar(scene, "Rim", icon, c - size * 0.28f, size * 0.06f, size * 0.56f, size * 0.22f, kIconColor);
    // Stem and base overlap what is above them (the bowl ends at 0.58, the stem at 0.78), so no
    // gap shows at any size.
    Bar(scene, "Stem", icon, c - size * 0.06f, size * 0.5f, size * 0.12f, size * 0.28f, kIconColor);
    Bar(scene, "Base", icon, c - size * 0.24f, size * 0.76f, size * 0.48f, size * 0.14f,
        kIconColor);
    return icon;
}

// A head over a pair of shoulders: signing in.
GameObject& PersonIcon(Scene& scene, GameObject& parent, float cx, float cy, float size) {
    GameObject& icon = Widget(scene, "Person", &parent, cx - size / 2, cy - size / 2, size, size);
    const float c = size / 2;
    Disc(scene, "Head", icon, c, size * 0.28f, size * 0.4f, kIconColor);
    // Not a Bar, whose radius would be a third of the height: half the height gives fully round
    // ends.
    auto& shoulders =
        Widget(scene, "Shoulders", &icon, c - size * 0.38f, size * 0.56f, size * 0.76f, size * 0.4f)
            .AddComponent<engine::Image>();
    shoulders.shape = engine::Image::Shape::RoundedPlate;
    shoulders.cornerRadius = size * 0.2f;
    shoulders.SetColor(kIconColor);
    return icon;
}

}  // namespace game::scene_parts
