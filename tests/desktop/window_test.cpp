/*
 * Checks the program's window through the harness's fixture: its title in both name properties,
 * its client size, size limits that pin that size, its two icon sizes, and the picture drawn at
 * the top left with white around it. Each test reads X properties or a screenshot of the fixture's
 * window() over its connection x().
 */
#include <string>
#include <vector>

#include "harness/frame_references.h"
#include "harness/helvin_test.h"
#include "harness/picture_difference.h"
#include "harness/program_window.h"
#include "harness/screenshot.h"
#include "harness/slot_classifier.h"

namespace desktop {
namespace {

// The title byte for byte, runs of spaces included, as both name properties must carry it.
const std::string kTitle =
    "          Helvin Engine                Use  . / , - mouse       DoubleClickMouse or ESC to "
    "Quit";

using ProgramWindow = HelvinTest;

TEST_F(ProgramWindow, CarriesTheWholeTitleInBothNameProperties) {
  // Guards the literal itself, so that a lost space fails here rather than as a property mismatch.
  ASSERT_EQ(kTitle.size(), 95u);
  const std::optional<TextProperty> name = text_property(x(), window(), "WM_NAME");
  ASSERT_TRUE(name) << "no WM_NAME";
  EXPECT_EQ(name->bytes, kTitle) << "WM_NAME of type " << name->type;

  const std::optional<TextProperty> net_name = text_property(x(), window(), "_NET_WM_NAME");
  ASSERT_TRUE(net_name) << "no _NET_WM_NAME";
  // Only _NET_WM_NAME must be UTF8_STRING; the type of WM_NAME is only reported.
  EXPECT_EQ(net_name->type, "UTF8_STRING");
  EXPECT_EQ(net_name->bytes, kTitle);
}

TEST_F(ProgramWindow, HasAClientAreaOf603By702) {
  const std::optional<WindowSize> size = client_size(x(), window());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, kClientWidth);
  EXPECT_EQ(size->height, kClientHeight);
}

TEST_F(ProgramWindow, CannotBeResized) {
  const std::optional<SizeLimits> limits = size_limits(x(), window());
  ASSERT_TRUE(limits) << "the window sets no size limits";
  // Smallest and largest limits both equal to the client size are what keep the window from being
  // resized.
  EXPECT_EQ(limits->smallest.width, kClientWidth);
  EXPECT_EQ(limits->smallest.height, kClientHeight);
  EXPECT_EQ(limits->largest.width, kClientWidth);
  EXPECT_EQ(limits->largest.height, kClientHeight);
}

TEST_F(ProgramWindow, CarriesAnIconIn32And16Pixels) {
  const std::vector<WindowSize> sizes = icon_sizes(x(), window());
  // The order matters: the 32-pixel icon comes first, then the 16-pixel one.
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].width, 32);
  EXPECT_EQ(sizes[0].height, 32);
  EXPECT_EQ(sizes[1].width, 16);
  EXPECT_EQ(sizes[1].height, 16);
}

TEST_F(ProgramWindow, ShowsThePictureAtTheTopLeftWithWhiteStripsRightAndBelow) {
  const SlotClassifier& classifier = slot_classifier();
  const std::optional<RgbPicture> screen =
      take_screenshot(x(), window(), kClientWidth, kClientHeight);
  ASSERT_TRUE(screen) << program_report();

  const Sight sight = classifier.classify(*screen);
  ASSERT_EQ(sight.kind, Sight::Kind::slot) << sight.describe();
  // Pixel for pixel the picture, in its place: any shift or scaling puts
  // the edges of its parts off by far more than a rounding.
  const RgbPicture& picture = frame_references()[static_cast<std::size_t>(sight.slot)];
  const PictureDifference off = difference(*screen, picture);
  // At most one pixel in ten thousand may differ: of 1,000,000 compared pixels, 100 pass and 101
  // fail.
  EXPECT_LE(off.pixels_off * 10000, off.pixels)
      << off.pixels_off << " of " << off.pixels << " pixels differ from slot " << sight.slot
      << "'s picture; mean difference " << off.mean;

  int coloured = 0;
  std::string first;
  for (int row = 0; row < kClientHeight; ++row) {
    for (int column = 0; column < kClientWidth; ++column) {
      // Skips the picture's rectangle at the top left; every other pixel must be pure white.
      if (column < classifier.picture_width() && row < classifier.picture_height()) continue;
      const std::uint8_t* p = screen->at(column, row);
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      // Only the first off-white pixel is described, keeping the failure message short.
      if (coloured++ == 0) {
        first = "(" + std::to_string(column) + ", " + std::to_string(row) + ") is " +
                std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
      }
    }
  }
  EXPECT_EQ(coloured, 0) << "pixels outside the picture are not white; the first: " << first;
}

}  // namespace
}  // namespace desktop
