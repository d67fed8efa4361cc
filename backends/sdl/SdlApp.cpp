#include "backends/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/FontFinder.h"
#include "backends/sdl/IconFile.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/WindowPlacement.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include "backends/web/WebPage.h"
#endif

namespace sdl {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "geez-drop: %s\n", message.c_str());
    return 1;
}

// SDL's video drivers that draw into memory only.
bool IsInvisible(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// However quiet the screen, a frame at least this often.
constexpr double kLongestSleep = 1.0;

double Seconds(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The window's size and place, remembered between runs.
constexpr const char* kWindowX = "window_x";
constexpr const char* kWindowY = "window_y";
constexpr const char* kWindowWidth = "window_width";
constexpr const char* kWindowHeight = "window_height";

struct StoredWindow {
    std::optional<Box> size;
    std::optional<Box> position;
};

StoredWindow ReadStoredWindow(const engine::PreferenceStore& prefs) {
    StoredWindow stored;
    if (prefs.HasKey(kWindowWidth) && prefs.HasKey(kWindowHeight)) {
        stored.size = Box{0, 0, prefs.GetInt(kWindowWidth), prefs.GetInt(kWindowHeight)};
    }
    if (prefs.HasKey(kWindowX) && prefs.HasKey(kWindowY)) {
        stored.position = Box{prefs.GetInt(kWindowX), prefs.GetInt(kWindowY), 0, 0};
    }
    return stored;
}

std::vector<Display> Displays() {
    std::vector<Display> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        SDL_Rect usable{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) {
            continue;
        }
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) {
            usable = bounds;
        }
        displays.push_back(
            {{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return displays;
}

// Opens the font found through fontconfig, checking that it really has the Ge'ez signs.
std::unique_ptr<FontCache> OpenGameFont(const std::filesystem::path& dataDir,
                                        std::string& problem) {
    const std::filesystem::path remembered =
        dataDir.empty() ? std::filesystem::path() : dataDir / "font-path";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const FontSearch search = FindGameFont(remembered);
        if (!search.font) {
            problem = search.problem;
            return nullptr;
        }
        auto fonts = FontCache::Load(*search.font, problem);
        if (fonts != nullptr && fonts->HasGlyph(0x1369) && fonts->HasGlyph(0x137B)) {
            return fonts;
        }
        problem = "the font " + search.font->string() + " cannot be used";
        std::error_code ec;
        std::filesystem::remove(remembered, ec);  // a stale memory: search again
        if (!search.fromMemory) {
            break;
        }
    }
    return nullptr;
}

struct FoundFont {
    std::unique_ptr<FontCache> fonts;
    std::string problem;
};

FoundFont LoadGameFont(const std::filesystem::path& dataDir) {
    FoundFont found;
    if (TTF_Init() != 0) {
        found.problem = std::string("cannot start the font renderer: ") + TTF_GetError();
        return found;
    }
    found.fonts = OpenGameFont(dataDir, found.problem);
    return found;
}

#ifdef __EMSCRIPTEN__
constexpr std::launch kAlongside = std::launch::deferred;  // no threads: done when needed
#else
constexpr std::launch kAlongside = std::launch::async;
#endif

class Window {
  public:
    Window(const WindowOptions& options, const WindowHooks& hooks)
        : options_(options), hooks_(hooks) {}
    ~Window();
    int Run();
    void BeforeClose();

  private:
    int Open();
    bool Prepare(std::string& problem);
    void HandleEvent(const SDL_Event& e);
    void RaiseAppState(std::uint8_t windowEvent);
    void Frame(double realTime);
    // The loop: wait (the only place that sleeps), then one pass (events, then a frame if one
    // is due), callable on its own where something else does the waiting.
    void WaitForWork();
    void RunOnePass();
    void ReadEvents();
    double NextFrameDue() const;
    void PaceAfterFrame(double now);
    void AfterFirstFrame();
    int Screenshot();
    engine::Vec2 ToCanvas(float x, float y) const;
    Box PlaceTheWindow();
    void SetIcon();
    static void ReturnFreedMemory();
#ifdef __EMSCRIPTEN__
    // The browser runs the loop: a pass per animation frame while the engine has work, nothing
    // blocks. With nothing due for a while the loop naps: the browser stops calling it until a
    // timer at the next frame due, or until an event comes.
    static void BrowserPass(void* self);
    void BrowserPass();
    void NapUntilDue();
    static void WakeFromNap(void* self);
    static int WakeOnEvent(void* self, SDL_Event* e);
    void Wake();
    bool audioOpened_ = false;
    bool napping_ = false;
    long napTimer_ = 0;
#endif
    void ToggleFullscreen();
    void RememberWindow();
    void KeepFrameOnScreen();
    void ToggleOwnFullscreen();

    const WindowOptions& options_;
    const WindowHooks& hooks_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<FontCache> fonts_;
    engine::Log log_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::AudioDevice> audio_;
    SdlAudioDevice* sdlAudio_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::uint64_t drawnVersion_ = 0;
    bool needFull_ = true;
    bool running_ = true;
    // The loop's clock and pacing: frames at most at the target rate, and only when the
    // engine has something due, an event came, or a sound is about to end.
    std::uint64_t start_ = 0;
    bool firstFrameDone_ = false;
    double lastFrame_ = 0;
    double nextSlot_ = 0;
    bool eventsCame_ = false;
    std::optional<SDL_Event> woken_;  // the event the wait ended with
    double audioDue_ = std::numeric_limits<double>::infinity();
    // The stored window, read by the preparing thread and handed to the window's.
    std::promise<StoredWindow> stored_;
    std::vector<std::string> placeNotes_;  // why a remembered size or place was not used
    // Frames left in which the window waits for the desktop to say how big its frame is; a
    // first window is then kept on the screen with it.
    int frameWaits_ = 90;
    bool firstWindow_ = false;
    // Whether a window manager framed the window. Without one nothing answers a fullscreen
    // request, so F11 makes the window as big as the display itself, and this is where it was.
    bool framed_ = false;
    std::optional<Box> beforeOwnFullscreen_;
};

Window::~Window() {
    renderer_.reset();
    engine_.reset();  // the scene goes before the devices it uses
    audio_.reset();
    fonts_.reset();
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    TTF_Quit();
    SDL_Quit();
}

int Window::Open() {
    log_.SetEchoLevel(engine::LogLevel::Error);  // the game's information lines stay in the log
    // A driver the player chose by name is theirs to choose; otherwise SDL's fall-back to a
    // window nobody sees means there is no display.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen != nullptr && *chosen != '\0';
    if (options_.screenshot) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // Parsing the X compose table costs start-up time and the game takes no typed text.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The loop reads the queue itself once a pass; SDL's marker events would only wake it.
    SDL_SetHint("SDL_POLL_SENTINEL", "0");
    // While SDL talks to the display, a second thread opens the stores, builds the scene, runs
    // its first frame and renders the texts of the first screen (a third finds and reads the
    // font meanwhile): all of it takes milliseconds and none of it needs the window.
    std::string problem;
#ifdef __EMSCRIPTEN__
    // No threads in the browser: the preparing is done first, then the window.
    std::promise<bool> preparedNow;
    preparedNow.set_value(Prepare(problem));
    auto prepare = preparedNow.get_future();
#else
    auto prepare = std::async(std::launch::async, [this, &problem] { return Prepare(problem); });
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        prepare.wait();
        return Fail(std::string("cannot open a window: ") + SDL_GetError() +
                    "\n(no display? geez-drop --headless --autoplay runs without one)");
    }
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !options_.screenshot && !driverChosen && driver != nullptr && IsInvisible(driver)) {
        prepare.wait();
        return Fail(std::string("no display to open a window on (SDL found only its ") + driver +
                    " driver): set DISPLAY or WAYLAND_DISPLAY, or run geez-drop --headless "
                    "--autoplay, which needs none");
    }
    const Box place = PlaceTheWindow();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Ge'ez Drop", place.x, place.y, place.w, place.h, flags);
    sdlRenderer_ =
        window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (sdlRenderer_ != nullptr) {
        // While the preparing thread finishes, the window's new picture memory is touched once,
        // so the first frame paints into pages that are already there. Nothing is shown yet.
        SDL_RenderClear(sdlRenderer_);
        SDL_RenderFlush(sdlRenderer_);
    }
    const bool prepared = prepare.get();
    for (const std::string& note : placeNotes_) {
        log_.Info(note);  // now that the preparing thread is done with the log
    }
    if (!prepared) {
        return Fail(problem +
                    ".\nThe game needs a font with Ge'ez numerals; on Debian: apt-get install " +
                    kFontPackage);
    }
    if (window_ == nullptr || sdlRenderer_ == nullptr) {
        return Fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    renderer_->AttachRenderer(sdlRenderer_);
    return 0;
}

bool Window::Prepare(std::string& problem) {
    // The font is looked for alongside the stores: on a first start fontconfig's search takes
    // about as long as making the store files, and neither needs the other.
    auto font = std::async(kAlongside, [dir = options_.dataDir] { return LoadGameFont(dir); });
    prefs_ = std::make_unique<engine::PreferenceStore>(log_);
    if (options_.dataDir.empty()) {
        prefs_->OpenInMemory();  // no data folder: the caller said this game saves nothing
    } else {
        prefs_->Open(options_.dataDir / "prefs.db");
    }
    const StoredWindow stored = ReadStoredWindow(*prefs_);
    stored_.set_value(stored);
    // The first screen's texts are rendered for the size the window will most likely have (the
    // one it had last time, or the first window's); should the displays decide otherwise, they
    // are rendered again for the first picture.
    Box guess{0, 0, options_.width, options_.height};
    if (stored.size && !options_.screenshot && stored.size->w >= kMinWidth &&
        stored.size->h >= kMinHeight) {
        guess = *stored.size;
    }
    if (options_.screenshot) {
        audio_ = std::make_unique<engine::NullAudioDevice>();
    } else {
        auto device = std::make_unique<SdlAudioDevice>(log_, options_.assetsFolder / "sounds");
        sdlAudio_ = device.get();
        audio_ = std::move(device);
    }
    input_ = std::make_unique<SdlInput>([this](float x, float y) { return ToCanvas(x, y); });
    engine_ = std::make_unique<engine::Engine>(log_, *prefs_, *audio_, *input_);
    platform_ = std::make_unique<SdlPlatform>(log_);
    engine_->SetPlatform(platform_.get());
    engine_->SetAssetsFolder(options_.assetsFolder);
    hooks_.addScenes(*engine_);
    FoundFont found = font.get();
    if (found.fonts == nullptr) {
        problem = found.problem;
        return false;  // before the scene starts: without a font the game does not begin
    }
    fonts_ = std::move(found.fonts);
    engine_->LoadScene(0);
    engine_->RunFrame(0);
    renderer_ = std::make_unique<SdlRenderer>(fonts_.get(), guess.w, guess.h);
    if (engine::Scene* scene = engine_->activeScene()) {
        renderer_->Prewarm(*scene);
    }
    return true;
}

// Where the window opens: the size and place the player left it at, when that still fits the
// displays, else a portrait window as tall as the screen allows. A screenshot is always drawn at
// the same size.
Box Window::PlaceTheWindow() {
    const StoredWindow stored = stored_.get_future().get();
    Box place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
              options_.width, options_.height};
    if (!options_.screenshot) {
        place = PlaceWindow(stored.size, stored.position, Displays());
        firstWindow_ = !stored.size && !stored.position;
        if (stored.size && (stored.size->w != place.w || stored.size->h != place.h)) {
            placeNotes_.push_back("the remembered window size " + std::to_string(stored.size->w) +
                                  "x" + std::to_string(stored.size->h) +
                                  " does not fit the display; it opens at " +
                                  std::to_string(place.w) + "x" + std::to_string(place.h));
        }
        if (stored.position && (stored.position->x != place.x || stored.position->y != place.y)) {
            placeNotes_.push_back(
                "the remembered window place " + std::to_string(stored.position->x) + "," +
                std::to_string(stored.position->y) + " is off every display; it opens centred");
        }
    }
    return place;
}

// The icon is drawn by our own build-time tool; without it the window goes on with the
// desktop's default.
void Window::SetIcon() {
    const std::filesystem::path path = options_.assetsFolder / "icon.bmp";
    if (const std::string problem = IconProblem(path); !problem.empty()) {
        log_.Error("no window icon: refused " + path.string() + " (" + problem + ")");
        return;
    }
    SDL_Surface* icon = SDL_LoadBMP(path.string().c_str());
    if (icon == nullptr) {
        log_.Error("no window icon: cannot load " + path.string() + " (" + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::ToggleFullscreen() {
    if (!framed_ || beforeOwnFullscreen_) {
        ToggleOwnFullscreen();
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        RememberWindow();  // the size to come back to, also if the game ends in fullscreen
    }
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log_.Error(std::string("cannot change to fullscreen: ") + SDL_GetError());
    }
    needFull_ = true;
}

// With no window manager the window itself takes the whole display, and comes back after.
void Window::ToggleOwnFullscreen() {
    if (beforeOwnFullscreen_) {
        const Box back = *beforeOwnFullscreen_;
        beforeOwnFullscreen_.reset();
        SDL_SetWindowSize(window_, back.w, back.h);
        SDL_SetWindowPosition(window_, back.x, back.y);
    } else {
        RememberWindow();
        Box now;
        SDL_GetWindowPosition(window_, &now.x, &now.y);
        SDL_GetWindowSize(window_, &now.w, &now.h);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
            log_.Error(std::string("cannot change to fullscreen: ") + SDL_GetError());
            return;
        }
        beforeOwnFullscreen_ = now;
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    needFull_ = true;
}

// A first window was placed with room for a guessed frame; once the desktop has framed it, the
// real frame must lie on the screen too (a tall title bar would push its foot off the bottom).
void Window::KeepFrameOnScreen() {
    Borders frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
            0 ||
        frame == Borders{}) {
        --frameWaits_;  // not framed yet, or no desktop frames it at all
        return;
    }
    frameWaits_ = 0;
    framed_ = true;
    if (!firstWindow_) {
        return;  // the player's own place stays
    }
    Box inside;
    SDL_GetWindowPosition(window_, &inside.x, &inside.y);
    SDL_GetWindowSize(window_, &inside.w, &inside.h);
    if (const std::optional<Box> fit = sdl::KeepFrameOnScreen(inside, frame, Displays())) {
        log_.Info("the window's frame reaches off the screen; it moves to " +
                  std::to_string(fit->x) + "," + std::to_string(fit->y) + " at " +
                  std::to_string(fit->w) + "x" + std::to_string(fit->h));
        SDL_SetWindowSize(window_, fit->w, fit->h);
        SDL_SetWindowPosition(window_, fit->x, fit->y);
    }
}

// Stores the window's size and place, unless it is fullscreen (then what was stored on the way
// in stays).
void Window::RememberWindow() {
    if (window_ == nullptr || options_.screenshot || beforeOwnFullscreen_ ||
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // The desktop puts a new window's frame, not its inside, at the place asked for: keep the
    // frame's corner, so the window does not creep down by a title bar every run.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
    const std::pair<const char*, int> values[] = {
        {kWindowX, x}, {kWindowY, y}, {kWindowWidth, w}, {kWindowHeight, h}};
    for (const auto& [key, value] : values) {
        if (prefs_->GetInt(key, value + 1) != value) {
            prefs_->SetInt(key, value);
        }
    }
}

engine::Vec2 Window::ToCanvas(float x, float y) const {
    int ww = 1;
    int wh = 1;
    int ow = 1;
    int oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    return renderer_->OutputToCanvas({x * static_cast<float>(ow) / static_cast<float>(ww),
                                      y * static_cast<float>(oh) / static_cast<float>(wh)});
}

void Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        running_ = false;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
            renderer_->SetOutputSize(w, h);
            needFull_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            needFull_ = true;
        }
        RaiseAppState(e.window.event);
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
        ToggleFullscreen();
        return;
    }
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    input_->Handle(e, ww, wh);
}

// Focus and minimising tell the game whether the player is looking at it. The state is read
// from the window as it is now (a window restored without the focus is still away), and only
// a change is raised: a restore and a focus that come together are one return.
void Window::RaiseAppState(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            break;
        default:
            return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    const bool inFront =
        (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0;
    const engine::AppState state =
        inFront ? engine::AppState::Foreground : engine::AppState::Background;
    if (state != engine_->appState()) {
        engine_->appStateChanged().Raise(state);
    }
}

void Window::Frame(double realTime) {
    if (hooks_.beforeFrame) {
        hooks_.beforeFrame(*engine_, *input_);
    }
    platform_->DeliverFailures();
    engine_->RunFrame(realTime);
    if (engine_->quitRequested()) {
        running_ = false;
    }
    engine::Scene* scene = engine_->activeScene();
    if (scene == nullptr || (!needFull_ && engine_->visualVersion() == drawnVersion_)) {
        return;  // nothing visible changed: no drawing at all
    }
    renderer_->Draw(*scene, needFull_);
    drawnVersion_ = engine_->visualVersion();
    needFull_ = false;
}

int Window::Screenshot() {
    // A fixed step, like the headless runner, so the same seed gives the same picture.
    bool ready = false;
    for (int i = 0; i < options_.frames; ++i) {
        const int rate = std::max(1, engine_->time().targetFrameRate);
        if (hooks_.beforeFrame) {
            hooks_.beforeFrame(*engine_, *input_);
        }
        engine_->RunFrame(static_cast<double>(i) / rate);
        if (hooks_.shotReady && hooks_.shotReady(*engine_)) {
            ready = true;
            break;
        }
    }
    if (hooks_.shotReady && !ready && hooks_.shotMissed) {
        return Fail("no screenshot: " + hooks_.shotMissed(*engine_, options_.frames));
    }
    renderer_->Draw(*engine_->activeScene(), true);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    // The PNG writer is loaded only here, so the game itself starts without the image libraries.
    void* images = SDL_LoadObject("libSDL2_image-2.0.so.0");
    using SavePng = int (*)(SDL_Surface*, const char*);
    auto save = images != nullptr
                    ? reinterpret_cast<SavePng>(SDL_LoadFunction(images, "IMG_SavePNG"))
                    : nullptr;
    if (save == nullptr) {
        return Fail(
            "cannot write screenshots without SDL2_image; on Debian: apt-get install "
            "libsdl2-image-2.0-0");
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0 ||
        save(shot, options_.screenshot->c_str()) != 0) {
        SDL_FreeSurface(shot);
        return Fail("cannot write the screenshot " + options_.screenshot->string() + ": " +
                    SDL_GetError());
    }
    SDL_FreeSurface(shot);
    std::printf("%s\n", options_.screenshot->c_str());
    return 0;
}

// Starting up frees a good deal: the preparing thread's font and text work, the sound files
// read in pieces. Handing those pages back keeps the game's memory to what it goes on using.
void Window::ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// When the next frame should run, on the loop's clock. Never sooner than the frame rate allows;
// at once after events; else when the engine's next deadline comes (a routine's wait, a timer,
// the banner's next lesson), when a sound ends (so the device can stop), and at least once a
// second for anything that watches the clock without saying so.
double Window::NextFrameDue() const {
    if (!firstFrameDone_) {
        return 0;
    }
    if (eventsCame_ || hooks_.beforeFrame) {
        return nextSlot_;  // the built-in player acts before every frame, as a hand on the mouse
    }
    double due = std::min({engine_->NextDeadline(), audioDue_, lastFrame_ + kLongestSleep});
    return std::max(nextSlot_, due);
}

// Sleeps until the next frame is due or an event comes; the events are read in the pass.
void Window::WaitForWork() {
    const double wait = NextFrameDue() - Seconds(start_);
    if (wait <= 0) {
        SDL_PumpEvents();
        return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000))) != 0) {
        woken_ = e;
    }
}

// Takes every event already read from the display, without asking the display again.
void Window::ReadEvents() {
    if (woken_) {
        eventsCame_ = true;
        HandleEvent(*woken_);
        woken_.reset();
    }
    std::array<SDL_Event, 32> events{};
    int count = 0;
    while ((count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT,
                                   SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        eventsCame_ = true;
        for (int i = 0; i < count; ++i) {
            HandleEvent(events[static_cast<std::size_t>(i)]);
        }
    }
}

void Window::RunOnePass() {
    ReadEvents();
    const double now = Seconds(start_);
    if (!running_ || now < NextFrameDue()) {
        return;
    }
    eventsCame_ = false;
    Frame(now);
    if (frameWaits_ > 0) {
        KeepFrameOnScreen();
    }
    if (!firstFrameDone_) {
        if (hooks_.firstPicture && !hooks_.firstPicture(*engine_)) {
            running_ = false;
        }
        AfterFirstFrame();
    }
    PaceAfterFrame(now);
    audioDue_ = sdlAudio_ != nullptr ? now + sdlAudio_->StopWhenSilent(now)
                                     : std::numeric_limits<double>::infinity();
}

// After a frame: the next may come one frame time later, at the earliest.
void Window::PaceAfterFrame(double now) {
    firstFrameDone_ = true;
    lastFrame_ = now;
    const double period = 1.0 / std::max(1, engine_->time().targetFrameRate);
    nextSlot_ += period;
    if (nextSlot_ <= now) {
        nextSlot_ = now + period;  // slept, or fell behind: do not race to catch up
    }
}

void Window::AfterFirstFrame() {
    // After the first picture, so the window comes up fast.
    SetIcon();
    if (sdlAudio_ != nullptr) {
        sdlAudio_->Open();
    }
    ReturnFreedMemory();
}

int Window::Run() {
    if (const int status = Open(); status != 0) {
        return status;
    }
    if (options_.screenshot) {
        return Screenshot();
    }
    start_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // SDL queues an event inside the browser's own event handler, and calls this there.
    SDL_AddEventWatch(&Window::WakeOnEvent, this);
    // Never returns: the browser calls BrowserPass at animation frames from here on, and this
    // window (on the stack below) stays for the page's life.
    emscripten_set_main_loop_arg(&Window::BrowserPass, this, 0, 1);
#endif
    while (running_) {
        WaitForWork();
        RunOnePass();
    }
    RememberWindow();
    return 0;
}

void Window::BeforeClose() {
    if (hooks_.beforeClose && engine_ != nullptr) {
        hooks_.beforeClose(*engine_);
    }
}

#ifdef __EMSCRIPTEN__
void Window::BrowserPass(void* self) {
    static_cast<Window*>(self)->BrowserPass();
}

void Window::BrowserPass() {
    SDL_PumpEvents();
    ReadEvents();
    if (!running_) {
        BeforeClose();
        emscripten_cancel_main_loop();
        web::SayGoodbye();
        return;
    }
    // Sound starts once the page has made the sounds and the player has touched the page.
    if (!audioOpened_ && sdlAudio_ != nullptr && web::SoundsMayStart()) {
        audioOpened_ = true;
        sdlAudio_->Open();
    }
    const double now = Seconds(start_);
    if (now >= NextFrameDue()) {
        const bool first = !firstFrameDone_;
        eventsCame_ = false;
        Frame(now);
        PaceAfterFrame(now);
        if (first) {
            web::FirstFrameShown();
        }
    }
    if (running_) {
        NapUntilDue();
    }
}

// A still screen costs the page nothing: with no frame due for a while the browser stops
// calling the loop (an empty animation frame still costs the page a frame of its own), and a
// timer or the next event brings it back. A frame due sooner is left to the animation frames.
void Window::NapUntilDue() {
    const double period = 1.0 / std::max(1, engine_->time().targetFrameRate);
    const double wait = NextFrameDue() - Seconds(start_);
    if (wait < 2 * period || web::LoopReleased()) {
        return;
    }
    emscripten_pause_main_loop();
    napping_ = true;
    // Woken a frame early: the animation frame it resumes with comes up to a frame later.
    napTimer_ = emscripten_set_timeout(&Window::WakeFromNap, (wait - period) * 1000, this);
}

void Window::WakeFromNap(void* self) {
    static_cast<Window*>(self)->Wake();
}

int Window::WakeOnEvent(void* self, SDL_Event* /*e*/) {
    static_cast<Window*>(self)->Wake();
    return 0;
}

void Window::Wake() {
    if (!napping_ || web::LoopReleased()) {
        return;  // running already, or another tab has the game
    }
    napping_ = false;
    emscripten_clear_timeout(napTimer_);
    emscripten_resume_main_loop();
}
#endif

}  // namespace

int RunWindow(const WindowOptions& options, const WindowHooks& hooks) {
    Window window(options, hooks);
    const int status = window.Run();
    window.BeforeClose();
    return status;
}

}  // namespace sdl
