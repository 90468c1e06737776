#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "platform/window_description.h"

namespace platform::sdl {

// The desktop backend: an SDL2 window on X11. No SDL type shows through.
class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(WindowDescription form);
  ~SdlPlatform() override;

  // Builds the window with its decoded pictures, shows it, activates `window`,
  // and returns the program's exit status once it ends. A runtime error is
  // reported on standard error and in a message box.
  int run(WindowHandlers& window);

  const Picture& holder_picture(int number) override;
  Status show_picture(const Picture& picture) override;
  void yield() override;
  Status hide_window() override;
  void busy_count(std::uint64_t iterations) override;

 private:
  struct Session;
  WindowDescription form_;
  std::unique_ptr<Session> session_;
};

}  // namespace platform::sdl
