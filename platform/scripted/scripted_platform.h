#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/holder_pictures.h"
#include "platform/platform.h"
#include "platform/window_description.h"
#include "platform/window_input.h"

// A backend with no window, for tests: it replays input at given yields, like
// a game's demo playback, and records every picture shown, every yield and
// every count.
namespace platform::scripted {

// A script replays what a person does, as every backend hands it over.
using platform::Click;
using platform::DoubleClick;
using platform::Input;
using platform::KeyTyped;
using platform::MouseMove;

struct Shown {
  int slot;               // holder number - 1
  std::uint64_t content;  // picture_content() of the picture's decoded pixels
};
// An assignment to the picture area that the script made fail.
struct ShowFailed {
  int slot;
  int error;
};
struct Yielded {
  long number;  // counted from 1 over the whole run
};
struct Counted {
  std::uint64_t iterations;
};
using Step = std::variant<Shown, ShowFailed, Yielded, Counted>;

// What tells one picture from another: a digest of its decoded pixels, so that
// two holders carrying the same picture look alike and no holder number leaks in.
std::uint64_t picture_content(std::span<const std::uint8_t> pixels);

// The window activates, takes 23 more pictures with a yield after each, then
// every pass of the loop ends in one yield: pass p's yield is number 23 + p.
inline constexpr long kSetupYields = 23;
inline long yield_of_pass(long pass) { return kSetupYields + pass; }

struct Script {
  // The inputs handled in the yield with that number, in order.
  std::map<long, std::vector<Input>> inputs;
  // The run stops in the yield of this pass, after its inputs (0: never).
  long passes = 0;
  // Whether the counts do the real work of the frame delay or only record it.
  bool real_work = false;
  Status window_operation = Status::success();
  // Called after each pass of the loop, as its count begins, with the pass's number.
  std::function<void(long pass)> after_each_pass;
  // The assignment to the picture area with this number (counted from 1 over
  // the whole run, the set-up's first picture included) fails with `error`.
  struct FailingShow {
    long show;
    int error;
  };
  std::optional<FailingShow> failing_show;
  // A holder whose picture cannot be taken (0: none): it is left out of the
  // built window, so asking for it fails as it would for a holder not there.
  int refused_holder = 0;
};

struct Recording {
  std::vector<Step> steps;
  // How the run ended: stopped by the script (no status), or ended by the
  // program, with its status and the runtime error that ended it, if any.
  bool stopped_by_script = false;
  int status = 0;
  std::optional<int> error_number;
  std::string error_source;

  std::vector<int> shown_slots() const;
  std::vector<std::uint64_t> shown_contents() const;
  long yields() const;
  std::vector<std::uint64_t> counts() const;
};

class ScriptedPlatform final : public Platform {
 public:
  ScriptedPlatform(WindowDescription form, Script script);

  // Decodes the holders' pictures, activates `window` and runs it until the
  // script stops it or the program ends.
  Recording run(WindowHandlers& window);

  const Picture& holder_picture(int number) override;
  Status show_picture(const Picture& picture) override;
  void yield() override;
  Status hide_window() override;
  void busy_count(std::uint64_t iterations) override;

 private:
  WindowDescription form_;
  Script script_;
  HolderPictures pictures_;
  WindowHandlers* window_ = nullptr;
  Recording recording_;
  long shows_ = 0;
  long yields_ = 0;
  long passes_ = 0;
};

}  // namespace platform::scripted
