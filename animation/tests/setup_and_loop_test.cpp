// The window's life without any command: the set-up, then the endless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "animation/tests/scripted_run.h"
#include "platform/jpeg_decoder.h"
#include "platform/runtime_error.h"

namespace {

using scripted::Counted;
using scripted::Shown;
using scripted::Yielded;

// The content of the picture committed for `slot`, found by its file name.
std::uint64_t committed_content(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%02d.jpg", slot);
  std::ifstream file(std::string(COMMITTED_FRAME_PICTURES_DIR) + name, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.empty()) throw std::runtime_error(std::string("cannot read ") + name);
  const auto decoded =
      platform::decode_jpeg(std::as_bytes(std::span(bytes.data(), bytes.size())), name);
  return scripted::picture_content(decoded.pixels);
}

TEST(SetUp, ShowsSlotZeroBeforeAnyYield) {
  const auto run = run_script(ScriptBuilder().passes(1).build());
  const auto& steps = run->recording.steps;
  ASSERT_FALSE(steps.empty());
  ASSERT_TRUE(std::holds_alternative<Shown>(steps.front()));
  EXPECT_EQ(std::get<Shown>(steps.front()).slot, 0);
}

TEST(SetUp, YieldsTwentyThreeTimesBeforeTheFirstPass) {
  const auto run = run_script(ScriptBuilder().passes(1).build());
  const auto& steps = run->recording.steps;
  // Up to the first pass's picture: slot 0, then exactly 23 yields.
  const auto second_picture = std::find_if(steps.begin() + 1, steps.end(), [](const auto& step) {
    return std::holds_alternative<Shown>(step);
  });
  ASSERT_NE(second_picture, steps.end());
  EXPECT_EQ(std::count_if(steps.begin(), second_picture,
                          [](const auto& step) { return std::holds_alternative<Yielded>(step); }),
            23);
  EXPECT_EQ(std::get<Shown>(*second_picture).slot, 1);
}

TEST(Loop, ShowsEverySlotInRisingOrderWithoutEnd) {
  const auto run = run_script(ScriptBuilder().passes(50).build());
  std::vector<int> expected;
  for (int pass = 1; pass <= 50; ++pass) expected.push_back(pass % 24);
  EXPECT_EQ(pass_slots(run->recording), expected);
  EXPECT_TRUE(run->recording.stopped_by_script);
}

TEST(Loop, EachPassShowsThenCountsThenYields) {
  const auto run = run_script(ScriptBuilder().passes(3).build());
  const auto& steps = run->recording.steps;
  // After the set-up: slot 0 and 23 yields.
  ASSERT_EQ(steps.size(), 1u + 23u + 3u * 3u);
  for (std::size_t pass = 0; pass < 3; ++pass) {
    const std::size_t at = 24 + 3 * pass;
    EXPECT_TRUE(std::holds_alternative<Shown>(steps[at]));
    EXPECT_TRUE(std::holds_alternative<Counted>(steps[at + 1]));
    EXPECT_TRUE(std::holds_alternative<Yielded>(steps[at + 2]));
  }
}

TEST(SetUp, HoldersFeedTheSlotsTheirNumbersName) {
  // The window lists Image12 before Image11; the slots follow the numbers.
  const auto form = helvin_form();
  const auto position = [&](int number) {
    return std::find_if(form.holders.begin(), form.holders.end(),
                        [&](const auto& holder) { return holder.number == number; }) -
           form.holders.begin();
  };
  ASSERT_LT(position(12), position(11));

  const auto run = run_script(ScriptBuilder().passes(13).build());
  const auto slots = pass_slots(run->recording);
  EXPECT_EQ(std::vector<int>(slots.begin() + 9, slots.begin() + 12), (std::vector<int>{10, 11, 12}));
}

TEST(SetUp, EverySlotShowsThePictureCommittedForIt) {
  // Two holders whose pictures changed places would leave the slot numbers
  // right and make the engine jerk backwards: only the pixels tell.
  std::vector<std::uint64_t> expected;
  for (int slot = 0; slot < 24; ++slot) expected.push_back(committed_content(slot));
  ASSERT_EQ(std::set<std::uint64_t>(expected.begin(), expected.end()).size(), 24u)
      << "two committed pictures look alike, so a swap could pass unseen";
  expected.push_back(expected.front());  // the 24th pass comes round to slot 0

  const auto run = run_script(ScriptBuilder().passes(24).build());
  EXPECT_EQ(run->recording.shown_contents(), expected);
}

TEST(SetUp, StartValues) {
  const auto run = run_script(ScriptBuilder().passes(1).build());
  const Helvin& w = run->window;
  EXPECT_EQ(w.k.kind(), Value::Kind::int32);
  EXPECT_EQ(w.k.number(), 1000000);
  EXPECT_EQ(w.v1.kind(), Value::Kind::int16);
  EXPECT_EQ(w.v1.number(), 23);
  EXPECT_EQ(w.v2.number(), 24);
  EXPECT_EQ(w.n.number(), 1);
  for (const Value* untouched : {&w.m, &w.mm, &w.nm, &w.yyy, &w.m1, &w.mm1, &w.n1}) {
    EXPECT_TRUE(untouched->is_empty());
  }
}

TEST(SetUp, UndecodablePictureEndsTheRunWithARuntimeError) {
  auto form = helvin_form();
  const auto holder = std::find_if(form.holders.begin(), form.holders.end(),
                                   [](const auto& h) { return h.number == 7; });
  holder->jpeg = holder->jpeg.first(holder->jpeg.size() / 2);  // truncated

  const auto run = run_script(ScriptBuilder().passes(5).build(), form);
  EXPECT_FALSE(run->recording.stopped_by_script);
  EXPECT_NE(run->recording.status, 0);
  EXPECT_EQ(run->recording.error_number, static_cast<int>(platform::ErrorNumber::invalid_picture));
  EXPECT_EQ(run->recording.error_source, "Image7");
  EXPECT_TRUE(run->recording.shown_slots().empty());
}

TEST(FrameDelay, CountsTheIterationsOfTheDelayCount) {
  // Each count takes k as the yield before it left it; the first takes the
  // start value, which comes after the set-up's yields.
  const auto run = run_script(ScriptBuilder()
                                  .during_setup_yield(9, {move_to(2.0f, 3.0f)})  // k = 180
                                  .after_pass(1, {move_to(1.0f, 1.0f)})      // k = 30
                                  .after_pass(2, {move_to(0.5f, 0.1f)})      // k = 1.5
                                  .after_pass(3, {move_to(-1.0f, 2.0f)})     // k = -60
                                  .after_pass(4, {move_to(0.0f, 5.0f)})      // k = 0
                                  .passes(5)
                                  .build());
  EXPECT_EQ(run->recording.counts(),
            (std::vector<std::uint64_t>{1000001, 31, 2, 0, 1}));
}

TEST(FrameDelay, RealWorkRunsTheSameSequence) {
  scripted::Script script = ScriptBuilder().after_pass(1, {move_to(2.0f, 3.0f)}).passes(4).build();
  script.real_work = true;
  // The first count is the start count, a million real iterations.
  const auto run = run_script(script);
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(run->recording.counts(), (std::vector<std::uint64_t>{1000001, 181, 181, 181}));
}

}  // namespace
