/*
 * Fills a label with its translated text: both the enabling and the starting hook lead to one
 * lookup, and a flag makes the later calls do nothing.
 */
#include "game/screens/TextTranslator.h"

#include <cassert>

#include "engine/ui/Text.h"
#include "game/screens/GameMultiLang.h"

namespace game {

void TextTranslator::OnEnable() {
    Translate();
}

void TextTranslator::Start() {
    Translate();
}

void TextTranslator::Translate() {
    if (translated_) {
        return;
    }
    translated_ = true;
    auto* label = GetComponent<engine::Text>();
    assert(label != nullptr && "a translated label has no Text");
    label->SetText(GameMultiLang::GetTraduction(key).value_or(""));
}

}  // namespace game
