#pragma once
// What the web edition's window loop asks of the page it runs in (web/pre.js holds the page's
// side). Built only by the web edition.

namespace web {

// True once the page's worker has made the game's sounds and the player has touched, clicked or
// pressed a key (browsers start sound only after that).
bool SoundsMayStart();

// Tells the page the first picture is on the canvas (it hides the loading line and notes the
// time).
void FirstFrameShown();

// The game asked to quit: the page says goodbye and offers to start again (a page cannot close
// itself, and a stopped loop would leave a frozen picture).
void SayGoodbye();

// True once another tab took the game over and this tab's loop was stopped for good.
bool LoopReleased();

}  // namespace web
