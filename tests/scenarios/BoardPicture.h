#pragma once
// What the board's widgets show, compared with the board's cells: each cell's plate and
// numeral (or nothing, or the grey entry marker) at full size, fully opaque and in its place,
// the preview cell likewise, and nothing of the motion layer in the air above them. Made for
// scans that ask every frame: the widgets are looked up once per scene, each value's look once.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameBroadManager.h"
#include "game/board/Tile.h"
#include "game/motion/TileMotion.h"

namespace scenarios {

class BoardPicture {
  public:
    // "" when the board's picture is its cells, else the first difference found.
    std::string Differs(const engine::Scene& scene, game::GameBroadManager& board) {
        if (board_.get() != &board) {  // a new scene (a restart reloads it)
            Find(scene, board);
        }
        for (int r = 0; r < game::GameBroadManager::maxRow; ++r) {
            for (int c = 0; c < game::GameBroadManager::maxCol; ++c) {
                const Cell& cell = cells_[static_cast<std::size_t>(r * 6 + c)];
                const std::int32_t value = cell.tile->Number();
                if (std::string wrong = ShowsOtherwise(cell, value); !wrong.empty()) {
                    return "[" + std::to_string(r) + ", " + std::to_string(c) + "] holds " +
                           std::to_string(value) + " but shows " + wrong;
                }
            }
        }
        if (preview_.tile != nullptr) {
            const std::int32_t value = preview_.tile->Number();
            if (std::string wrong = ShowsOtherwise(preview_, value); !wrong.empty()) {
                return "the preview holds " + std::to_string(value) + " but shows " + wrong;
            }
        }
        for (const engine::GameObject* flying : layer_) {
            if (flying->activeSelf()) {
                return flying->name() + " still shows above the board";
            }
        }
        return "";
    }

  private:
    struct Cell {
        const game::Tile* tile = nullptr;
        const engine::RectTransform* plate = nullptr;
    };

    void Find(const engine::Scene& scene, game::GameBroadManager& board) {
        board_ = &board;
        cells_.clear();
        for (const auto& row : board.AllTiles) {
            for (const game::Tile* tile : row) {
                cells_.push_back(CellOf(tile));
            }
        }
        preview_ = CellOf(board.tileRandom);
        layer_.clear();
        if (const engine::GameObject* layer = scene.Find("Motion Layer")) {
            layer_ = layer->children();
        }
    }
    static Cell CellOf(const game::Tile* tile) {
        if (tile == nullptr) {
            return {};
        }
        const auto* motion = tile->GetComponent<game::TileMotion>();
        return {tile, motion != nullptr ? motion->plate() : nullptr};
    }

    const std::optional<game::Tile::Look>& LookOf(std::int32_t value) {
        auto it = looks_.find(value);
        if (it == looks_.end()) {
            it = looks_.emplace(value, game::Tile::LookOf(value)).first;
        }
        return it->second;
    }

    // "" when the cell shows `value` as a still cell would, else what it shows instead.
    std::string ShowsOtherwise(const Cell& cell, std::int32_t value) {
        const game::Tile& tile = *cell.tile;
        if (cell.plate == nullptr || tile.TileImage == nullptr || tile.TileText == nullptr) {
            return "no plate";
        }
        std::string wrong;
        const engine::RectTransform& rect = *cell.plate;
        if (rect.alpha() != 1 || rect.localScale() != engine::Vec2{1, 1} ||
            rect.offset() != engine::Vec2{0, 0}) {
            wrong += "a plate at opacity " + std::to_string(rect.alpha()) + ", scale " +
                     std::to_string(rect.localScale().x) + ", moved by " +
                     std::to_string(rect.offset().x) + "," + std::to_string(rect.offset().y) + "; ";
        }
        const bool plateShown = tile.TileImage->enabled() && tile.TileImage->color().a > 0;
        const bool numeralShown = tile.TileText->enabled() && !tile.TileText->text().empty();
        if (value == game::Tile::kEmpty) {
            if (plateShown || numeralShown) {
                wrong += "a plate or the numeral \"" + tile.TileText->text() + "\"";
            }
            return wrong;
        }
        if (value == game::Tile::kEntryMarker) {
            if (!plateShown || numeralShown) {
                wrong += "no grey marker";
            }
            return wrong;
        }
        const auto& look = LookOf(value);
        if (!look) {
            return wrong;  // a value the styles cannot draw: nothing to compare with
        }
        if (!plateShown || !(tile.TileImage->color() == look->plate)) {
            wrong += "not its plate; ";
        }
        if (!numeralShown || tile.TileText->text() != look->numeral ||
            !(tile.TileText->color() == look->label)) {
            wrong += "the numeral \"" + tile.TileText->text() + "\"";
        }
        return wrong;
    }

    engine::Ref<game::GameBroadManager> board_;
    std::vector<Cell> cells_;
    Cell preview_;
    std::vector<engine::GameObject*> layer_;
    std::map<std::int32_t, std::optional<game::Tile::Look>> looks_;
};

}  // namespace scenarios
