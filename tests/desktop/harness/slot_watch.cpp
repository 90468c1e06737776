/*
 * Polls screenshots of the window's picture area and classifies them; each wait loops through
 * look, a check and a 2 ms pause until its deadline. look records in trouble_ why a screenshot
 * failed or showed no clear slot. The free functions count slots round the circle of
 * frame_pictures::kCount pictures.
 */
#include "harness/slot_watch.h"

#include "frame_pictures/embedded_frames.h"
#include "harness/screenshot.h"

namespace desktop {

SlotWatch::SlotWatch(const XConnection& x, Window window, ProgramProcess& program)
    : x_(x), window_(window), program_(program) {}

std::optional<Sight> SlotWatch::look() {
  const SlotClassifier& classifier = slot_classifier();
  const std::optional<RgbPicture> screen =
      take_screenshot(x_, window_, classifier.picture_width(), classifier.picture_height());
  if (!screen) {
    // A window that went away usually belongs to a program on its way out.
    const std::optional<ProcessEnding> ending = program_.wait_for_ending(1s);
    trouble_ = ending ? "the program " + ending->describe() : "the program's window cannot be read";
    return std::nullopt;
  }
  const Sight sight = classifier.classify(*screen);
  if (sight.kind != Sight::Kind::slot) trouble_ = "the screen last showed " + sight.describe();
  return sight;
}

std::optional<int> SlotWatch::slot_now(Clock::duration within) {
  trouble_ = "no screenshot in time";
  const Deadline deadline(within);
  do {
    const std::optional<Sight> sight = look();
    if (!sight) return std::nullopt;
    if (sight->kind == Sight::Kind::slot) return sight->slot;
    pause_for(2ms);
  } while (!deadline.passed());
  return std::nullopt;
}

std::optional<SlotSighting> SlotWatch::next_change(int from, Clock::duration within) {
  trouble_ = "the screen stayed on slot " + std::to_string(from);
  const Deadline deadline(within);
  do {
    const std::optional<Sight> sight = look();
    if (!sight) return std::nullopt;
    if (sight->kind == Sight::Kind::slot && sight->slot != from) {
      // The time is taken after classification, so it lies a little after the screenshot was read.
      return SlotSighting{Clock::now(), sight->slot};
    }
    pause_for(2ms);
  } while (!deadline.passed());
  return std::nullopt;
}

std::vector<SlotSighting> SlotWatch::watch(Clock::duration how_long) {
  trouble_.clear();
  std::vector<SlotSighting> sightings;
  const Deadline deadline(how_long);
  do {
    const std::optional<Sight> sight = look();
    // Losing the window drops the sightings gathered so far.
    if (!sight) return {};
    if (sight->kind == Sight::Kind::slot) sightings.push_back({Clock::now(), sight->slot});
    pause_for(2ms);
  } while (!deadline.passed());
  return sightings;
}

std::vector<int> slots_shown(const std::vector<SlotSighting>& sightings) {
  std::vector<int> slots;
  for (const SlotSighting& sighting : sightings) {
    // Collapses runs: sightings of slots 3, 3, 4, 4, 3 give 3, 4, 3.
    if (slots.empty() || slots.back() != sighting.slot) slots.push_back(sighting.slot);
  }
  return slots;
}

int slots_forward(int from, int to) {
  // C++ % keeps the sign of the dividend, so adding kCount and taking % again brings a negative
  // difference into 0 to kCount - 1: from 2 to 0 gives kCount - 2.
  return ((to - from) % frame_pictures::kCount + frame_pictures::kCount) % frame_pictures::kCount;
}

// Reducing from 0 wraps both ways: slot 0 with steps -1 gives kCount - 1.
int slot_after(int slot, int steps) { return slots_forward(0, slot + steps); }

}  // namespace desktop

namespace desktop {

Steps steps_between(const std::vector<SlotSighting>& sightings) {
  Steps steps;
  for (std::size_t i = 1; i < sightings.size(); ++i) {
    const int ahead = slots_forward(sightings[i - 1].slot, sightings[i].slot);
    // A change of exactly half of kCount is skipped; a change from slot 0 to kCount - 1 is more
    // than half ahead, so it counts as one step backward.
    if (ahead == 0 || 2 * ahead == frame_pictures::kCount) continue;
    if (2 * ahead < frame_pictures::kCount) {
      ++steps.forward;
    } else {
      ++steps.backward;
    }
  }
  return steps;
}

}  // namespace desktop
