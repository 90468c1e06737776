#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "animation/helvin.h"
#include "animation/helvin_form.h"
#include "platform/scripted/scripted_platform.h"

namespace scripted = platform::scripted;

// A window driven by a script, kept alive after the run so that a test can
// read both what it showed and the state it ended in.
struct ScriptedRun {
  ScriptedRun(platform::WindowDescription form, scripted::Script script)
      : platform(std::move(form), std::move(script)), window(platform) {}

  scripted::ScriptedPlatform platform;
  Helvin window;
  scripted::Recording recording;
};

inline std::unique_ptr<ScriptedRun> run_script(scripted::Script script,
                                               platform::WindowDescription form = helvin_form()) {
  auto run = std::make_unique<ScriptedRun>(std::move(form), std::move(script));
  run->recording = run->platform.run(run->window);
  return run;
}

// Builds the script's inputs, phrased as a user would: what was typed or done
// while a pass's picture was showing (its yield), or during the set-up.
class ScriptBuilder {
 public:
  ScriptBuilder& during_setup_yield(long yield, std::initializer_list<scripted::Input> inputs) {
    append(yield, inputs);
    return *this;
  }
  ScriptBuilder& after_pass(long pass, std::initializer_list<scripted::Input> inputs) {
    append(scripted::yield_of_pass(pass), inputs);
    return *this;
  }
  ScriptBuilder& passes(long count) {
    script_.passes = count;
    return *this;
  }
  scripted::Script build() const { return script_; }

 private:
  void append(long yield, std::initializer_list<scripted::Input> inputs) {
    auto& at = script_.inputs[yield];
    at.insert(at.end(), inputs);
  }
  scripted::Script script_;
};

inline scripted::KeyTyped key(char typed) { return {static_cast<std::int16_t>(typed)}; }
inline scripted::KeyTyped key_code(int code) { return {static_cast<std::int16_t>(code)}; }
inline scripted::MouseMove move_to(float x, float y) { return {x, y}; }
inline constexpr scripted::Click click{};
inline constexpr scripted::DoubleClick double_click{};

// The slots shown by passes 1, 2, ... (the set-up's slot 0 left out).
inline std::vector<int> pass_slots(const scripted::Recording& recording) {
  std::vector<int> slots = recording.shown_slots();
  if (!slots.empty()) slots.erase(slots.begin());
  return slots;
}
