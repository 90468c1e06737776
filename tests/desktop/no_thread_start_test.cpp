#include <filesystem>
#include <string>
#include <vector>

#include "harness/helvin_test.h"
#include "harness/process_table.h"

namespace desktop {
namespace {

// The system refuses every new thread, as under a process or memory limit:
// the program decodes its pictures on its own thread and runs as usual.
class NoThreadStart : public HelvinTest {
 protected:
  std::vector<std::string> program_environment() const override {
    return preloading(NO_THREADS_SHIM);
  }
};

TEST_F(NoThreadStart, TheProgramShowsItsPicturesAndEndsOnEsc) {
  // The shim holds: it is loaded, and nothing but the program's first thread runs.
  ASSERT_TRUE(has_library_mapped(program().pid(),
                                 std::filesystem::path(NO_THREADS_SHIM).filename()))
      << "the shim that refuses threads was not loaded; " << program_report();
  EXPECT_EQ(thread_count(program().pid()), 1u);
  // Slot 0 shows only while the pictures are taken, which may be over
  // before the test's first screenshot.
  EXPECT_TRUE(slots_at_start() == std::vector<int>({0, 1}) ||
              slots_at_start() == std::vector<int>({1}))
      << "the first slots shown: " << testing::PrintToString(slots_at_start());
  const std::optional<SlotSighting> next =
      watch().next_change(slot_after_start(), kStartPaceReaction);
  ASSERT_TRUE(next) << watch().trouble() << "; " << program_report();
  EXPECT_EQ(next->slot, slot_after(slot_after_start(), 1));

  quit_with_esc();
}

}  // namespace
}  // namespace desktop
