/*
 * Provides a headless Platform that replays a Script and writes each picture shown, yield and
 * count into a Recording as an ordered list of Step variants. run decodes the holders' pictures,
 * stores a content digest for each, and then activates the window. From there the window calls
 * back into show_picture, yield and busy_count, which share the counters shows_, yields_ and
 * passes_. The script ends a run by throwing ScriptFinished out of a yield.
 */
#include "platform/scripted/scripted_platform.h"

#include <cstring>
#include <memory>
#include <utility>

#include "platform/busy_work.h"
#include "platform/decoded_pictures.h"
#include "platform/program_ending.h"

namespace platform::scripted {
namespace {

class ScriptedPicture final : public Picture {
 public:
  ScriptedPicture(int holder_number, std::uint64_t content)
      : holder_number_(holder_number), content_(content) {}
  int holder_number() const { return holder_number_; }
  std::uint64_t content() const { return content_; }

 private:
  int holder_number_;
  std::uint64_t content_;
};

// Thrown out of a yield when the script has run its passes.
struct ScriptFinished {};

// Picks out the steps holding alternative T, keeping the order in which they were recorded.
template <typename T>
std::vector<T> steps_of(const std::vector<Step>& steps) {
  std::vector<T> found;
  for (const Step& step : steps) {
    if (const auto* s = std::get_if<T>(&step)) found.push_back(*s);
  }
  return found;
}

}  // namespace

std::uint64_t picture_content(std::span<const std::uint8_t> pixels) {
  // Eight bytes a step, since every scripted run digests all 24 pictures,
  // some forty megabytes.
  std::uint64_t digest = 0xcbf29ce484222325u ^ pixels.size();
  const auto mix = [&digest](std::uint64_t word) {
    digest = (digest ^ word) * 0x9e3779b97f4a7c15u;
    digest ^= digest >> 29;
  };
  std::size_t at = 0;
  for (; at + 8 <= pixels.size(); at += 8) {
    std::uint64_t word;
    // Copied with memcpy because the bytes need not be aligned for a 64-bit load.
    std::memcpy(&word, pixels.data() + at, 8);
    mix(word);
  }
  // Any tail shorter than a word is mixed one byte at a time: 13 bytes give one word, then 5
  // single bytes.
  for (; at < pixels.size(); ++at) mix(pixels[at]);
  return digest;
}

std::vector<int> Recording::shown_slots() const {
  std::vector<int> slots;
  for (const Shown& shown : steps_of<Shown>(steps)) slots.push_back(shown.slot);
  return slots;
}

std::vector<std::uint64_t> Recording::shown_contents() const {
  std::vector<std::uint64_t> contents;
  for (const Shown& shown : steps_of<Shown>(steps)) contents.push_back(shown.content);
  return contents;
}

long Recording::yields() const { return static_cast<long>(steps_of<Yielded>(steps).size()); }

std::vector<std::uint64_t> Recording::counts() const {
  std::vector<std::uint64_t> iterations;
  for (const Counted& counted : steps_of<Counted>(steps)) iterations.push_back(counted.iterations);
  return iterations;
}

ScriptedPlatform::ScriptedPlatform(WindowDescription form, Script script)
    : form_(std::move(form)), script_(std::move(script)) {}

Recording ScriptedPlatform::run(WindowHandlers& window) {
  // Set before activation, because yield delivers the script's inputs to this window.
  window_ = &window;
  try {
    const ProgramEnding ending = run_until_end([&] {
      // Decoded as the desktop decodes them, so that a bad picture fails here too.
      const DecodedPictures decoded(form_.holders);
      for (const DecodedPictures::Entry& entry : decoded.entries()) {
        if (entry.holder_number == script_.refused_holder) continue;
        pictures_.add(entry.holder_number,
                      std::make_unique<ScriptedPicture>(entry.holder_number,
                                                        picture_content(entry.pixels)));
      }
      window.Form_Activate();
    });
    recording_.status = ending.status;
    if (ending.error) {
      recording_.error_number = ending.error->number();
      recording_.error_source = ending.error->source();
    }
  } catch (const ScriptFinished&) {
    recording_.stopped_by_script = true;
  }
  // The recording's steps are moved out to the caller.
  return std::move(recording_);
}

const Picture& ScriptedPlatform::holder_picture(int number) { return pictures_.at(number); }

Status ScriptedPlatform::show_picture(const Picture& picture) {
  // This assumes the picture came from this platform's holder_picture, since only ScriptedPicture
  // is ever stored.
  const auto& carried = static_cast<const ScriptedPicture&>(picture);
  const int slot = carried.holder_number() - 1;
  // Counted from 1, and counted even when the show fails. With failing_show {5, 480}, the fifth
  // call records ShowFailed and returns error 480, and the sixth call shows normally.
  const long number = ++shows_;
  if (script_.failing_show && script_.failing_show->show == number) {
    recording_.steps.push_back(ShowFailed{slot, script_.failing_show->error});
    return {script_.failing_show->error};
  }
  recording_.steps.push_back(Shown{slot, carried.content()});
  return Status::success();
}

void ScriptedPlatform::yield() {
  const long number = ++yields_;
  recording_.steps.push_back(Yielded{number});
  // The inputs are handed over before the stop check, so a stopping yield still delivers its own
  // inputs.
  if (const auto due = script_.inputs.find(number); due != script_.inputs.end()) {
    for (const Input& input : due->second) deliver(input, *window_);
  }
  // passes_ grows in busy_count. With passes set to 2, the first yield after the second count
  // throws.
  if (script_.passes > 0 && passes_ >= script_.passes) throw ScriptFinished{};
}

// Nothing is hidden here; the scripted status is returned as the outcome.
Status ScriptedPlatform::hide_window() { return script_.window_operation; }

void ScriptedPlatform::busy_count(std::uint64_t iterations) {
  // Incremented before the callback, so the first pass reports 1. The Counted step is recorded
  // even when real_work is off.
  ++passes_;
  recording_.steps.push_back(Counted{iterations});
  if (script_.after_each_pass) script_.after_each_pass(passes_);
  if (script_.real_work) busy_iterations(iterations);
}

}  // namespace platform::scripted
