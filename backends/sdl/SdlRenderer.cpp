#include "backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace sdl {

namespace {

// More separate regions than this in one frame are painted as their bounding box.
constexpr std::size_t kMaxRegions = 8;
// A numeral may use this much of its plate's width before it is set smaller.
constexpr float kTextFill = 0.88f;

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A colour as one number, red in the top byte: a key for the pictures kept per colour.
std::uint32_t Rgba(const engine::Color& c) {
    return (static_cast<std::uint32_t>(Channel(c.r)) << 24) |
           (static_cast<std::uint32_t>(Channel(c.g)) << 16) |
           (static_cast<std::uint32_t>(Channel(c.b)) << 8) | Channel(c.a);
}

engine::Color Faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b) == SDL_TRUE;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Adds a damaged region, merging it into any region it touches.
void AddRegion(std::vector<SDL_Rect>& regions, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (Intersects(regions[i], r)) {
                r = Union(regions[i], r);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    regions.push_back(r);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontCache* fonts) : fonts_(fonts) {
    AttachRenderer(renderer);
}

SdlRenderer::SdlRenderer(FontCache* fonts, int width, int height) : fonts_(fonts) {
    SetOutputSize(width, height);
}

void SdlRenderer::AttachRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DropSolids();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SetOutputSize(w, h);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, p] : prepared_) {
        SDL_FreeSurface(p.fill);
        SDL_FreeSurface(p.edge);
    }
    for (auto& [key, t] : texts_) {
        SDL_DestroyTexture(t.fill);
        SDL_DestroyTexture(t.edge);
    }
    for (auto& [key, texture] : discs_) {
        SDL_DestroyTexture(texture);
    }
    DropSolids();
    for (auto& [key, inside] : insides_) {
        SDL_DestroyTexture(inside.texture);
    }
}

void SdlRenderer::SetOutputSize(int width, int height) {
    outputW_ = std::max(width, 1);
    outputH_ = std::max(height, 1);
    scale_ = std::min(static_cast<float>(outputW_) / kCanvasWidth,
                      static_cast<float>(outputH_) / kCanvasHeight);
    offsetX_ = (static_cast<float>(outputW_) - kCanvasWidth * scale_) / 2;
    offsetY_ = (static_cast<float>(outputH_) - kCanvasHeight * scale_) / 2;
    previous_.clear();  // everything moves: the next frame paints in full
}

engine::Vec2 SdlRenderer::OutputToCanvas(engine::Vec2 output) const {
    return {(output.x - offsetX_) / scale_, (output.y - offsetY_) / scale_};
}

SDL_Rect SdlRenderer::ToOutput(float x, float y, float w, float h) const {
    const int left = static_cast<int>(std::floor(offsetX_ + x * scale_));
    const int top = static_cast<int>(std::floor(offsetY_ + y * scale_));
    const int right = static_cast<int>(std::ceil(offsetX_ + (x + w) * scale_));
    const int bottom = static_cast<int>(std::ceil(offsetY_ + (y + h) * scale_));
    return {left, top, right - left, bottom - top};
}

void SdlRenderer::Collect(engine::Scene& scene) {
    items_.clear();
    for (const auto& object : scene.objects()) {
        if (object->parent() == nullptr) {
            CollectObject(*object);
        }
    }
}

// Depth first in the order of the object tree: parents under their children.
void SdlRenderer::CollectObject(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect& r = rect->rect();
        const SDL_Rect box = ToOutput(r.x, r.y, r.width, r.height);
        const float s = rect->canvasScale().y * scale_;
        // A faded widget is drawn with its colours' alpha times its opacity.
        const float alpha = rect->canvasAlpha();
        if (box.w > 0 && box.h > 0 && alpha > 0) {
            if (const auto* image = object.GetComponent<engine::Image>();
                image != nullptr && image->enabled() && image->color().a > 0) {
                const bool plate = image->shape == engine::Image::Shape::RoundedPlate;
                Item item{image, plate ? Kind::Plate : Kind::Rect,
                          box,   Faded(image->color(), alpha),
                          0,     0,
                          0,     0,
                          0,     {0, 0, 0, 0},
                          0,     nullptr};
                item.radius =
                    plate ? std::max(1, static_cast<int>(std::lround(image->cornerRadius * s))) : 0;
                items_.push_back(item);
            }
            if (const auto* text = object.GetComponent<engine::Text>();
                text != nullptr && text->enabled() && !text->text().empty()) {
                Item item{text, Kind::Text,      box, Faded(text->color(), alpha),
                          0,    text->version(), 0,   0,
                          1,    {0, 0, 0, 0},    0,   &text->text()};
                const float grow = rect->canvasScale().y;
                item.textScale = grow > 0 ? grow : 1;
                const float unscaled = s / item.textScale;  // the window's scale alone
                item.textW =
                    static_cast<int>(std::lround(static_cast<float>(box.w) / item.textScale));
                item.textH =
                    static_cast<int>(std::lround(static_cast<float>(box.h) / item.textScale));
                // The floor holds for the label's own size too, not only for fitting; a label
                // that grows in is drawn smaller only while it grows.
                item.minPx = std::max(1, static_cast<int>(std::lround(kMinTextSize * unscaled)));
                item.fontPx =
                    std::max(item.minPx, static_cast<int>(std::lround(text->fontSize * unscaled)));
                item.align = static_cast<int>(text->alignment);
                item.wrap = text->wrap;
                if (const auto* outline = object.GetComponent<engine::Outline>();
                    outline != nullptr && outline->enabled()) {
                    item.outline = Faded(outline->effectColor, alpha);
                    item.outlinePx = std::max(
                        1, static_cast<int>(std::lround(outline->effectDistance * unscaled)));
                }
                // A line of text can stand taller than its box; the box grows to hold it, so
                // repainting the box always clears every pixel the text drew.
                const int lineH = static_cast<int>(
                    std::ceil(static_cast<float>(item.fontPx * 3 / 2 + 2 * item.outlinePx + 2) *
                              item.textScale));
                if (item.box.h < lineH) {
                    item.box.y -= (lineH - item.box.h) / 2;
                    item.box.h = lineH;
                }
                items_.push_back(item);
            }
        }
    }
    for (const engine::GameObject* child : object.children()) {
        CollectObject(*child);
    }
}

// The colour of the opaque plain widget that covers the whole canvas (its background), black
// when there is none.
engine::Color SdlRenderer::Backdrop() const {
    const SDL_Rect canvas = ToOutput(0, 0, kCanvasWidth, kCanvasHeight);
    for (const Item& item : items_) {
        if (item.kind == Kind::Rect && item.color.a >= 1 && SDL_RectEquals(&item.box, &canvas)) {
            return item.color;
        }
    }
    return {0, 0, 0, 1};
}

bool SdlRenderer::Same(const Item& a, const Item& b) {
    return a.widget == b.widget && a.kind == b.kind && SDL_RectEquals(&a.box, &b.box) &&
           a.color == b.color && a.radius == b.radius && a.version == b.version &&
           a.fontPx == b.fontPx && a.minPx == b.minPx && a.align == b.align && a.wrap == b.wrap &&
           a.outline == b.outline && a.outlinePx == b.outlinePx && a.textScale == b.textScale;
}

int SdlRenderer::Draw(engine::Scene& scene, bool full) {
    engine::LayoutScene(scene, {0, 0, kCanvasWidth, kCanvasHeight});
    Collect(scene);
    ++draws_;
    // The letterbox bars take the canvas's colour, so a theme change repaints them too.
    const engine::Color backdrop = Backdrop();
    if (!(backdrop == barColor_)) {
        barColor_ = backdrop;
        full = true;
    }
    damage_.clear();
    if (!full && !previous_.empty()) {
        FindDamage();
        if (damage_.empty()) {
            previous_.swap(items_);
            return 0;
        }
        if (damage_.size() > kMaxRegions) {
            SDL_Rect all = damage_[0];
            for (const SDL_Rect& r : damage_) {
                all = Union(all, r);
            }
            damage_ = {all};
        }
    } else {
        // Letterbox bars, then the whole canvas.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(barColor_.r), Channel(barColor_.g),
                               Channel(barColor_.b), 255);
        SDL_RenderClear(renderer_);
        damage_ = {CanvasInWindow()};
        for (Item& item : items_) {
            Ink(item);  // every text is drawn, so the next frame knows what each one painted
        }
    }
    for (const SDL_Rect& region : damage_) {
        SetClip(region);
        for (std::size_t i = FirstVisible(region); i < items_.size(); ++i) {
            if (!Intersects(items_[i].box, region)) {
                continue;
            }
            if (i + 1 < items_.size() && DrawLabelledPlate(items_[i], items_[i + 1])) {
                ++i;  // the label came with its plate
                continue;
            }
            DrawItem(items_[i], region);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (full) {
        damage_ = {SDL_Rect{0, 0, outputW_, outputH_}};  // the bars go to the display too
    }
    Present();
    PruneTextures();
    previous_.swap(items_);
    return static_cast<int>(damage_.size());
}

// Shows what was painted. The software renderer paints straight into the window's own picture,
// so only the damaged regions need to go to the display: a sliding tile sends two cells' worth
// of pixels instead of the whole window, which is most of what the display server spends.
void SdlRenderer::Present() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (window == nullptr || !software) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window, damage_.data(), static_cast<int>(damage_.size())) !=
        0) {
        SDL_RenderPresent(renderer_);  // no window picture to update: show it the usual way
    }
}

// Everything under an opaque widget that covers the whole region is painted over: drawing
// starts at the topmost such widget (the board in a frame of motion, not the background under it).
std::size_t SdlRenderer::FirstVisible(const SDL_Rect& region) const {
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        if (item.color.a < 1 || item.kind == Kind::Text) {
            continue;
        }
        if (item.kind == Kind::Rect && Contains(item.box, region)) {
            return i;
        }
        // A plate is opaque but for its corners: a cross of two plain fills.
        const SDL_Rect& b = item.box;
        const int r = std::min({item.radius, b.w / 2, b.h / 2});
        if (item.kind == Kind::Plate && (Contains({b.x + r, b.y, b.w - 2 * r, b.h}, region) ||
                                         Contains({b.x, b.y + r, b.w, b.h - 2 * r}, region))) {
            return i;
        }
    }
    return 0;
}

// Compares this frame's widgets with the last frame's, by widget: whatever appeared, went or
// changed damages its old and new place.
void SdlRenderer::FindDamage() {
    previousIndex_.clear();
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        previousIndex_.emplace_back(previous_[i].widget, i);
    }
    std::sort(previousIndex_.begin(), previousIndex_.end());
    matched_.assign(previous_.size(), false);
    for (Item& item : items_) {
        auto it = std::lower_bound(previousIndex_.begin(), previousIndex_.end(),
                                   std::make_pair(item.widget, std::size_t{0}));
        if (it == previousIndex_.end() || it->first != item.widget) {
            AddDamage(Ink(item));
            continue;
        }
        const Item& before = previous_[it->second];
        matched_[it->second] = true;
        if (Same(item, before)) {
            item.ink = before.ink;
            continue;
        }
        AddDamage(before.ink.value_or(before.box));
        AddDamage(Ink(item));
    }
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        if (!matched_[i]) {
            AddDamage(previous_[i].ink.value_or(previous_[i].box));
        }
    }
}

// What a widget paints: a text only the part of its box its picture covers (a rising "+48"
// is far narrower than its box), so its damage is that part. Worked out in the frame it is
// drawn, while the text is the one drawn, and handed on for as long as it stays the same.
SDL_Rect SdlRenderer::Ink(Item& item) {
    if (item.kind != Kind::Text) {
        return item.box;
    }
    if (!item.ink) {
        const TextTexture& t = TextureFor(item);
        if (t.fill == nullptr) {
            return item.box;
        }
        SDL_Rect covered = TextAt(item, t);
        if (t.edge != nullptr) {
            const SDL_Rect edge = EdgeAt(item, t, covered);
            covered = Union(covered, edge);
        }
        SDL_Rect ink{item.box.x, item.box.y, 0, 0};
        SDL_IntersectRect(&covered, &item.box, &ink);
        item.ink = ink;
    }
    return *item.ink;
}

// Where the canvas is drawn: the part of the window its background covers. Nothing is painted
// outside it, in the bars, where no widget's background would ever paint over it again.
SDL_Rect SdlRenderer::CanvasInWindow() const {
    const SDL_Rect canvas = ToOutput(0, 0, kCanvasWidth, kCanvasHeight);
    const SDL_Rect window{0, 0, outputW_, outputH_};
    SDL_Rect inside{0, 0, 0, 0};
    SDL_IntersectRect(&canvas, &window, &inside);
    return inside;
}

// Only the part of a widget on the canvas, inside the window, is repainted and sent to the
// display. A widget can reach past the canvas (the points rising from a merge in the leftmost
// column start a little left of it), and the display must never be handed a rectangle that
// reaches past the window: SDL's X11 window update moves such a rectangle to the right instead
// of cutting it, and the pixels it was meant to refresh (the leftmost column of the board)
// kept showing the picture before.
void SdlRenderer::AddDamage(const SDL_Rect& box) {
    const SDL_Rect canvas = CanvasInWindow();
    SDL_Rect inside;
    if (SDL_IntersectRect(&box, &canvas, &inside) == SDL_TRUE) {
        AddRegion(damage_, inside);
    }
}

void SdlRenderer::DrawItem(const Item& item, const SDL_Rect& clip) {
    switch (item.kind) {
        case Kind::Rect:
            Fill(item.box, item.color);
            break;
        case Kind::Plate:
            DrawPlate(item);
            break;
        case Kind::Text:
            DrawTextClipped(item, clip);
            break;
    }
}

void SdlRenderer::SetClip(const SDL_Rect& clip) {
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

// An opaque colour is copied from a small picture of it rather than filled: SDL's software fill
// streams its stores past the cache, and for the narrow areas a frame of motion repaints (a cell
// or two) that costs about ten times the copy. The pixels are the same. See-through fills blend.
void SdlRenderer::Fill(const SDL_Rect& r, const engine::Color& color) {
    SDL_Rect area;
    if (r.w <= 0 || r.h <= 0 || SDL_IntersectRect(&r, &clip_, &area) == SDL_FALSE) {
        return;
    }
    const std::uint8_t a = Channel(color.a);
    SDL_Texture* solid = a == 255 ? SolidIn(color) : nullptr;
    if (solid == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), a);
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    for (int y = area.y; y < area.y + area.h; y += kSolidHeight) {
        for (int x = area.x; x < area.x + area.w; x += kSolidWidth) {
            const SDL_Rect from{0, 0, std::min(kSolidWidth, area.x + area.w - x),
                                std::min(kSolidHeight, area.y + area.h - y)};
            const SDL_Rect to{x, y, from.w, from.h};
            SDL_RenderCopy(renderer_, solid, &from, &to);
        }
    }
}

// The picture a fill is copied from, in the window's own pixel format (so the copy is a plain
// copy of memory). A few are kept, each in one colour, for the colours a frame repaints in turn
// (the board, a well, a plate); the one used longest ago is painted over for a new colour. Their
// width keeps their rows off 16-byte steps, where SDL's copy would stream past the cache too.
SDL_Texture* SdlRenderer::SolidIn(const engine::Color& color) {
    if (solidFormat_ == nullptr) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (window != nullptr && SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window)) == 4) {
            format = SDL_GetWindowPixelFormat(window);
        }
        solidFormat_ = SDL_AllocFormat(format);
        if (solidFormat_ == nullptr) {
            return nullptr;
        }
    }
    const Uint32 pixel =
        SDL_MapRGBA(solidFormat_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    Solid* oldest = &solids_[0];
    for (Solid& solid : solids_) {
        if (solid.texture != nullptr && solid.pixel == pixel) {
            solid.lastUsed = ++solidUses_;
            return solid.texture;
        }
        if (solid.lastUsed < oldest->lastUsed) {
            oldest = &solid;
        }
    }
    if (oldest->texture == nullptr) {
        oldest->texture = SDL_CreateTexture(renderer_, solidFormat_->format,
                                            SDL_TEXTUREACCESS_STREAMING, kSolidWidth, kSolidHeight);
        if (oldest->texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(oldest->texture, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(oldest->texture, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    for (int y = 0; y < kSolidHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        std::fill_n(row, kSolidWidth, pixel);
    }
    SDL_UnlockTexture(oldest->texture);
    oldest->pixel = pixel;
    oldest->lastUsed = ++solidUses_;
    return oldest->texture;
}

void SdlRenderer::DropSolids() {
    for (Solid& solid : solids_) {
        SDL_DestroyTexture(solid.texture);
        solid = {};
    }
    SDL_FreeFormat(solidFormat_);
    solidFormat_ = nullptr;
}

// A rounded plate in nine pieces: four corners cut from one small disc, and plain fills for the
// rest, so a plate of any size costs no more memory than its corners.
void SdlRenderer::DrawPlate(const Item& item, SDL_Texture* inside) {
    const SDL_Rect& b = item.box;
    const int r = std::min({item.radius, b.w / 2, b.h / 2});
    if (r <= 0) {
        Fill(b, item.color);
        return;
    }
    // One opaque disc per colour, drawn at the plate's alpha: a fading plate needs no new one.
    engine::Color opaque = item.color;
    opaque.a = 1;
    SDL_Texture* disc = DiscTexture(r, opaque);
    SDL_SetTextureAlphaMod(disc, Channel(item.color.a));
    const SDL_Rect corners[4][2] = {
        {{0, 0, r, r}, {b.x, b.y, r, r}},
        {{r, 0, r, r}, {b.x + b.w - r, b.y, r, r}},
        {{0, r, r, r}, {b.x, b.y + b.h - r, r, r}},
        {{r, r, r, r}, {b.x + b.w - r, b.y + b.h - r, r, r}},
    };
    for (const auto& [from, to] : corners) {
        SDL_RenderCopy(renderer_, disc, &from, &to);
    }
    const SDL_Rect cross[3] = {
        {r, 0, b.w - 2 * r, r}, {r, b.h - r, b.w - 2 * r, r}, {0, r, b.w, b.h - 2 * r}};
    for (const SDL_Rect& part : cross) {
        const SDL_Rect to{b.x + part.x, b.y + part.y, part.w, part.h};
        if (inside == nullptr) {
            Fill(to, item.color);
        } else if (part.w > 0 && part.h > 0) {
            SDL_RenderCopy(renderer_, inside, &part, &to);
        }
    }
}

// A plate with its label on it, both opaque and at their own size (every tile of the board, a
// sliding tile), is drawn from a picture of its inside made once, the label already on it: a
// label's colour is SDL's slowest copy, every pixel of it divided out, while the picture is a
// plain copy. The corners are drawn from the disc as ever. The pixels are those of drawing the
// two, since the label lies inside the plate's opaque part and the picture is in the window's
// own pixel format. Anything else is drawn piece by piece.
bool SdlRenderer::DrawLabelledPlate(const Item& plate, const Item& label) {
    if (plate.kind != Kind::Plate || label.kind != Kind::Text || plate.color.a < 1 ||
        label.color.a < 1 || label.textScale != 1 || label.outlinePx > 0 ||
        SDL_RenderTargetSupported(renderer_) == SDL_FALSE) {
        return false;
    }
    const SDL_Rect& b = plate.box;
    const int r = std::min({plate.radius, b.w / 2, b.h / 2});
    if (r <= 0 || b.w > kInsideSide || b.h > kInsideSide) {
        return false;  // a panel's plate: too much memory for what it saves
    }
    TextTexture& text = TextureFor(label);
    if (text.fill == nullptr) {
        return false;
    }
    // The label's pixels, on the plate's inside: not in a corner.
    SDL_Rect drawn;
    const SDL_Rect at = TextAt(label, text);
    if (SDL_IntersectRect(&at, &label.box, &drawn) == SDL_TRUE) {
        const SDL_Rect inner{b.x + r, b.y + r, b.w - 2 * r, b.h - 2 * r};
        const bool across = drawn.x >= inner.x && drawn.x + drawn.w <= inner.x + inner.w;
        const bool down = drawn.y >= inner.y && drawn.y + drawn.h <= inner.y + inner.h;
        if (!Contains(b, drawn) || !(across || down)) {
            return false;
        }
    }
    SDL_Texture* inside = InsideOf(plate, label, r);
    if (inside == nullptr) {
        return false;
    }
    DrawPlate(plate, inside);
    return true;
}

// The picture of a plate's inside with its label, made on first use. Only a few are kept (the
// tiles a frame repaints), those drawn longest ago going first.
SDL_Texture* SdlRenderer::InsideOf(const Item& plate, const Item& label, int radius) {
    const SDL_Rect& b = plate.box;
    Item moved = label;
    moved.box.x -= b.x;
    moved.box.y -= b.y;
    InsideKey key{KeyFor(label),     b.w,       b.h,        radius, Rgba(plate.color),
                  Rgba(label.color), moved.box, label.align};
    if (auto it = insides_.find(key); it != insides_.end()) {
        it->second.lastUsed = draws_;
        return it->second.texture;
    }
    if (insides_.size() >= kKeptInsides) {
        auto oldest = insides_.begin();
        for (auto it = insides_.begin(); it != insides_.end(); ++it) {
            if (it->second.lastUsed < oldest->second.lastUsed) {
                oldest = it;
            }
        }
        SDL_DestroyTexture(oldest->second.texture);
        insides_.erase(oldest);
    }
    if (SolidIn(plate.color) == nullptr) {  // learns the window's pixel format
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, solidFormat_->format, SDL_TEXTUREACCESS_TARGET, b.w, b.h);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(plate.color.r), Channel(plate.color.g),
                           Channel(plate.color.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, &moved.box);
    DrawText(moved);
    SDL_SetRenderTarget(renderer_, nullptr);
    SetClip(clip_);
    insides_.emplace(std::move(key), Inside{texture, draws_});
    return texture;
}

// Text never draws outside its box (a shrinking panel's caption is wider than the panel).
void SdlRenderer::DrawTextClipped(const Item& item, const SDL_Rect& region) {
    SDL_Rect clip;
    if (SDL_IntersectRect(&item.box, &region, &clip) == SDL_FALSE) {
        return;
    }
    SetClip(clip);
    DrawText(item);
    SetClip(region);
}

// Where a text's outline goes, around its picture at `at`.
SDL_Rect SdlRenderer::EdgeAt(const Item& item, const TextTexture& t, const SDL_Rect& at) {
    int ew = 0;
    int eh = 0;
    SDL_QueryTexture(t.edge, nullptr, nullptr, &ew, &eh);
    ew = static_cast<int>(std::lround(static_cast<float>(ew) * item.textScale));
    eh = static_cast<int>(std::lround(static_cast<float>(eh) * item.textScale));
    return {at.x - (ew - at.w) / 2, at.y - (eh - at.h) / 2, ew, eh};
}

// Where a text's picture goes in its box.
SDL_Rect SdlRenderer::TextAt(const Item& item, const TextTexture& t) {
    const int w = static_cast<int>(std::lround(static_cast<float>(t.w) * item.textScale));
    const int h = static_cast<int>(std::lround(static_cast<float>(t.h) * item.textScale));
    int x = item.box.x + (item.box.w - w) / 2;
    if (item.align == 0) {
        x = item.box.x;
    } else if (item.align == 2) {
        x = item.box.x + item.box.w - w;
    }
    return {x, item.box.y + (item.box.h - h) / 2, w, h};
}

void SdlRenderer::DrawText(const Item& item) {
    TextTexture& t = TextureFor(item);
    if (t.fill == nullptr) {
        return;
    }
    const SDL_Rect at = TextAt(item, t);
    if (t.edge != nullptr) {
        const SDL_Rect edgeAt = EdgeAt(item, t, at);
        SDL_SetTextureColorMod(t.edge, Channel(item.outline.r), Channel(item.outline.g),
                               Channel(item.outline.b));
        SDL_SetTextureAlphaMod(t.edge, Channel(item.outline.a));
        SDL_RenderCopy(renderer_, t.edge, nullptr, &edgeAt);
    }
    SDL_SetTextureColorMod(t.fill, Channel(item.color.r), Channel(item.color.g),
                           Channel(item.color.b));
    SDL_SetTextureAlphaMod(t.fill, Channel(item.color.a));
    SDL_RenderCopy(renderer_, t.fill, nullptr, &at);
}

// The picture of a text at a size, rendered once and shared by every label that shows it.
SdlRenderer::TextKey SdlRenderer::KeyFor(const Item& item) {
    const int maxWidth = static_cast<int>(static_cast<float>(item.textW) * kTextFill);
    return {*item.text, item.fontPx, maxWidth, item.textH, item.outlinePx, item.wrap};
}

SdlRenderer::TextTexture& SdlRenderer::TextureFor(const Item& item) {
    TextKey key = KeyFor(item);
    const int maxWidth = key.maxWidth;
    auto [it, added] = texts_.try_emplace(key);
    TextTexture& t = it->second;
    t.lastUsed = draws_;
    if (!added) {
        return t;
    }
    PreparedText prepared;
    if (auto early = prepared_.find(key); early != prepared_.end()) {
        prepared = early->second;  // rendered while the window was opening
        prepared_.erase(early);
    } else {
        prepared = PrepareText(item, maxWidth);
    }
    t.fill = ToTexture(prepared.fill, t.w, t.h);
    t.px = prepared.px;
    t.fits = prepared.fits;
    int ew = 0;
    int eh = 0;
    t.edge = ToTexture(prepared.edge, ew, eh);
    return t;
}

// The text's pictures in white, set smaller when they would not fit, but never below the
// floor: needs the font only, not the window, so the first screen's texts can be made while
// the window opens. A single line that still does not fit at the floor is clipped to its box.
SdlRenderer::PreparedText SdlRenderer::PrepareText(const Item& item, int maxWidth) {
    PreparedText p;
    int px = item.fontPx;
    // A text of several lines is wrapped to its box; a single line is kept on one line unless
    // it may break.
    const bool lines = item.wrap || item.text->find('\n') != std::string::npos;
    const int wrap = lines ? std::max(1, maxWidth) : 0;
    p.fill = RenderSurface(*item.text, px, 0, wrap, item.align);
    if (p.fill != nullptr && !lines && p.fill->w > maxWidth && maxWidth > 0) {
        // Long numerals are set smaller so they stay on their plate.
        px = std::max(item.minPx, px * maxWidth / p.fill->w);
        SDL_FreeSurface(p.fill);
        p.fill = RenderSurface(*item.text, px, 0, wrap, item.align);
    }
    if (p.fill != nullptr && lines && p.fill->h > item.textH && item.textH > 0) {
        px = std::max(item.minPx, px * item.textH / p.fill->h);  // a long lesson is set smaller
        SDL_FreeSurface(p.fill);
        p.fill = RenderSurface(*item.text, px, 0, wrap, item.align);
    }
    p.px = px;
    if (p.fill != nullptr) {
        p.fits = lines ? p.fill->h <= item.textH : p.fill->w <= std::max(maxWidth, 1);
    }
    if (item.outlinePx > 0) {
        p.edge = RenderSurface(*item.text, px, item.outlinePx, wrap, item.align);
    }
    return p;
}

void SdlRenderer::Prewarm(engine::Scene& scene) {
    engine::LayoutScene(scene, {0, 0, kCanvasWidth, kCanvasHeight});
    Collect(scene);
    for (const Item& item : items_) {
        if (item.kind != Kind::Text) {
            continue;
        }
        TextKey key = KeyFor(item);
        if (prepared_.find(key) == prepared_.end()) {
            const int maxWidth = key.maxWidth;
            prepared_.emplace(std::move(key), PrepareText(item, maxWidth));
        }
    }
    items_.clear();
}

std::vector<SdlRenderer::TextFit> SdlRenderer::LastTexts() const {
    std::vector<TextFit> fits;
    for (const Item& item : previous_) {
        if (item.kind != Kind::Text) {
            continue;
        }
        auto it = texts_.find(KeyFor(item));
        if (it == texts_.end()) {
            continue;  // not drawn: outside every painted region
        }
        fits.push_back({item.widget, *item.text, it->second.px, item.minPx, it->second.fits});
    }
    return fits;
}

SDL_Surface* SdlRenderer::RenderSurface(const std::string& text, int fontPx, int outlinePx,
                                        int wrap, int align) {
    TTF_Font* font = fonts_ != nullptr ? fonts_->At(fontPx, outlinePx) : nullptr;
    if (font == nullptr) {
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    if (wrap > 0) {
        TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
    }
    return TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

SDL_Texture* SdlRenderer::ToTexture(SDL_Surface* surface, int& w, int& h) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// A disc of radius r in its colour with a smooth edge: the corners of every plate of that
// radius and colour.
SDL_Texture* SdlRenderer::DiscTexture(int r, const engine::Color& color) {
    const std::uint32_t rgba = Rgba(color);
    const auto key = std::make_pair(r, rgba);
    if (auto it = discs_.find(key); it != discs_.end()) {
        return it->second;
    }
    if (discs_.size() > 512) {  // panels that grow and shrink leave many radii behind
        for (auto& [k, texture] : discs_) {
            SDL_DestroyTexture(texture);
        }
        discs_.clear();
    }
    const int size = 2 * r;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    const std::uint32_t rgb = (rgba >> 8) & 0x00FFFFFFu;
    const float alpha = static_cast<float>(rgba & 0xFFu);
    const float radius = static_cast<float>(r);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the circle, sampled at the pixel centre.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - radius,
                                       static_cast<float>(y) + 0.5f - radius) -
                            radius;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            pixels[y * pitch + x] =
                (static_cast<std::uint32_t>(coverage * alpha + 0.5f) << 24) | rgb;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    discs_[key] = texture;
    return texture;
}

// Texts not drawn for a while go once there are many of them.
void SdlRenderer::PruneTextures() {
    constexpr std::size_t kKeep = 256;
    constexpr std::uint64_t kUnusedDraws = 120;
    if (texts_.size() <= kKeep) {
        return;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed + kUnusedDraws < draws_) {
            SDL_DestroyTexture(it->second.fill);
            SDL_DestroyTexture(it->second.edge);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
