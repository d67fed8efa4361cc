#pragma once
// Gives the label on its object the text stored under `key` in the language table, once, the
// first time it comes to life (the table is loaded by then: the languages load when the scene
// is built). That is when it is first shown, not a frame later when it starts, so a screen that
// is shown during a frame is drawn with its captions. A missing key leaves the label empty.

#include <string>

#include "engine/Component.h"

namespace game {

class TextTranslator : public engine::Component {
  public:
    std::string key;  // set in the scene

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    void Translate();

    bool translated_ = false;
};

}  // namespace game
