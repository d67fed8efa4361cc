#include "game/screens/UIManager.h"

#include "engine/Engine.h"
#include "game/flow/GameManager.h"

namespace game {

void UIManager::StartGame() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->StartCoroutine(gm->DelayStartGame());
    }
}

void UIManager::RestartGame() {
    engine().time().timeScale = 1;
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->RestartGame(0);
    }
}

}  // namespace game
