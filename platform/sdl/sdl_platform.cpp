#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <future>
#include <utility>

#include "platform/busy_work.h"
#include "platform/decoded_pictures.h"
#include "platform/holder_pictures.h"
#include "platform/program_ending.h"
#include "platform/sdl/error_report.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

// SDL's video subsystem for as long as the window lives.
struct SdlVideo {
  SdlVideo() {
    // Double-clicks are told by the X server's event times, so the window is an X11 one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Without a GPU, SDL would push every window surface through a software
    // OpenGL: four times slower a picture, and a second copy of every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that comes with the window's focus is a click like any other.
    // Without this SDL drops a press handled just after a focus change, and
    // since this window handles a whole count's events at once, that can be
    // a click made more than a second after the focus came.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  ~SdlVideo() {
    if (ok) SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool ok = false;
};

struct SdlPlatform::Session {
  Session(const WindowDescription& form, DecodedPictures pictures_decoded)
      : window(form), input(form), decoded(std::move(pictures_decoded)) {}

  SdlWindow window;
  InputDispatcher input;
  DecodedPictures decoded;
  HolderPictures pictures;  // over `decoded`, so declared after it
  WindowHandlers* handlers = nullptr;
};

SdlPlatform::SdlPlatform(WindowDescription form) : form_(std::move(form)) {}

SdlPlatform::~SdlPlatform() = default;

int SdlPlatform::run(WindowHandlers& window) {
  // Decoding needs no window, so it runs while SDL connects to the display.
  auto decoding =
      std::async(std::launch::async, [this] { return DecodedPictures(form_.holders); });
  SdlVideo video;
  if (!video.ok) {
    std::fprintf(stderr, "helvin: no window can be opened here: %s\n", SDL_GetError());
    return 1;
  }
  InputDispatcher::enable_server_times();

  const ProgramEnding ending = run_until_end([&] {
    session_ = std::make_unique<Session>(form_, decoding.get());
    session_->handlers = &window;
    // Every picture is decoded, in the window's pixel format, before the
    // window shows; no pixels are decoded or converted again while it runs.
    for (const DecodedPictures::Entry& decoded : session_->decoded.entries()) {
      session_->pictures.add(decoded.holder_number,
                             session_->window.picture_over(decoded.size, decoded.pixels));
    }
    session_->window.show();
    window.Form_Activate();
  });
  if (ending.error) report(*ending.error, session_ ? session_->window.handle() : nullptr);
  session_.reset();
  return ending.status;
}

const Picture& SdlPlatform::holder_picture(int number) { return session_->pictures.at(number); }

Status SdlPlatform::show_picture(const Picture& picture) {
  if (session_->window.show_picture(static_cast<const SdlPicture&>(picture))) {
    return Status::success();
  }
  return {static_cast<int>(ErrorNumber::invalid_picture)};
}

void SdlPlatform::yield() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (session_->input.dispatch(event, *session_->handlers)) continue;
    if (event.type == SDL_QUIT) end_program(0);
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: end_program(0);
        case SDL_WINDOWEVENT_EXPOSED: session_->window.repaint(); break;
        default: break;
      }
    }
  }
}

Status SdlPlatform::hide_window() {
  if (session_->window.hide()) return Status::success();
  return {static_cast<int>(ErrorNumber::window_operation_failed)};
}

void SdlPlatform::busy_count(std::uint64_t iterations) { busy_iterations(iterations); }

}  // namespace platform::sdl
