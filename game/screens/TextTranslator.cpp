#include "game/screens/TextTranslator.h"

#include <cassert>

#include "engine/ui/Text.h"
#include "game/screens/GameMultiLang.h"

namespace game {

void TextTranslator::Start() {
    auto* label = GetComponent<engine::Text>();
    assert(label != nullptr && "a translated label has no Text");
    label->SetText(GameMultiLang::GetTraduction(key).value_or(""));
}

}  // namespace game
