#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/busy_work.h"
#include "platform/decoded_pictures.h"
#include "platform/holder_pictures.h"
#include "platform/pictures_decoding.h"
#include "platform/program_ending.h"
#include "platform/sdl/error_report.h"
#include "platform/sdl/forked_children.h"
#include "platform/sdl/event_backlog.h"
#include "platform/sdl/named_screen.h"
#include "platform/sdl/screen_depth.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/session_bus.h"

namespace platform::sdl {

// SDL's video subsystem for as long as the window lives.
struct SdlVideo {
  SdlVideo() {
    // Double-clicks are told by the X server's event times, so the window is an X11 one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Without a GPU, SDL would push every window surface through a software
    // OpenGL: four times slower a picture, and a second copy of every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The X server itself keeps sending a drag's moves outside the window
    // until the button goes up. SDL's own capture would hold the pointer
    // until this window reads the release, a whole count later, keeping it
    // from every other window meanwhile.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The window only shows a picture; it has no reason to keep the screen
    // from blanking or locking.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL would turn SIGINT and SIGTERM into a quit event, which waits for the
    // next yield: up to seconds in a count, for ever in the error message box
    // or while the X server does not answer. Left alone, they end the program
    // at once, as SIGHUP does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    keep_sdl_to_named_screen();
    initialised = SDL_Init(SDL_INIT_VIDEO) == 0;
    ok = initialised && screen_shows_pictures();
  }
  ~SdlVideo() {
    if (initialised) SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool initialised = false;
  bool ok = false;  // and the screen can show the pictures
};

struct SdlPlatform::Session {
  Session(const WindowDescription& form, DecodedPictures pictures_decoded)
      : window(form), events(InputTranslator(form)), decoded(std::move(pictures_decoded)) {
    report_pointer_as_core_events(window.handle());
  }

  SdlWindow window;
  EventBacklog events;
  std::vector<WindowEvent> taken;  // by the yield, from `events`
  DecodedPictures decoded;
  HolderPictures pictures;  // over `decoded`, so declared after it
  WindowHandlers* handlers = nullptr;
};

SdlPlatform::SdlPlatform(WindowDescription form) : form_(std::move(form)) {}

SdlPlatform::~SdlPlatform() = default;

int SdlPlatform::run(WindowHandlers& window) {
  keep_a_session_bus_from_starting();
  end_forked_children_with_program();
  // Decoding needs no window, so it runs while SDL connects to the display.
  PicturesDecoding decoding(form_.holders);
  SdlVideo video;
  if (!video.ok) {
    std::fprintf(stderr, "helvin: no window can be opened here: %s\n", SDL_GetError());
    return 1;
  }

  const ProgramEnding ending = run_until_end([&] {
    session_ = std::make_unique<Session>(form_, decoding.take());
    session_->handlers = &window;
    // Every picture is decoded before the window shows, and none again while
    // it runs: on 24- and 30-bit screens in the window's own pixel layout,
    // so that showing one is a copy; a 15- or 16-bit screen's layout is made
    // as each is shown, which keeps a second copy of all of them out of memory.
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
  session_->events.take(session_->taken);
  bool exposed = false;
  for (const WindowEvent& event : session_->taken) {
    if (const auto* input = std::get_if<Input>(&event)) {
      deliver(*input, *session_->handlers);
    } else if (std::holds_alternative<CloseRequest>(event)) {
      end_program(0);
    } else {
      exposed = true;
    }
  }
  // One drawing mends every part exposed since the last picture.
  if (exposed) session_->window.repaint();
}

Status SdlPlatform::hide_window() {
  if (session_->window.hide()) return Status::success();
  return {static_cast<int>(ErrorNumber::window_operation_failed)};
}

void SdlPlatform::busy_count(std::uint64_t iterations) { busy_iterations(iterations); }

}  // namespace platform::sdl
