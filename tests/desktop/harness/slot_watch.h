#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/clock.h"
#include "harness/program_process.h"
#include "harness/slot_classifier.h"
#include "harness/x_connection.h"

namespace desktop {

struct SlotSighting {
  Clock::time_point at;
  int slot = -1;
};

// Watches the program's picture area through screenshots taken one after the
// other as fast as the server gives them. Screenshots that show no clear slot
// are passed over; a wait that sees nothing clear until its deadline says why.
class SlotWatch {
 public:
  SlotWatch(const XConnection& x, Window window, ProgramProcess& program);

  // The slot on screen: the first screenshot that clearly shows one.
  std::optional<int> slot_now(Clock::duration within);

  // The first sighting of any slot other than `from`.
  std::optional<SlotSighting> next_change(int from, Clock::duration within);

  // Every clear sighting for `how_long`; empty (with trouble()) when the
  // window went away meanwhile.
  std::vector<SlotSighting> watch(Clock::duration how_long);

  // Why the last call found nothing, or saw less than it should have.
  const std::string& trouble() const { return trouble_; }

 private:
  std::optional<Sight> look();

  const XConnection& x_;
  Window window_;
  ProgramProcess& program_;
  std::string trouble_;
};

// The slots of `sightings` with repeats in a row removed: what the engine
// showed, in order.
std::vector<int> slots_shown(const std::vector<SlotSighting>& sightings);

// How far `to` lies after `from` going forwards round the 24 slots (0 to 23).
int slots_forward(int from, int to);

// The slot `steps` on from `slot` (back for a negative count), round the 24.
int slot_after(int slot, int steps);

// The changes between one sighting and the next, by the way they went round.
// Sightings come much faster than the pictures at any pace that the pointer
// sets, so a change of less than half the round tells its way; a change of
// exactly half tells nothing and is in neither count.
struct Steps {
  int forward = 0;
  int backward = 0;
};
Steps steps_between(const std::vector<SlotSighting>& sightings);

}  // namespace desktop
