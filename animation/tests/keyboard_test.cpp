// Typed commands, as the user sees them: the slots that the passes show.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "animation/tests/scripted_run.h"
#include "platform/runtime_error.h"
#include "platform/scripted/scripted_platform.h"

namespace {

struct Typed {
  long pass;  // typed while this pass's picture shows
  std::vector<scripted::Input> keys;
};

// Each case names the keys to type and the slots expected from first_pass on.
struct CommandCase {
  std::string name;
  std::vector<Typed> typed;
  long first_pass;  // the first pass whose slot is checked
  std::vector<int> slots;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

// Same input as key, under a name that reads well in the character lists.
scripted::Input keys(char c) { return key(c); }

// One key input per character, in order, so a whole string lands in one yield.
std::vector<scripted::Input> text(const std::string& typed) {
  std::vector<scripted::Input> inputs;
  for (const char c : typed) inputs.push_back(key(c));
  return inputs;
}

class Commands : public testing::TestWithParam<CommandCase> {};

TEST_P(Commands, ShowTheExpectedSlots) {
  const auto& c = GetParam();
  scripted::Script script;
  for (const Typed& typed : c.typed) {
    // Groups for the same pass are appended in order, so later keys overwrite n as if typed
    // together.
    auto& at = script.inputs[scripted::yield_of_pass(typed.pass)];
    at.insert(at.end(), typed.keys.begin(), typed.keys.end());
  }
  // For example, first_pass 4 with four slots runs 4 + 4 - 1 = 7 passes.
  script.passes = c.first_pass + static_cast<long>(c.slots.size()) - 1;
  const auto run = run_script(script);
  const auto all = pass_slots(run->recording);
  ASSERT_EQ(static_cast<long>(all.size()), script.passes);
  // From slot 3, a '-' typed after pass 3 moves pass 4 back two: 2 from the command and 1 from m.
  // A '+' moves on to 4 and then 5. A stop after a commanded run adds 1 - m - mm or v1 + m + mm
  // and stays put, while a stop after the start run moves one picture.
  EXPECT_EQ(std::vector<int>(all.begin() + (c.first_pass - 1), all.end()), c.slots);
}

// Until pass 3 the start run shows 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    RunStates, Commands,
    testing::Values(
        CommandCase{"StartRunMinusTurnsBackTwo", {{3, text("-")}}, 4, {1, 0, 23, 22}},
        CommandCase{"StartRunPlusMovesTwoForward", {{3, text("+")}}, 4, {5, 6, 7}},
        CommandCase{"StartRunCommaIsPlus", {{3, text(",")}}, 4, {5, 6, 7}},
        CommandCase{"BackwardRunSlashStopsInPlace", {{3, text("-")}, {7, text("/")}}, 7, {22, 22, 22}},
        CommandCase{"BackwardRunDotStopsInPlace", {{3, text("-")}, {7, text(".")}}, 7, {22, 22, 22}},
        CommandCase{"StandingSlashStepsBackOnce",
                    {{21, text(".")}, {22, text("/")}},
                    22,
                    {22, 21, 21}},
        CommandCase{"StandingDotStepsForwardOnce",
                    {{21, text(".")}, {22, text("/")}, {24, text(".")}},
                    23,
                    {21, 21, 22, 22}},
        CommandCase{"StandingCommaRunsForwardPastTheEnd", {{21, text(".")}, {22, text(",")}}, 23,
                    {0, 1, 2}},
        CommandCase{"ForwardRunDotStopsInPlace", {{3, text("+")}, {6, text(".")}}, 6, {7, 7, 7}},
        CommandCase{"ForwardRunSlashStopsInPlace", {{3, text("+")}, {6, text("/")}}, 6, {7, 7, 7}},
        CommandCase{"RepeatedMinusAddsOneStepBack", {{3, text("-")}, {6, text("-")}}, 6,
                    {23, 21, 20, 19}},
        CommandCase{"RepeatedPlusAddsOneStepForward", {{2, text("+")}, {4, text("+")}}, 3,
                    {4, 5, 7, 8, 9}},
        CommandCase{"StartRunDotStepsForwardThenStands", {{2, text(".")}}, 3, {3, 3, 3}},
        CommandCase{"StartRunSlashStepsBackThenStands", {{2, text("/")}}, 3, {1, 1, 1}},
        CommandCase{"StarAndSpaceAreDot", {{2, text("*")}, {4, text(" ")}}, 3, {3, 3, 4, 4}}),
    [](const auto& param_info) { return param_info.param.name; });

// Only command characters overwrite n, so the last command of a yield wins. The same command twice
// acts once, so '--' shows 1, 0, 23.
INSTANTIATE_TEST_SUITE_P(
    OneYield, Commands,
    testing::Values(
        CommandCase{"OnlyTheLastCommandCounts", {{3, text("-.")}}, 4, {4, 4}},
        CommandCase{"PlusAfterMinusLeavesNoTrace", {{3, text("-+")}}, 4, {5, 6}},
        CommandCase{"ALetterAfterACommandLeavesIt", {{3, text("-x")}}, 4, {1, 0}},
        CommandCase{"ANonCommandAfterDotLeavesIt", {{3, text(".q")}}, 4, {4, 4}},
        CommandCase{"TheSameCommandTwiceIsCarriedOutOnce", {{3, text("--")}}, 4, {1, 0, 23}},
        CommandCase{"LettersDigitsAndControlKeysDoNothing",
                    {{3,
                      {keys('a'), keys('Z'), keys('7'), key_code(13), key_code(8), key_code(9),
                       key_code(0), key_code(255)}}},
                    4,
                    {4, 5, 6}}),
    [](const auto& param_info) { return param_info.param.name; });

// Keys act in hold mode as outside it, but the click that ends it puts back
// the run it found, whatever the keys did meanwhile.
INSTANTIATE_TEST_SUITE_P(
    AroundHoldMode, Commands,
    testing::Values(
        CommandCase{"MinusInHoldModeRunsBackUntilHoldModeEnds",
                    {{2, {click}}, {3, text("-")}, {5, {click}}},
                    4,
                    {1, 0, 1, 2}},
        CommandCase{"AStandingEngineStandsAgainAfterARunStartedInHoldMode",
                    {{2, text(".")}, {3, {click}}, {4, text("+")}, {6, {click}}},
                    3,
                    {3, 3, 5, 6, 6, 6}},
        CommandCase{"AMoveAfterACommandInHoldModeReplacesIt",
                    {{2, {click}}, {3, {key('-'), move_to(1.0f, 5.0f)}}},
                    4,
                    {4, 4}},
        CommandCase{"ACommandAfterAMoveInHoldModeReplacesTheStep",
                    {{2, {click}}, {3, {move_to(1.0f, 5.0f), key('-')}}},
                    4,
                    {1, 0}},
        // The hand steps left the engine standing; the forward run put back
        // is one that a command started, so a stop leaves it where it is.
        CommandCase{"AForwardRunPutBackStopsInPlace",
                    {{2, text("+")},
                     {3, {click}},
                     {4, {move_to(1.0f, 1.0f)}},
                     {5, {click}},
                     {6, text(".")}},
                    3,
                    {4, 5, 5, 6, 6, 6}}),
    [](const auto& param_info) { return param_info.param.name; });

// These keys do write n, but Form_Activate sets n to 1 after the set-up yields.
TEST(Commands, TypedDuringTheSetUpHaveNoEffect) {
  const auto run = run_script(ScriptBuilder()
                                  .during_setup_yield(5, {key('-')})
                                  .during_setup_yield(23, {key('.')})
                                  .passes(4)
                                  .build());
  EXPECT_EQ(pass_slots(run->recording), (std::vector<int>{1, 2, 3, 4}));
}

// Every character code: exactly the seven command characters write `n`, and
// the code goes back unchanged.
TEST(KeyPress, OnlyTheCommandCharactersWriteN) {
  // The seven command characters by their ASCII codes, each with the value it writes to n.
  const std::vector<std::pair<int, int>> commands{{45, -1}, {43, 3}, {44, 3}, {47, -2},
                                                  {42, 2},  {46, 2}, {32, 2}};
  // The windows are built but never run, so the platform gets no script.
  scripted::ScriptedPlatform unused(helvin_form(), {});
  for (int code = 0; code <= 255; ++code) {
    // Esc calls Quit, which ends the program.
    if (code == 27) continue;
    Helvin window(unused);
    // 1 differs from every value a command writes, so any write shows.
    window.n = 1_i16;
    auto typed = static_cast<std::int16_t>(code);
    window.Picture1_KeyPress(typed);
    EXPECT_EQ(typed, code);
    int expected = 1;
    for (const auto& [command, written] : commands) {
      if (command == code) expected = written;
    }
    // A non-command keeps the 1_i16 set above, and each command writes an int16 literal.
    EXPECT_EQ(window.n.number(), expected) << "code " << code;
    EXPECT_EQ(window.n.kind(), Value::Kind::int16);
  }
}

TEST(KeyPress, ACodeOutsideTheCharacterSetIsARuntimeError) {
  scripted::ScriptedPlatform unused(helvin_form(), {});
  for (const std::int16_t code : {std::int16_t{-1}, std::int16_t{256}, std::int16_t{-32768}}) {
    Helvin window(unused);
    auto typed = code;
    try {
      // character_text raises the error before any comparison, so n stays empty.
      window.Picture1_KeyPress(typed);
      ADD_FAILURE() << "no runtime error for " << code;
    } catch (const platform::RuntimeError& error) {
      EXPECT_EQ(error.number(), static_cast<int>(platform::ErrorNumber::invalid_argument));
    }
    EXPECT_TRUE(window.n.is_empty());
    EXPECT_EQ(typed, code);
  }
}

}  // namespace
