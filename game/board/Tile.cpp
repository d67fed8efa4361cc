/*
 * Stores one cell's value and turns it into what the player sees. SetNumber keeps the value, then
 * either hides the plate and label or styles them and switches them on. Styling maps the value to
 * an entry of the shared table in TileStyleHolder, with a borrowed entry for values outside the
 * map and a fixed grey for the entry marker. LookOf repeats that mapping without touching a cell.
 * Awake must have found the child components first, since a part that was not found is not drawn.
 */
#include "game/board/Tile.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "game/board/TileStyleHolder.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/DayNight.h"

namespace game {

namespace {
// Used for both the label and the plate of the entry marker, so that cell needs no table entry.
constexpr engine::Color kMarkerColor{0.5f, 0.5f, 0.5f, 0.5f};
constexpr engine::Color kNightBackground{0.25f, 0.25f, 0.25f, 1};
constexpr engine::Color kDayBackground{1, 1, 1, 1};
// Values without an entry of their own borrow the colours of the 1024 entry.
constexpr int kFallbackStyle = 9;

// The style entry of each value that has one: the powers of two from 2 to 4096, then three
// times the powers of two from 6 to 48. -1 when the value has no entry.
int StyleIndexOf(std::int32_t value) {
    // The results are positions in TileStyles, so this order and the order of the scene's table
    // must change together. For example 48 gives 15, while 3 or 8192 gives -1.
    switch (value) {
        case 2:
            return 0;
        case 4:
            return 1;
        case 8:
            return 2;
        case 16:
            return 3;
        case 32:
            return 4;
        case 64:
            return 5;
        case 128:
            return 6;
        case 256:
            return 7;
        case 512:
            return 8;
        case 1024:
            return 9;
        case 2048:
            return 10;
        case 4096:
            return 11;
        case 6:
            return 12;
        case 12:
            return 13;
        case 24:
            return 14;
        case 48:
            return 15;
        default:
            return -1;
    }
}
}  // namespace

void Tile::Awake() {
    anim = GetComponent<engine::Animator>();
    TileText = gameObject().GetComponentInChildren<engine::Text>();
    // Without this child TileImage stays null, which the drawing code checks for before it uses
    // the plate.
    if (engine::GameObject* cell = gameObject().FindChild("NumberCell")) {
        TileImage = cell->GetComponent<engine::Image>();
    }
    // This image sits on the tile's own object, apart from the plate, so a theme change leaves the
    // value's colours alone.
    background_ = GetComponent<engine::Image>();
}

void Tile::Start() {
    // Night is the default when no theme has been stored yet.
    CheckGameModeTile(engine().prefs().GetInt(DayNight::DAYNIGHTDOVANTA, DayNight::kNight));
}

void Tile::SetNumber(std::int32_t value) {
    // Stored before any drawing, so Number() is right even when the style table cannot draw the
    // value.
    number = value;
    // An empty cell skips styling: its old text and colours stay in the hidden components until
    // the next value replaces them.
    if (value == kEmpty) {
        SetEmpty();
        return;
    }
    ApplyStyle(value);
    // Needed after an empty cell, whose plate and label were switched off. The entry marker passes
    // here too, which is what makes its grey plate show.
    SetVisible();
}

void Tile::CheckGameModeTile(int value) {
    // The theme can only be painted once Awake has found an image on this object.
    if (background_ == nullptr) {
        return;
    }
    if (value == DayNight::kNight) {
        background_->SetColor(kNightBackground);
    } else if (value == DayNight::kDay) {
        background_->SetColor(kDayBackground);
    }
}

void Tile::PlayMergeAnimation() {
    if (anim != nullptr) {
        anim->SetTrigger("Merge");
    }
}

void Tile::PlayAppearAnimation() {
    if (anim != nullptr) {
        anim->SetTrigger("Appear");
    }
}

std::optional<Tile::Look> Tile::LookOf(std::int32_t value) {
    // Covers both the empty cell (0) and the entry marker (-1), neither of which has a numeral.
    if (value <= 0) {
        return std::nullopt;
    }
    const TileStyleHolder* holder = TileStyleHolder::Instance.get();
    const int index = StyleIndexOf(value);
    // The -1 is replaced before it is used as an unsigned position. With 2048 the entry is 10;
    // with 8192 it is 9, and the numeral is still made from 8192.
    const std::size_t entry = static_cast<std::size_t>(index >= 0 ? index : kFallbackStyle);
    if (holder == nullptr || entry >= holder->TileStyles.size()) {
        return std::nullopt;
    }
    const TileStyle& style = holder->TileStyles[entry];
    // A value with an entry of its own is written as the entry's number, like ApplyStyle does.
    const std::int32_t written = index >= 0 ? style.Number : value;
    return Look{GeezConverter::ToNumber(written), style.TileColor.ToColor(),
                style.TextColor.ToColor()};
}

void Tile::ApplyStyle(std::int32_t num) {
    if (const int index = StyleIndexOf(num); index >= 0) {
        ApplyStyleFromHolder(index);
        return;
    }
    // Tested after the table lookup, which gives -1 for the marker, and before the fallback, which
    // would otherwise write it as a number.
    if (num == kEntryMarker) {
        if (TileText != nullptr) {
            TileText->SetText("");
            TileText->SetColor(kMarkerColor);
        }
        if (TileImage != nullptr) {
            TileImage->SetColor(kMarkerColor);
        }
        return;
    }
    // Any other value is still written with its own numeral, in the fallback colours.
    TileStyleHolder* holder = TileStyleHolder::Instance.get();
    // Entry 9 exists only in a table of at least ten entries, so a size of 9 is refused here.
    if (holder == nullptr || holder->TileStyles.size() <= kFallbackStyle) {
        engine().log().Error("Erro: no tile style " + std::to_string(kFallbackStyle) +
                             " to draw the value " + std::to_string(num));
        return;
    }
    const TileStyle& style = holder->TileStyles[kFallbackStyle];
    if (TileText != nullptr) {
        TileText->SetText(GeezConverter::ToNumber(num));
        TileText->SetColor(style.TextColor.ToColor());
    }
    if (TileImage != nullptr) {
        TileImage->SetColor(style.TileColor.ToColor());
    }
}

// Draws a value from its style entry. A failure stops at the step where it happens, keeps what
// was already done and writes one "Erro:" line.
void Tile::ApplyStyleFromHolder(int index) {
    TileStyleHolder* holder = TileStyleHolder::Instance.get();
    if (holder == nullptr) {
        engine().log().Error("Erro: no tile style table is registered");
        return;
    }
    // The sign is tested first, because a negative index cast to an unsigned size would become a
    // huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= holder->TileStyles.size()) {
        engine().log().Error("Erro: tile style index " + std::to_string(index) +
                             " is outside the table of " +
                             std::to_string(holder->TileStyles.size()) + " entries");
        return;
    }
    const TileStyle& style = holder->TileStyles[static_cast<std::size_t>(index)];
    if (TileText == nullptr) {
        engine().log().Error("Erro: tile '" + name() + "' has no label");
        return;
    }
    // The label is done before the plate, so a tile without a plate still shows its numeral.
    TileText->SetText(GeezConverter::ToNumber(style.Number));
    TileText->SetColor(style.TextColor.ToColor());
    if (TileImage == nullptr) {
        engine().log().Error("Erro: tile '" + name() + "' has no number plate");
        return;
    }
    TileImage->SetColor(style.TileColor.ToColor());
}

void Tile::SetVisible() {
    if (TileImage != nullptr) {
        TileImage->SetEnabled(true);
    }
    if (TileText != nullptr) {
        TileText->SetEnabled(true);
    }
}

void Tile::SetEmpty() {
    if (TileImage != nullptr) {
        // Components are disabled rather than their objects, and the cell background stays
        // visible.
        TileImage->SetEnabled(false);
    }
    if (TileText != nullptr) {
        TileText->SetEnabled(false);
    }
}

}  // namespace game
