#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness/frame_references.h"
#include "harness/helvin_test.h"
#include "harness/picture_difference.h"
#include "harness/private_x_server.h"
#include "harness/program_process.h"
#include "harness/screenshot.h"
#include "harness/slot_classifier.h"
#include "harness/x_connection.h"

// After GoogleTest's headers, whose None it would rename.
#include <X11/Xutil.h>

namespace desktop {
namespace {

// An X server of the test's own, with the screens of `screens`, and the
// program started on the screen that DISPLAY names by `screen_suffix`.
struct ScreenCase {
  const char* name;
  std::vector<std::string> screens;
  std::string screen_suffix;
  // How far a channel on the screen may lie from the picture's 8 bits: the
  // rounding of the screen's channels, no more.
  ChannelTolerance tolerance;
};

void PrintTo(const ScreenCase& screen_case, std::ostream* out) { *out << screen_case.name; }

const ScreenCase kCases[] = {
    // 10 bits a channel: the top 8 bits of each are the picture's, whether
    // they were widened by a shift or by repeating the top bits below.
    {"Depth30", {"1280x1024x30"}, "", {0, 0, 0}},
    // 5-6-5: a channel keeps its top 5 or 6 bits, which read back as 8 bits
    // lie within 7 or 3 of the picture's.
    {"Depth16", {"1280x1024x16"}, "", {7, 3, 7}},
    {"Depth15", {"1280x1024x15"}, "", {7, 7, 7}},
    // The window belongs on the screen that DISPLAY names, not on the first.
    {"SecondOfTwoScreens", {"1024x768x24", "1280x1024x24"}, ".1", {0, 0, 0}},
};

// The server outlives the test's connections to it, which the harness closes
// as it is destroyed: as a base of its own, it is destroyed after them.
struct PrivateServerHolder {
  std::unique_ptr<PrivateXServer> server_;
};

class OtherScreen : private PrivateServerHolder,
                    public HelvinTest,
                    public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<PrivateXServer>(GetParam().screens);
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr) saved_display_ = display;
    // The harness and the program both reach the X server through DISPLAY.
    setenv("DISPLAY", (server_->display_name() + GetParam().screen_suffix).c_str(), 1);
    HelvinTest::SetUp();
  }
  void TearDown() override {
    HelvinTest::TearDown();
    if (saved_display_) {
      setenv("DISPLAY", saved_display_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  std::optional<std::string> saved_display_;
};

TEST_P(OtherScreen, ShowsEveryPictureAsTheFramePictureWithinTheScreensRounding) {
  // Fast, so that screenshots at random moments soon meet every picture.
  ASSERT_TRUE(set_pace_with_pointer(2, 2)) << watch().trouble() << "; " << program_report();

  const SlotClassifier& classifier = slot_classifier();
  std::set<int> checked;
  const Deadline deadline(60s);
  while (checked.size() < frame_references().size()) {
    ASSERT_FALSE(deadline.passed()) << "only " << checked.size() << " pictures seen; "
                                    << program_report();
    const std::optional<RgbPicture> screen = take_screenshot_of_screen(
        x(), window(), classifier.picture_width(), classifier.picture_height());
    ASSERT_TRUE(screen) << "the screen shows no window: " << program_report();
    const Sight sight = classifier.classify(*screen);
    if (sight.kind != Sight::Kind::slot || checked.count(sight.slot) != 0) continue;
    checked.insert(sight.slot);
    const PictureDifference off = difference(
        *screen, frame_references()[static_cast<std::size_t>(sight.slot)], GetParam().tolerance);
    EXPECT_EQ(off.pixels_off, 0) << off.pixels_off << " of " << off.pixels
                                 << " pixels lie farther from slot " << sight.slot
                                 << "'s picture than the screen rounds; mean difference "
                                 << off.mean;
  }

  // White in any depth has every bit of every channel set.
  const std::optional<RgbPicture> whole =
      take_screenshot_of_screen(x(), window(), kClientWidth, kClientHeight);
  ASSERT_TRUE(whole) << program_report();
  long coloured = 0;
  for (int row = 0; row < kClientHeight; ++row) {
    for (int column = 0; column < kClientWidth; ++column) {
      if (column < classifier.picture_width() && row < classifier.picture_height()) continue;
      const std::uint8_t* p = whole->at(column, row);
      if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++coloured;
    }
  }
  EXPECT_EQ(coloured, 0) << "pixels outside the picture are not white";
}

INSTANTIATE_TEST_SUITE_P(Screens, OtherScreen, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A screen of 8 bits cannot show the pictures. The program says so, naming
// the screen, and fails; it never blames a picture.
TEST(ShallowScreen, IsNamedWithItsDepthAndTheProgramFails) {
  const PrivateXServer server({"1280x1024x8"});
  ProgramProcess program(HELVIN_PROGRAM, {"DISPLAY=" + server.display_name()});
  const std::optional<ProcessEnding> ending = program.wait_for_ending(15s);
  ASSERT_TRUE(ending) << "the program still runs on an 8-bit screen";
  EXPECT_TRUE(ending->exited && ending->status != 0) << "the program " << ending->describe();

  const std::string errors = program.error_output();
  const std::string screen = "screen " + server.display_name() + ".0 ";
  EXPECT_NE(errors.find(screen), std::string::npos) << "no " << screen << "in:\n" << errors;
  EXPECT_NE(errors.find(" 8 bits"), std::string::npos) << "no depth in:\n" << errors;
  EXPECT_EQ(errors.find("Invalid picture"), std::string::npos)
      << "a picture is blamed:\n" << errors;
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "not one line:\n" << errors;
}

// A window that cannot be drawn in (here, forced through SDL's own
// environment variable onto a visual of 10 bits a channel in blue-green-red
// order, which neither SDL nor the program draws on) ends the start with
// SDL's reason.
TEST(UndrawableWindow, EndsTheStartWithSdlsReasonNotAPicturesFault) {
  const PrivateXServer server({"1280x1024x30"});
  const XConnection x(server.display_name());
  XVisualInfo wanted{};
  wanted.screen = DefaultScreen(x.display());
  wanted.depth = 30;
  wanted.red_mask = 0x3ff;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(
      x.display(), VisualScreenMask | VisualDepthMask | VisualRedMaskMask, &wanted, &count);
  ASSERT_NE(found, nullptr) << "the server offers no blue-green-red visual of 30 bits";
  const VisualID reversed = found[0].visualid;
  XFree(found);

  ProgramProcess program(HELVIN_PROGRAM,
                         {"DISPLAY=" + server.display_name(),
                          "SDL_VIDEO_X11_WINDOW_VISUALID=" + std::to_string(reversed)});
  const std::optional<ProcessEnding> ending = program.wait_for_ending(15s);
  ASSERT_TRUE(ending) << "the program runs on in a window it cannot draw in";
  EXPECT_TRUE(ending->exited && ending->status != 0) << "the program " << ending->describe();
  EXPECT_EQ(program.error_output(),
            "helvin: cannot draw in the window: Unknown window pixel format\n");
}

}  // namespace
}  // namespace desktop
