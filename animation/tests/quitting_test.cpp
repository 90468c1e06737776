// Esc and a double-click end the program at once, from any state.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "animation/tests/scripted_run.h"
#include "platform/runtime_error.h"

namespace {

struct QuitCase {
  std::string name;
  std::vector<scripted::Input> before;  // typed while pass 2's picture shows
  scripted::Input quit;                 // during pass 4's yield

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class Quitting : public testing::TestWithParam<QuitCase> {};

// The inputs typed at pass 2's yield put the program into the case's state, and the quit input
// arrives at pass 4's yield.
TEST_P(Quitting, EndsAtOnceWithStatusZero) {
  scripted::Script script;
  script.inputs[scripted::yield_of_pass(2)] = GetParam().before;
  script.inputs[scripted::yield_of_pass(4)] = {GetParam().quit};
  // Ten passes are allowed, so stopped_by_script being false shows that the program ended itself.
  script.passes = 10;
  const auto run = run_script(script);

  EXPECT_FALSE(run->recording.stopped_by_script);
  EXPECT_EQ(run->recording.status, 0);
  EXPECT_FALSE(run->recording.error_number.has_value());
  // No pass after the one whose yield ended it.
  EXPECT_EQ(run->recording.shown_slots().size(), 1u + 4u);
  EXPECT_EQ(run->recording.yields(), scripted::yield_of_pass(4));
}

// Seven states, each paired with Esc and with a double-click, give fourteen cases.
std::vector<QuitCase> in_every_state() {
  const std::vector<std::pair<std::string, std::vector<scripted::Input>>> states{
      {"StartRun", {}},
      {"ForwardRun", {key('+')}},
      {"BackwardRun", {key('-')}},
      {"Standing", {key('.')}},
      {"HoldMode", {click}},
      {"HandStepping", {click, move_to(3.0f, 4.0f)}},
      {"EmptyRunMode", {click, click}}};
  std::vector<QuitCase> cases;
  for (const auto& [state, before] : states) {
    cases.push_back({"EscIn" + state, before, key_code(27)});
    cases.push_back({"DoubleClickIn" + state, before, double_click});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(States, Quitting, testing::ValuesIn(in_every_state()),
                         [](const auto& param_info) { return param_info.param.name; });

// Quitting at the set-up's fifth yield leaves only slot 0 shown, with no counts and n still empty.
TEST(Quitting, DuringTheSetUpOnlySlotZeroWasShown) {
  for (const scripted::Input quit : {scripted::Input{key_code(27)}, scripted::Input{double_click}}) {
    const auto run = run_script(ScriptBuilder().during_setup_yield(5, {quit}).passes(3).build());
    EXPECT_EQ(run->recording.status, 0);
    EXPECT_EQ(run->recording.shown_slots(), std::vector<int>{0});
    EXPECT_EQ(run->recording.yields(), 5);
    EXPECT_TRUE(run->recording.counts().empty());
    EXPECT_TRUE(run->window.n.is_empty());  // the start values never came
  }
}

// The expected n of -1 shows that the '-' key was handled. Yet no pass runs after pass 3, so its
// effect is never shown.
TEST(Quitting, ACommandTypedBeforeEscIsNeverCarriedOut) {
  const auto run = run_script(ScriptBuilder().after_pass(3, {key('-'), key_code(27)}).passes(6).build());
  EXPECT_EQ(run->recording.status, 0);
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(run->window.n.number(), -1);
}

// A click after Esc must leave nm empty, and a '-' after a double-click must leave n at its start
// value of 1.
TEST(Quitting, NothingAfterTheEndIsHandled) {
  const auto after_esc = run_script(ScriptBuilder().after_pass(2, {key_code(27), click}).build());
  EXPECT_TRUE(after_esc->window.nm.is_empty());
  const auto after_double_click =
      run_script(ScriptBuilder().after_pass(2, {double_click, key('-')}).build());
  EXPECT_EQ(after_double_click->window.n.number(), 1);
}

TEST(Quitting, AFailingWindowOperationIsARuntimeErrorOnBothPaths) {
  for (const scripted::Input quit : {scripted::Input{key_code(27)}, scripted::Input{double_click}}) {
    scripted::Script script = ScriptBuilder().after_pass(2, {quit}).passes(5).build();
    // Makes the window operation fail with window_operation_failed. Both quit inputs must then
    // report that number, with Helvin as the source and after the slots of set-up and two passes.
    script.window_operation = {static_cast<int>(platform::ErrorNumber::window_operation_failed)};
    const auto run = run_script(script);
    EXPECT_NE(run->recording.status, 0);
    EXPECT_EQ(run->recording.error_number,
              static_cast<int>(platform::ErrorNumber::window_operation_failed));
    EXPECT_EQ(run->recording.error_source, "Helvin");
    EXPECT_EQ(run->recording.shown_slots().size(), 1u + 2u);
  }
}

}  // namespace
