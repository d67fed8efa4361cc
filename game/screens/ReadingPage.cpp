/*
 * Fills the progress page's labels from the ReadingProgress service and moves the panel in and
 * out. Open and OpenFromSettings both run Refresh before the panel shows, then set opened_ and
 * fromSettings_. Close reads fromSettings_ to choose between hiding the panel at once and
 * animating back to the settings. The scene sets the widgets, and a missing one is skipped rather
 * than treated as an error.
 */
#include "game/screens/ReadingPage.h"

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/FirstSightCard.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"

namespace game {

std::string ReadingPage::SignCaption(std::int32_t sign) {
    std::string caption(NumeralSigns::Text(sign));
    caption.append(" = ").append(std::to_string(sign));
    return caption;
}

std::string ReadingPage::SignsWhere(
    const std::array<ReadingProgress::SignRow, NumeralSigns::kCount>& rows, bool met) {
    std::string signs;
    for (const auto& row : rows) {
        if (row.met == met) {
            // The separator goes before each sign but the first, so the list has no blank at
            // either end.
            signs.append(signs.empty() ? "" : " ").append(NumeralSigns::Text(row.sign));
        }
    }
    return signs.empty() ? "—" : signs;
}

std::string ReadingPage::Translation(const char* key) {
    return GameMultiLang::GetTraduction(key).value_or("");
}

// The panel is built shown, like every screen; it goes unless it was opened before this.
void ReadingPage::Start() {
    if (!opened_) {
        Close();
    }
}

void ReadingPage::Update() {
    if (IsOpen() && engine().input().KeyDown(engine::Key::Back)) {
        Close();
    }
}

void ReadingPage::Open() {
    if (panel == nullptr) {
        return;
    }
    Refresh();
    opened_ = true;
    fromSettings_ = false;
    panel->SetActive(true);
}

// As the info and about panels come from the settings: out, then in a moment later.
void ReadingPage::OpenFromSettings() {
    if (panel == nullptr || ui == nullptr) {
        return;
    }
    Refresh();
    opened_ = true;
    fromSettings_ = true;
    // The settings take 0.2 seconds to shrink and the page waits the same 0.2 before it grows, so
    // one follows the other.
    ui->GoOut(ui->settingsUI, 0.2f, 0);
    ui->GoIn(panel, 0.2f, 0.2f);
}

void ReadingPage::Close() {
    opened_ = false;
    if (panel == nullptr) {
        return;
    }
    // The flag is cleared on this path, so a second Close falls through to the plain hide below
    // instead of bringing the settings in again.
    if (fromSettings_ && ui != nullptr) {
        fromSettings_ = false;
        ui->GoOut(panel, 0.2f, 0);
        ui->GoIn(ui->settingsUI, 0.2f, 0.2f);
        return;
    }
    panel->SetActive(false);
}

void ReadingPage::ToggleCards() {
    FirstSightCard::SetCardsOn(engine().prefs(), !FirstSightCard::CardsOn(engine().prefs()));
    Refresh();
}

void ReadingPage::Refresh() {
    ReadingProgress* progress = engine().services().Find<ReadingProgress>();
    if (progress != nullptr) {
        progress->Reload();  // another copy of the game may have added to it
    }
    // Row i on the page belongs to the sign at index i of NumeralSigns::Values(), so the scene
    // must lay out its rows in that order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int32_t sign = NumeralSigns::Values()[i];
        // Used when there is no progress service: the sign is set and the other fields keep their
        // defaults.
        const ReadingProgress::SignRow none{.sign = sign};
        const auto& row = progress != nullptr ? progress->Row(sign) : none;
        const Row& line = rows[i];
        if (line.sign == nullptr || line.right == nullptr || line.wrong == nullptr ||
            line.box == nullptr) {
            continue;
        }
        line.sign->SetText(SignCaption(sign));
        line.right->SetText(std::to_string(row.right));
        line.wrong->SetText(std::to_string(row.wrong));
        line.box->SetText(std::to_string(row.box));
    }
    // These three labels are written together or not at all; without the service they keep their
    // text.
    if (progress != nullptr && met != nullptr && notMet != nullptr && largest != nullptr) {
        met->SetText(Translation("READING_MET") + " " + SignsWhere(progress->Rows(), true));
        notMet->SetText(Translation("READING_NOT_MET") + " " + SignsWhere(progress->Rows(), false));
        const std::int32_t best = progress->LargestRight();
        largest->SetText(Translation("READING_LARGEST") + " " +
                         (best > 0 ? GeezConverter::ToNumber(best) + " = " + std::to_string(best)
                                   : std::string("—")));
    }
    if (cardsSwitch != nullptr) {
        const bool on = FirstSightCard::CardsOn(engine().prefs());
        cardsSwitch->SetText(Translation(on ? "READING_CARDS_ON" : "READING_CARDS_OFF"));
    }
}

}  // namespace game
