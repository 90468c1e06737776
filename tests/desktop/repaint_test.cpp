#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/frame_references.h"
#include "harness/helvin_test.h"
#include "harness/picture_difference.h"
#include "harness/program_window.h"
#include "harness/screenshot.h"

namespace desktop {
namespace {

// A part of the picture area, in the window's own coordinates.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A colour that none of the frame pictures has in any amount, so that a
// screenshot tells where the cover lay and where it still shows.
constexpr std::uint8_t kCoverRed = 255;
constexpr std::uint8_t kCoverGreen = 0;
constexpr std::uint8_t kCoverBlue = 255;

// Another program's window, filled with the cover colour, laid over part of
// the program's window. With no window manager on the server it goes exactly
// where it is put and stays above the windows mapped before it.
class CoverWindow {
 public:
  CoverWindow(const XConnection& x, RootPoint at, int width, int height) : x_(x) {
    Display* display = x.display();
    XColor colour{};
    colour.red = kCoverRed * 257;
    colour.green = kCoverGreen * 257;
    colour.blue = kCoverBlue * 257;
    XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
    // Override-redirect: nothing may move it or hand it the keyboard.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colour.pixel;
    attributes.override_redirect = True;
    window_ = XCreateWindow(display, x.root(), at.x, at.y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
    XMapRaised(display, window_);
    x.sync();
  }
  ~CoverWindow() { remove(); }
  CoverWindow(const CoverWindow&) = delete;
  CoverWindow& operator=(const CoverWindow&) = delete;

  void remove() {
    if (window_ == None) return;
    XUnmapWindow(x_.display(), window_);
    XDestroyWindow(x_.display(), window_);
    window_ = None;
    x_.sync();
  }

 private:
  const XConnection& x_;
  Window window_ = None;
};

// How many pixels of `area` in `screen` have the cover colour.
long cover_pixels(const RgbPicture& screen, Area area) {
  long count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint8_t* p = screen.at(x, y);
      if (p[0] == kCoverRed && p[1] == kCoverGreen && p[2] == kCoverBlue) ++count;
    }
  }
  return count;
}

class Repainting : public HelvinTest {
 protected:
  // The program's window as the screen shows it. A screenshot of the window
  // itself would not do: where another window covers it, the server answers
  // for the covered part with black, not with what is on the screen.
  std::optional<RgbPicture> on_screen(RootPoint origin) {
    const std::optional<RgbPicture> screen =
        take_screenshot(x(), x().root(), origin.x + kClientWidth, origin.y + kClientHeight);
    if (!screen) return std::nullopt;
    RgbPicture part{kClientWidth, kClientHeight, {}};
    part.rgb.reserve(static_cast<std::size_t>(kClientWidth) * kClientHeight * 3);
    for (int y = 0; y < kClientHeight; ++y) {
      const std::uint8_t* row = screen->at(origin.x, origin.y + y);
      part.rgb.insert(part.rgb.end(), row, row + kClientWidth * 3);
    }
    return part;
  }

  // Whether `screen` shows `slot`'s picture pixel for pixel, as the window
  // test asks of a shown picture.
  static bool shows_picture(const RgbPicture& screen, int slot, std::string& how) {
    const RgbPicture& picture = frame_references()[static_cast<std::size_t>(slot)];
    const PictureDifference off = difference(screen, picture);
    how = std::to_string(off.pixels_off) + " of " + std::to_string(off.pixels) +
          " pixels differ from slot " + std::to_string(slot) + "'s picture";
    return off.pixels_off * 10000 <= off.pixels;
  }

  // Over the moving parts of the engine.
  static constexpr Area kCovered{150, 200, 300, 300};
};

// The window draws a picture only when it differs from the one shown, so a
// standing engine draws nothing: what another window laid over it left behind
// stays unless the program paints its window again when told that a part of
// it has come back into view.
TEST_F(Repainting, BringsTheStandingPictureBackWhereAnotherWindowLay) {
  const std::optional<int> running = give_keyboard();
  ASSERT_TRUE(running) << watch().trouble() << "; " << program_report();
  input().type_character('.');
  const std::optional<SlotSighting> stopped = watch().next_change(*running, kStartPaceReaction);
  ASSERT_TRUE(stopped) << watch().trouble() << "; " << program_report();
  const int standing = stopped->slot;
  ASSERT_EQ(slots_shown(watch().watch(3s)), std::vector<int>{standing})
      << "the engine did not stand";

  const std::optional<RootPoint> origin = origin_on_root(x(), window());
  ASSERT_TRUE(origin);
  CoverWindow cover(x(), {origin->x + kCovered.x, origin->y + kCovered.y}, kCovered.width,
                    kCovered.height);
  const std::optional<RgbPicture> covered = on_screen(*origin);
  ASSERT_TRUE(covered) << program_report();
  // What the test relies on: the cover is there, over the picture, and
  // nowhere else.
  const long area = static_cast<long>(kCovered.width) * kCovered.height;
  ASSERT_EQ(cover_pixels(*covered, kCovered), area) << "the cover window did not show";
  ASSERT_EQ(cover_pixels(*covered, {0, 0, kClientWidth, kClientHeight}), area);

  cover.remove();
  // The program takes in what the server tells it between two counts, which
  // last one to two seconds at the start pace.
  const Deadline deadline(kStartPaceReaction);
  std::string how;
  long left = -1;
  bool restored = false;
  while (!restored && !deadline.passed()) {
    const std::optional<RgbPicture> screen = on_screen(*origin);
    ASSERT_TRUE(screen) << "the window went away; " << program_report();
    left = cover_pixels(*screen, kCovered);
    restored = shows_picture(*screen, standing, how) && left == 0;
    if (!restored) pause_for(50ms);
  }
  ASSERT_TRUE(restored) << "after the cover window went: " << how << ", " << left
                        << " pixels still in the cover's colour; " << program_report();
  EXPECT_EQ(slots_shown(watch().watch(1s)), std::vector<int>{standing})
      << "painting the window again moved the engine";
}

}  // namespace
}  // namespace desktop
