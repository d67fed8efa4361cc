#include "backends/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

namespace sdl {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "geez-drop: %s\n", message.c_str());
    return 1;
}

double Seconds(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Opens the font found through fontconfig, checking that it really has the Ge'ez signs.
std::unique_ptr<FontCache> OpenGameFont(const std::filesystem::path& dataDir,
                                        std::string& problem) {
    const std::filesystem::path remembered = dataDir / "font-path";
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

class Window {
  public:
    Window(const WindowOptions& options, const WindowHooks& hooks)
        : options_(options), hooks_(hooks) {}
    ~Window();
    int Run();

  private:
    int Open();
    bool Prepare(std::string& problem);
    void HandleEvent(const SDL_Event& e);
    void Frame(double realTime);
    int Screenshot();
    engine::Vec2 ToCanvas(float x, float y) const;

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
    bool audioOpened_ = false;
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
    // While SDL talks to the display, a second thread reads the font, opens the store, builds
    // the scene, runs its first frame and renders the texts of the first screen: all of it
    // takes milliseconds and none of it needs the window.
    std::string problem;
    auto prepare = std::async(std::launch::async, [this, &problem] { return Prepare(problem); });
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        prepare.wait();
        return Fail(std::string("cannot open a window: ") + SDL_GetError() +
                    "\n(no display? geez-drop --headless --autoplay runs without one)");
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Ge'ez Drop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    sdlRenderer_ =
        window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    const bool prepared = prepare.get();
    if (!prepared) {
        return Fail(problem +
                    ".\nThe game needs a font with Ge'ez numerals; on Debian: apt-get install " +
                    kFontPackage);
    }
    if (window_ == nullptr || sdlRenderer_ == nullptr) {
        return Fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    renderer_->AttachRenderer(sdlRenderer_);
    return 0;
}

bool Window::Prepare(std::string& problem) {
    if (TTF_Init() != 0) {
        problem = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    fonts_ = OpenGameFont(options_.dataDir, problem);
    if (fonts_ == nullptr) {
        return false;
    }
    prefs_ = std::make_unique<engine::PreferenceStore>(log_);
    prefs_->Open(options_.dataDir / "prefs.db");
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
    engine_->LoadScene(0);
    engine_->RunFrame(0);
    renderer_ = std::make_unique<SdlRenderer>(fonts_.get(), options_.width, options_.height);
    if (engine::Scene* scene = engine_->activeScene()) {
        renderer_->Prewarm(*scene);
    }
    return true;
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
        return;
    }
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    input_->Handle(e, ww, wh);
}

void Window::Frame(double realTime) {
    if (hooks_.beforeFrame) {
        hooks_.beforeFrame(*engine_, *input_);
    }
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
    for (int i = 0; i < options_.frames; ++i) {
        const int rate = std::max(1, engine_->time().targetFrameRate);
        if (hooks_.beforeFrame) {
            hooks_.beforeFrame(*engine_, *input_);
        }
        engine_->RunFrame(static_cast<double>(i) / rate);
        if (hooks_.shotReady && hooks_.shotReady(*engine_)) {
            break;
        }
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

int Window::Run() {
    if (const int status = Open(); status != 0) {
        return status;
    }
    if (options_.screenshot) {
        return Screenshot();
    }
    const std::uint64_t start = SDL_GetPerformanceCounter();
    double next = 0;
    while (running_) {
        SDL_Event e;
        const double wait = next - Seconds(start);
        if (wait > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000)))) {
            HandleEvent(e);
        }
        while (SDL_PollEvent(&e)) {
            HandleEvent(e);
        }
        const double now = Seconds(start);
        if (now < next || !running_) {
            continue;
        }
        Frame(now);
        if (!audioOpened_) {
            audioOpened_ = true;  // after the first picture, so the window comes up fast
            if (sdlAudio_ != nullptr) {
                sdlAudio_->Open();
            }
        }
        next += 1.0 / std::max(1, engine_->time().targetFrameRate);
        if (next < now) {
            next = now;  // fell behind (a stall): do not race to catch up
        }
    }
    return 0;
}

}  // namespace

int RunWindow(const WindowOptions& options, const WindowHooks& hooks) {
    Window window(options, hooks);
    return window.Run();
}

}  // namespace sdl
