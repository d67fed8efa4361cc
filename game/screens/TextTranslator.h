#pragma once
// Gives the label on its object the text stored under `key` in the language table, once, when
// it starts (the table is loaded by then). A missing key leaves the label empty.

#include <string>

#include "engine/Component.h"

namespace game {

class TextTranslator : public engine::Component {
  public:
    std::string key;  // set in the scene

  protected:
    void Start() override;
};

}  // namespace game
