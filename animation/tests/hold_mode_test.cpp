// Hold mode: a click switches it, pointer moves turn the engine by hand, and
// the next click brings back the run the engine had.
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

#include "animation/tests/scripted_run.h"

namespace {

// Passes count from 1, so pass 4 is element 3 of pass_slots.
std::vector<int> slots_from(const scripted::Recording& recording, long first_pass) {
  const auto all = pass_slots(recording);
  return {all.begin() + (first_pass - 1), all.end()};
}

// Only a click that finds nm empty or 0 saves the run. Here n1 gets the start run's 1, and m1 and
// mm1 stay empty. nm becomes (empty + 1) % 2 = 1.
TEST(HoldMode, TheFirstClickSavesTheRunAndSwitchesOn) {
  const auto run = run_script(ScriptBuilder().after_pass(2, {click}).passes(4).build());
  const Helvin& w = run->window;
  EXPECT_EQ(w.nm.number(), 1);
  EXPECT_EQ(w.nm.kind(), Value::Kind::int16);
  EXPECT_EQ(w.n1.number(), 1);
  EXPECT_EQ(w.n1.kind(), Value::Kind::int16);
  EXPECT_TRUE(w.m1.is_empty());
  EXPECT_TRUE(w.mm1.is_empty());
  // With no move yet, the engine runs on as it did, at its pace.
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(run->recording.counts().back(), 1000001u);
}

TEST(HoldMode, MovesStepTheEngineByHand) {
  const auto run = run_script(ScriptBuilder()
                                  .after_pass(3, {click})
                                  .after_pass(4, {move_to(2.0f, 5.0f)})  // first ever: forwards
                                  .after_pass(5, {move_to(2.0f, 3.0f)})  // up: back
                                  .after_pass(6, {move_to(9.0f, 3.0f)})  // level: forwards
                                  .after_pass(7, {move_to(9.0f, 8.0f)})  // down: forwards
                                  .passes(9)
                                  .build());
  // Each move sets k to 10000 and n to 2 or -2, and the next pass steps once and stands. From 4, Y
  // 5 after the empty yyy goes forwards to 5, 3 below 5 goes back to 4, 3 level with 3 goes on to
  // 5, and 8 goes on to 6. Pass 9 stands at 6.
  EXPECT_EQ(slots_from(run->recording, 4), (std::vector<int>{4, 5, 4, 5, 6, 6}));
  EXPECT_EQ(run->recording.counts().back(), 10001u);
}

TEST(HoldMode, FiveMovesInOneYieldMakeOneStepByTheLastTwo) {
  const auto run = run_script(
      ScriptBuilder()
          .after_pass(2, {click, move_to(1.0f, 5.0f)})
          .after_pass(3, {move_to(1.0f, 1.0f), move_to(1.0f, 9.0f), move_to(1.0f, 2.0f),
                          move_to(1.0f, 8.0f), move_to(1.0f, 7.0f)})
          .passes(5)
          .build());
  // Each move of the yield overwrites n and yyy. The last one, 7 below the 8 before it, leaves n =
  // -2, so pass 4 goes back from 3 to 2 and pass 5 stands.
  EXPECT_EQ(slots_from(run->recording, 3), (std::vector<int>{3, 2, 2}));
}

struct FirstStep {
  std::string name;
  std::vector<scripted::Input> run;  // typed while pass 2 shows
  int before;                         // the slot of pass 4, when the click comes
  int after;                          // the slot that the first hand step shows

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const FirstStep& c, std::ostream* os) { *os << c.name; }
};

class FirstHandStep : public testing::TestWithParam<FirstStep> {};

// The move sets n = 2, so the step adds 1 - m - mm. After '-' m is 1, and after '+' or ',' mm is
// 1, so the engine stays. Standing or in the start run both are 0 or empty, so it moves one on.
TEST_P(FirstHandStep, StaysInPlaceOnlyAfterACommandedRun) {
  scripted::Script script;
  script.inputs[scripted::yield_of_pass(2)] = GetParam().run;
  script.inputs[scripted::yield_of_pass(4)] = {click, move_to(1.0f, 1.0f)};
  script.passes = 5;
  const auto run = run_script(script);
  EXPECT_EQ(slots_from(run->recording, 4), (std::vector<int>{GetParam().before, GetParam().after}));
}

INSTANTIATE_TEST_SUITE_P(
    RunStates, FirstHandStep,
    testing::Values(FirstStep{"AfterMinus", {key('-')}, 23, 23},
                    FirstStep{"AfterPlus", {key('+')}, 5, 5},
                    FirstStep{"AfterComma", {key(',')}, 5, 5},
                    FirstStep{"Standing", {key('.')}, 3, 4},
                    FirstStep{"StartRun", {}, 4, 5}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(HoldMode, LeavingItBringsBackABackwardRunFromWhereTheHandLeftIt) {
  const auto run = run_script(ScriptBuilder()
                                  .after_pass(3, {key('-')})
                                  .after_pass(5, {click})
                                  .after_pass(6, {move_to(1.0f, 1.0f)})
                                  .after_pass(7, {move_to(1.0f, 2.0f)})
                                  .after_pass(8, {click})
                                  .passes(10)
                                  .build());
  // '-' runs back 1, 0, 23. The move after pass 6 stops in place at 23 because m is still 1. Y 2
  // below Y 1 steps forwards to 0. The click then puts back n 1 and m 1, so the engine runs 23,
  // 22.
  EXPECT_EQ(slots_from(run->recording, 4), (std::vector<int>{1, 0, 23, 23, 0, 23, 22}));
  // The hand's pace stays until the pointer moves outside hold mode.
  const auto counts = run->recording.counts();
  EXPECT_EQ(counts[9], 10001u);
  EXPECT_EQ(run->window.k.number(), 10000);
}

TEST(HoldMode, TwoClicksInOneYieldDropACommandBetweenThemButKeepThePace) {
  const auto run = run_script(ScriptBuilder()
                                  .after_pass(3, {key('+')})
                                  .after_pass(5, {click, move_to(1.0f, 4.0f), key('-'), click})
                                  .passes(7)
                                  .build());
  EXPECT_EQ(run->window.nm.number(), 0);
  // The first click saves n 1 and mm 1. The move and the '-' then write n and k, and the second
  // click puts n, m and mm back. Only k = 10000 survives, and the forward run goes on.
  EXPECT_EQ(slots_from(run->recording, 4), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(run->recording.counts()[5], 10001u);
}

TEST(HoldMode, TwoClicksInOneYieldWhileOnPutTheSavedRunBack) {
  const auto run = run_script(ScriptBuilder()
                                  .after_pass(2, {click})
                                  .after_pass(3, {move_to(1.0f, 4.0f)})
                                  .after_pass(5, {click, click})
                                  .passes(7)
                                  .build());
  // The first click puts back the start run saved after pass 2. The second finds nm 0, saves that
  // run again and turns hold mode on, so n is 1 and the engine runs on from 4.
  EXPECT_EQ(run->window.nm.number(), 1);
  // The saved start run goes on, in hold mode, until the next move.
  EXPECT_EQ(slots_from(run->recording, 3), (std::vector<int>{3, 4, 4, 5, 6}));
}

// The '-' writes n = -1 before the click saves n, so n1 holds the command itself. Putting it back
// makes the engine turn again.
TEST(HoldMode, ACommandPendingAtTheSwitchingOnIsCarriedOutAgainAfterIt) {
  const auto run = run_script(ScriptBuilder()
                                  .after_pass(3, {key('-'), click})
                                  .after_pass(5, {move_to(1.0f, 4.0f)})
                                  .after_pass(6, {click})
                                  .passes(8)
                                  .build());
  // -1 at pass 4; the hand step at 6 stops in place; -1 again at 7.
  EXPECT_EQ(slots_from(run->recording, 4), (std::vector<int>{1, 0, 0, 22, 21}));
}

TEST(HoldMode, ItsFirstMoveComparesWithTheLastMoveOfTheHoldModeBefore) {
  const auto run = run_script(ScriptBuilder()
                                  .after_pass(2, {click})
                                  .after_pass(3, {move_to(1.0f, 20.0f)})  // first ever: forwards
                                  .after_pass(4, {click})
                                  .after_pass(5, {move_to(1.0f, 5.0f)})  // sets the pace only
                                  .after_pass(6, {click})
                                  .after_pass(7, {move_to(1.0f, 10.0f)})  // up from 20: back
                                  .passes(9)
                                  .build());
  // The move after pass 5 is outside hold mode, so it only sets k to 1 × 30 × 5 = 150 and leaves
  // yyy at 20. Back in hold mode, Y 10 is below 20, so pass 8 steps back from 7 to 6.
  EXPECT_EQ(slots_from(run->recording, 4), (std::vector<int>{4, 5, 6, 7, 6, 6}));
  EXPECT_EQ(run->window.yyy.number(), 10.0f);
}

// Hold mode survives the set-up because Form_Activate assigns only n, k, v1 and v2 after the
// yields. Those assignments replace the move's n = 2 and k = 10000.
TEST(HoldModeDuringSetUp, OneClickStartsTheLoopInHoldModeAtTheStartPace) {
  const auto run = run_script(ScriptBuilder()
                                  .during_setup_yield(4, {click})
                                  .during_setup_yield(9, {move_to(3.0f, 6.5f)})
                                  .passes(3)
                                  .build());
  const Helvin& w = run->window;
  EXPECT_EQ(w.nm.number(), 1);
  EXPECT_EQ(w.yyy.number(), 6.5f);
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(run->recording.counts().front(), 1000001u);
}

TEST(HoldModeDuringSetUp, TheFirstMoveInTheLoopComparesWithTheSetUpsMove) {
  const auto run = run_script(ScriptBuilder()
                                  .during_setup_yield(4, {click})
                                  .during_setup_yield(9, {move_to(3.0f, 6.5f)})
                                  .after_pass(2, {move_to(3.0f, 6.0f)})  // up from 6.5
                                  .passes(3)
                                  .build());
  // Y 6 is below the set-up move's 6.5, so pass 3 steps back from 2 to 1.
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 1}));
}

TEST(HoldModeDuringSetUp, LeavingItPutsBackAnEmptyRunModeAndTheEngineStands) {
  const auto run = run_script(
      ScriptBuilder().during_setup_yield(4, {click}).after_pass(2, {click}).passes(5).build());
  EXPECT_TRUE(run->window.n.is_empty());
  // The set-up click saved n before it had a value, so the click after pass 2 puts back an empty
  // n, and no step is taken.
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 2, 2, 2}));
}

TEST(HoldModeDuringSetUp, AKeyTypedBeforeTheClickIsCarriedOutWhenHoldModeEnds) {
  const auto run = run_script(ScriptBuilder()
                                  .during_setup_yield(2, {key('-')})
                                  .during_setup_yield(4, {click})
                                  .after_pass(2, {click})
                                  .passes(5)
                                  .build());
  // The click saved the set-up '-' in n1, beyond reach of the start values. Restoring it turns the
  // engine back from 2 to 0, then it runs 23, 22.
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 0, 23, 22}));
}

TEST(HoldModeDuringSetUp, TwoClicksStartTheLoopInTheStartRun) {
  const auto run = run_script(ScriptBuilder()
                                  .during_setup_yield(4, {click})
                                  .during_setup_yield(7, {click})
                                  .after_pass(2, {move_to(1.0f, 1.0f)})
                                  .passes(4)
                                  .build());
  EXPECT_EQ(run->window.nm.number(), 0);
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 3, 4}));
  // The two set-up clicks leave nm 0, so the move sets the pace: 1 × 30 × 1 = 30 gives a count of
  // 31 at pass 3.
  EXPECT_EQ(run->recording.counts()[2], 31u);
}

// A long random stream of everything but the ways out; the state's rules hold
// after every pass.
TEST(HoldMode, InvariantsHoldUnderAStormOfInput) {
  constexpr long kPasses = 100000;
  std::mt19937 random(20261212);
  // Command characters, plus four that write nothing.
  const std::string keys = "-+,/*. aZ7\r";
  std::uniform_int_distribution<int> how_many(0, 3);
  std::uniform_int_distribution<int> what(0, 2);
  std::uniform_int_distribution<std::size_t> which_key(0, keys.size() - 1);
  // Both ranges reach below zero, so some products give a negative k and a count of none.
  std::uniform_real_distribution<float> x(-3.0f, 18.0f);
  std::uniform_real_distribution<float> y(-3.0f, 32.0f);

  scripted::Script script;
  // Every yield up to the one after the last pass gets zero to three inputs.
  for (long yield = 1; yield <= scripted::yield_of_pass(kPasses); ++yield) {
    for (int i = how_many(random); i > 0; --i) {
      switch (what(random)) {
        case 0: script.inputs[yield].push_back(key(keys[which_key(random)])); break;
        case 1: script.inputs[yield].push_back(click); break;
        default: script.inputs[yield].push_back(move_to(x(random), y(random))); break;
      }
    }
  }
  script.passes = kPasses;
  const Helvin* window = nullptr;
  long broken = 0;
  // The hook reads `window` through its reference capture, so `window` must be set before the run.
  // n can pass the test because each command value is turned into 0 or 1 when the pass begins.
  script.after_each_pass = [&](long pass) {
    const Helvin& w = *window;
    const bool holds = w.l >= 0_i16 && w.l <= 23_i16 && !(w.m == 1_i16 && w.mm == 1_i16) &&
                       (w.n.is_empty() || w.n == 0_i16 || w.n == 1_i16) &&
                       (w.nm.is_empty() || w.nm == 0_i16 || w.nm == 1_i16);
    // Only the first broken pass is reported, but every one is counted.
    if (!holds && broken++ == 0) ADD_FAILURE() << "rules broken after pass " << pass;
  };
  // The window's address is needed by the hook before the run starts.
  ScriptedRun run(helvin_form(), script);
  window = &run.window;
  run.recording = run.platform.run(run.window);
  // The run must end on reaching its pass count, not through a runtime error.
  EXPECT_TRUE(run.recording.stopped_by_script);
  EXPECT_EQ(broken, 0);
}

}  // namespace
