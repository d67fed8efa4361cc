#pragma once
// Draws the scene's widgets with SDL's software renderer: the 1080×1920 canvas scaled to fit
// the window with letterboxing (the bars in the canvas's own colour), rounded number plates, and
// text rendered once per change. Between frames it keeps the last picture and repaints only the
// regions whose widgets changed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/FontCache.h"
#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/Vec2.h"
#include "engine/ui/Text.h"

namespace sdl {

class SdlRenderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, FontCache* fonts);
    // Before the window exists: `Prewarm` may run, then `AttachRenderer` before any drawing.
    SdlRenderer(FontCache* fonts, int width, int height);
    void AttachRenderer(SDL_Renderer* renderer);
    // Renders the texts the scene shows now, without a renderer, ready for the first picture.
    void Prewarm(engine::Scene& scene);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Lays the scene out and repaints what changed since the last call (everything when `full`).
    // Returns the number of regions painted; 0 means nothing changed and nothing was presented.
    int Draw(engine::Scene& scene, bool full);

    // The regions the last Draw handed to the display (what it painted, or the whole window
    // after a full picture), all inside the window.
    const std::vector<SDL_Rect>& lastRegions() const { return damage_; }

    // Where the canvas sits in the renderer's output, in output pixels.
    void SetOutputSize(int width, int height);
    float scale() const { return scale_; }
    // A point of the renderer's output (pixels) on the canvas.
    engine::Vec2 OutputToCanvas(engine::Vec2 output) const;

    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    // No text is ever set smaller than this many canvas pixels, not even to fit its box: a
    // caption that does not fit needs a shorter word or an icon instead. In the smallest window
    // (378×672) these are 14 pixels; in the first window on a 1366×768 laptop, 15.
    static constexpr float kMinTextSize = 40;

    // How each text of the last picture was set: its size in output pixels, the smallest size
    // it may take there, and whether it fits its box at that size. Valid until the scene changes.
    struct TextFit {
        const void* widget;
        std::string text;
        int px;
        int minPx;
        bool fits;
    };
    std::vector<TextFit> LastTexts() const;

  private:
    enum class Kind : std::uint8_t { Rect, Plate, Text };
    struct Item {
        const void* widget;
        Kind kind;
        SDL_Rect box;
        engine::Color color;
        int radius;             // plates
        std::uint64_t version;  // text
        int fontPx;             // text
        int minPx;              // text: the floor for setting it smaller
        int align;              // text: 0 left, 1 centre, 2 right
        engine::Color outline;  // text, alpha 0 for none
        int outlinePx;
        const std::string* text;  // text, valid during the frame
        // Text that is growing or shrinking (a pop, a panel coming in) is rendered once at its
        // own size and drawn scaled by this, rather than rendered afresh at every size.
        float textScale = 1;
        int textW = 0;  // the box the text is rendered for, before that scale
        int textH = 0;
        bool wrap = false;                           // text: may break at spaces to fit its box
        std::optional<SDL_Rect> ink = std::nullopt;  // text: the part of its box it paints
    };
    // Rendered texts are shared by every label that shows the same text at the same size (the
    // sixteen tile numerals appear over and over).
    struct TextKey {
        std::string text;
        int fontPx;
        int maxWidth;
        int maxHeight;
        int outlinePx;
        bool wrap;
        friend bool operator<(const TextKey& a, const TextKey& b) {
            return std::tie(a.fontPx, a.maxWidth, a.maxHeight, a.outlinePx, a.wrap, a.text) <
                   std::tie(b.fontPx, b.maxWidth, b.maxHeight, b.outlinePx, b.wrap, b.text);
        }
    };
    struct TextTexture {
        SDL_Texture* fill = nullptr;
        SDL_Texture* edge = nullptr;
        int w = 0;
        int h = 0;
        int px = 0;  // the size it was set at
        bool fits = true;
        std::uint64_t lastUsed = 0;
    };

    void Collect(engine::Scene& scene);
    void CollectObject(const engine::GameObject& object);
    SDL_Rect ToOutput(float x, float y, float w, float h) const;
    static bool Same(const Item& a, const Item& b);
    void DrawItem(const Item& item, const SDL_Rect& clip);
    void DrawText(const Item& item);
    void DrawTextClipped(const Item& item, const SDL_Rect& region);
    TextTexture& TextureFor(const Item& item);
    void FindDamage();
    SDL_Rect CanvasInWindow() const;
    void AddDamage(const SDL_Rect& box);
    engine::Color Backdrop() const;
    void Present();
    struct PreparedText {
        SDL_Surface* fill = nullptr;
        SDL_Surface* edge = nullptr;
        int px = 0;
        bool fits = true;
    };
    static TextKey KeyFor(const Item& item);
    PreparedText PrepareText(const Item& item, int maxWidth);
    SDL_Surface* RenderSurface(const std::string& text, int fontPx, int outlinePx, int wrap,
                               int align);
    SDL_Texture* ToTexture(SDL_Surface* surface, int& w, int& h);
    std::size_t FirstVisible(const SDL_Rect& region) const;
    void SetClip(const SDL_Rect& clip);
    void Fill(const SDL_Rect& r, const engine::Color& color);
    SDL_Texture* SolidIn(const engine::Color& color);
    void DropSolids();
    void DrawPlate(const Item& item, SDL_Texture* inside = nullptr);
    bool DrawLabelledPlate(const Item& plate, const Item& label);
    SDL_Texture* InsideOf(const Item& plate, const Item& label, int radius);
    static SDL_Rect TextAt(const Item& item, const TextTexture& t);
    static SDL_Rect EdgeAt(const Item& item, const TextTexture& t, const SDL_Rect& at);
    SDL_Rect Ink(Item& item);
    SDL_Texture* DiscTexture(int radius, const engine::Color& color);
    void PruneTextures();

    SDL_Renderer* renderer_ = nullptr;
    FontCache* fonts_;
    float scale_ = 0.5f;
    float offsetX_ = 0;
    float offsetY_ = 0;
    int outputW_ = 540;
    int outputH_ = 960;
    std::vector<Item> items_;
    std::vector<Item> previous_;
    std::vector<SDL_Rect> damage_;
    std::vector<std::pair<const void*, std::size_t>> previousIndex_;  // sorted by widget
    std::vector<bool> matched_;
    std::map<TextKey, TextTexture> texts_;
    std::map<TextKey, PreparedText> prepared_;
    std::uint64_t draws_ = 0;
    engine::Color barColor_{-1, -1, -1, -1};  // what the bars were last painted in; none yet
    std::map<std::pair<int, std::uint32_t>, SDL_Texture*> discs_;
    SDL_Rect clip_{0, 0, 0, 0};  // where the renderer draws now
    // Opaque fills are copied from these pictures, each of one colour.
    static constexpr int kSolidWidth = 127;
    static constexpr int kSolidHeight = 16;
    struct Solid {
        SDL_Texture* texture = nullptr;
        Uint32 pixel = 0;  // the colour it is painted in
        std::uint64_t lastUsed = 0;
    };
    std::array<Solid, 4> solids_{};
    std::uint64_t solidUses_ = 0;
    SDL_PixelFormat* solidFormat_ = nullptr;  // the window's
    // The insides of plates with their labels, in the window's pixel format.
    struct InsideKey {
        TextKey text;
        int w;
        int h;
        int radius;
        std::uint32_t plate;
        std::uint32_t label;
        SDL_Rect labelBox;  // in the plate
        int align;
        friend bool operator<(const InsideKey& a, const InsideKey& b) {
            return std::tie(a.w, a.h, a.radius, a.plate, a.label, a.labelBox.x, a.labelBox.y,
                            a.labelBox.w, a.labelBox.h, a.align, a.text) <
                   std::tie(b.w, b.h, b.radius, b.plate, b.label, b.labelBox.x, b.labelBox.y,
                            b.labelBox.w, b.labelBox.h, b.align, b.text);
        }
    };
    struct Inside {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    static constexpr std::size_t kKeptInsides = 8;
    static constexpr int kInsideSide = 192;  // pixels: a tile's plate even in a full screen
    std::map<InsideKey, Inside> insides_;
};

}  // namespace sdl
