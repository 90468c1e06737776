// The mechanism must move like a real one: these check the numbers the
// pictures are drawn from, not the pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "frame_pictures/draw/engine_geometry.h"
#include "frame_pictures/draw/picture_layout.h"

namespace frame_pictures::engine {
namespace {

// The checks below are exact geometric identities, so only rounding error is allowed.
constexpr double kTolerance = 1e-9;

// Every slot's angle plus a fine sweep of one revolution in between.
std::vector<double> crank_angles_to_check() {
  // The 24 slot angles, then 2880 steps of 0.125 degrees offset by 0.0625, so no sweep angle is a
  // whole degree.
  std::vector<double> angles;
  for (int slot = 0; slot < kSlotCount; ++slot) angles.push_back(crank_degrees_for_slot(slot));
  constexpr int kSteps = 2880;
  for (int step = 0; step < kSteps; ++step) angles.push_back(360.0 * step / kSteps + 0.0625);
  return angles;
}

// Brings any difference into (-180, 180]: 5 - 350 = -345 becomes 15, so a step across 0 degrees
// still reads as one slot.
double wrap_degrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped <= -180.0) wrapped += 360.0;
  if (wrapped > 180.0) wrapped -= 360.0;
  return wrapped;
}

// Counter-clockwise angle as someone looking at the picture sees it: pixel
// rows grow downwards, so the row difference is negated.
double screen_degrees(picture::PixelPoint p, picture::PixelPoint around) {
  return std::atan2(-(p.y - around.y), p.x - around.x) * 180.0 / std::numbers::pi;
}

Vec2 in_rod_frame(const EnginePose& pose, Vec2 point) {
  // Measured from the crank pin and turned back by the master rod's angle, so the rod's own
  // direction becomes +x.
  return rotated(point - pose.crank_pin, -pose.master_rod_degrees);
}

TEST(CrankOnScreen, TurnsCounterClockwiseOneStepPerSlotAndCloses) {
  const picture::PictureLayout layout = picture::picture_layout();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The last slot is paired with slot 0, so the test also checks that the sequence closes into a
    // full turn.
    const int next = (slot + 1) % kSlotCount;
    const double here = screen_degrees(layout.to_pixels(pose_for_slot(slot).crank_pin), layout.origin);
    const double there = screen_degrees(layout.to_pixels(pose_for_slot(next).crank_pin), layout.origin);
    EXPECT_NEAR(wrap_degrees(there - here), 15.0, kTolerance) << "from slot " << slot;
  }
}

TEST(CrankOnScreen, StartsPointingStraightUpAlongTheFirstCylinder) {
  const picture::PictureLayout layout = picture::picture_layout();
  const picture::PixelPoint pin = layout.to_pixels(pose_for_slot(0).crank_pin);
  // Any positive distance along the axis would do; 100 just gives a point clearly off the origin.
  const picture::PixelPoint cylinder = layout.to_pixels(100.0 * cylinder_axis(0));
  EXPECT_NEAR(pin.x, layout.origin.x, kTolerance);
  // A smaller pixel row means higher on the screen.
  EXPECT_LT(pin.y, layout.origin.y);
  EXPECT_NEAR(cylinder.x, layout.origin.x, kTolerance);
  EXPECT_LT(cylinder.y, layout.origin.y);
}

TEST(CrankGeometry, PinStaysOnItsThrowCircle) {
  for (const double angle : crank_angles_to_check()) {
    EXPECT_NEAR(length(pose_at(angle).crank_pin), kDimensions.crank_throw, kTolerance);
  }
}

TEST(CrankGeometry, OneRevolutionReturnsToTheStartingPose) {
  const EnginePose start = pose_for_slot(0);
  // The angle one slot past the last one, which should be the same pose as slot 0.
  const EnginePose again = pose_at(crank_degrees_for_slot(kSlotCount - 1) + kDegreesPerSlot);
  for (std::size_t c = 0; c < kCylinderCount; ++c) {
    EXPECT_NEAR(again.wrist_pins[c].x, start.wrist_pins[c].x, kTolerance);
    EXPECT_NEAR(again.wrist_pins[c].y, start.wrist_pins[c].y, kTolerance);
    EXPECT_NEAR(again.rod_big_ends[c].x, start.rod_big_ends[c].x, kTolerance);
    EXPECT_NEAR(again.rod_big_ends[c].y, start.rod_big_ends[c].y, kTolerance);
  }
}

TEST(Cylinders, AreSeventyTwoDegreesApartAndTheFirstPointsUp) {
  EXPECT_NEAR(cylinder_axis(0).x, 0.0, kTolerance);
  EXPECT_NEAR(cylinder_axis(0).y, 1.0, kTolerance);
  for (int c = 0; c < kCylinderCount; ++c) {
    const Vec2 a = cylinder_axis(c);
    const Vec2 b = cylinder_axis((c + 1) % kCylinderCount);
    EXPECT_NEAR(length(a), 1.0, kTolerance);
    // The clamp keeps acos from returning NaN when rounding pushes the dot product just past 1 or
    // -1.
    EXPECT_NEAR(std::acos(std::clamp(dot(a, b), -1.0, 1.0)) * 180.0 / std::numbers::pi, 72.0,
                1e-7);
  }
}

TEST(Pistons, WristPinsStayOnTheirCylinderAxes) {
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    for (int c = 0; c < kCylinderCount; ++c) {
      const Vec2 axis = cylinder_axis(c);
      const Vec2 pin = pose.wrist_pins[static_cast<std::size_t>(c)];
      // A zero cross product puts the pin on the axis line, and a positive dot product puts it on
      // the outward side. The dot product must also equal piston_travel, which makes that field
      // the distance from the crank axis.
      EXPECT_NEAR(cross(axis, pin), 0.0, kTolerance) << "cylinder " << c << " at " << angle;
      EXPECT_GT(dot(axis, pin), 0.0) << "cylinder " << c << " at " << angle;
      EXPECT_NEAR(dot(axis, pin), pose.piston_travel[static_cast<std::size_t>(c)], kTolerance);
    }
  }
}

TEST(Rods, MasterRodKeepsItsLengthFromTheCrankPin) {
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    // Cylinder 0's big end is the crank pin itself; the other cylinders hang their rods on the
    // master rod.
    EXPECT_NEAR(pose.rod_big_ends[0].x, pose.crank_pin.x, kTolerance);
    EXPECT_NEAR(pose.rod_big_ends[0].y, pose.crank_pin.y, kTolerance);
    EXPECT_NEAR(length(pose.wrist_pins[0] - pose.crank_pin), kDimensions.master_rod_length,
                kTolerance)
        << "at " << angle;
  }
}

TEST(Rods, LinkRodsKeepTheirLength) {
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    // Starts at 1: cylinder 0 runs on the master rod, which the test above checks.
    for (std::size_t c = 1; c < kCylinderCount; ++c) {
      EXPECT_NEAR(length(pose.wrist_pins[c] - pose.rod_big_ends[c]), kDimensions.link_rod_length,
                  kTolerance)
          << "cylinder " << c << " at " << angle;
    }
  }
}

TEST(Rods, EachPistonIsOnTheFarSideOfItsRodFromTheCrank) {
  // A rod of the right length also reaches the axis on the near side of the
  // crank; that would be no working engine.
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    for (int c = 0; c < kCylinderCount; ++c) {
      const std::size_t i = static_cast<std::size_t>(c);
      // A positive value means the piston lies outwards of its rod's lower end.
      EXPECT_GT(dot(cylinder_axis(c), pose.wrist_pins[i] - pose.rod_big_ends[i]), 0.0)
          << "cylinder " << c << " at " << angle;
    }
  }
}

TEST(Rods, MasterRodAngleFollowsTheRod) {
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    const Vec2 along = in_rod_frame(pose, pose.wrist_pins[0]);
    // The wrist pin lies on the rod frame's +x axis, so master_rod_degrees points from the crank
    // pin to the master piston.
    EXPECT_NEAR(along.y, 0.0, kTolerance) << "at " << angle;
    EXPECT_GT(along.x, 0.0) << "at " << angle;
  }
}

TEST(Rods, KnucklePinsAreFixedOnTheMasterRod) {
  const EnginePose start = pose_for_slot(0);
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    for (std::size_t c = 1; c < kCylinderCount; ++c) {
      // Same place seen from the rod, and the same distances to both of the
      // rod's ends, whatever the crank angle.
      const Vec2 fixed = in_rod_frame(start, start.rod_big_ends[c]);
      const Vec2 now = in_rod_frame(pose, pose.rod_big_ends[c]);
      EXPECT_NEAR(now.x, fixed.x, kTolerance) << "knuckle " << c << " at " << angle;
      EXPECT_NEAR(now.y, fixed.y, kTolerance) << "knuckle " << c << " at " << angle;
      EXPECT_NEAR(length(pose.rod_big_ends[c] - pose.crank_pin), kDimensions.knuckle_radius,
                  kTolerance);
      EXPECT_NEAR(length(pose.rod_big_ends[c] - pose.wrist_pins[0]),
                  length(start.rod_big_ends[c] - start.wrist_pins[0]), kTolerance);
    }
  }
}

TEST(Pistons, StayInsideTheirBoresAtBothEndsOfTheStroke) {
  const AxialExtent bore = bore_extent();
  for (const double angle : crank_angles_to_check()) {
    const EnginePose pose = pose_at(angle);
    for (int c = 0; c < kCylinderCount; ++c) {
      const AxialExtent piston = piston_extent(pose, c);
      EXPECT_GE(piston.inner, bore.inner) << "cylinder " << c << " at " << angle;
      EXPECT_LE(piston.outer, bore.outer) << "cylinder " << c << " at " << angle;
      EXPECT_LT(piston.inner, piston.outer);
    }
  }
}

TEST(Pistons, EachRunsAFullStrokeEveryRevolution) {
  for (int c = 0; c < kCylinderCount; ++c) {
    // Starting values that the first sample always replaces.
    double lowest = 1e300, highest = -1e300;
    for (const double angle : crank_angles_to_check()) {
      const double travel = pose_at(angle).piston_travel[static_cast<std::size_t>(c)];
      lowest = std::min(lowest, travel);
      highest = std::max(highest, travel);
    }
    // The link rods' geometry makes their strokes a little unequal, but each
    // is close to twice the crank throw.
    EXPECT_NEAR(highest - lowest, 2.0 * kDimensions.crank_throw, 0.15 * kDimensions.crank_throw)
        << "cylinder " << c;
  }
}

TEST(Pistons, MasterPistonIsAtTopDeadCentreInTheFirstSlot) {
  // Slot 0's travel must be the highest seen at any angle checked, which puts the master piston at
  // top dead centre.
  const double first = pose_for_slot(0).piston_travel[0];
  for (const double angle : crank_angles_to_check()) {
    EXPECT_LE(pose_at(angle).piston_travel[0], first + kTolerance) << "at " << angle;
  }
}

TEST(Picture, EngineIsCentredAndFillsTheWidthOrHeight) {
  const picture::PictureLayout layout = picture::picture_layout();
  // Top is the smallest pixel row, because rows grow downwards.
  double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
  for (const Vec2 point : picture::engine_outline_points()) {
    const picture::PixelPoint p = layout.to_pixels(point);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // The 1e-6 slack absorbs rounding where the outline touches the margin exactly.
  EXPECT_GE(left, picture::kMargin - 1e-6);
  EXPECT_GE(top, picture::kMargin - 1e-6);
  EXPECT_LE(right, picture::kWidth - picture::kMargin + 1e-6);
  EXPECT_LE(bottom, picture::kHeight - picture::kMargin + 1e-6);
  EXPECT_NEAR((left + right) / 2.0, picture::kWidth / 2.0, 0.5);
  EXPECT_NEAR((top + bottom) / 2.0, picture::kHeight / 2.0, 0.5);
  // Only the limiting direction has to use its room within a pixel; the other may leave space on
  // both sides.
  const bool fills_width = right - left > picture::kWidth - 2.0 * picture::kMargin - 1.0;
  const bool fills_height = bottom - top > picture::kHeight - 2.0 * picture::kMargin - 1.0;
  EXPECT_TRUE(fills_width || fills_height);
}

}  // namespace
}  // namespace frame_pictures::engine
