#pragma once
// Whether the game is in front of the player: the window has the focus (or the phone's app is
// on screen), or it went behind another window, was minimised, or the phone left the app.

namespace engine {

enum class AppState { Background, Foreground };

}  // namespace engine
