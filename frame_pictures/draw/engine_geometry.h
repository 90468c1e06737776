#pragma once

// Kinematics of the five-cylinder radial engine in the frame pictures, as plain
// numbers. Model coordinates: origin on the crankshaft axis, x to the right,
// y upwards (the drawing flips y when it maps to pixels), lengths in model
// units. Angles grow counter-clockwise.

#include <array>

namespace frame_pictures::engine {

inline constexpr int kCylinderCount = 5;
inline constexpr int kSlotCount = 24;
inline constexpr double kDegreesPerSlot = 360.0 / kSlotCount;
inline constexpr double kDegreesBetweenCylinders = 360.0 / kCylinderCount;

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

Vec2 operator+(Vec2 a, Vec2 b);
Vec2 operator-(Vec2 a, Vec2 b);
Vec2 operator*(double k, Vec2 v);
double dot(Vec2 a, Vec2 b);
double cross(Vec2 a, Vec2 b);
double length(Vec2 v);
// `v` turned counter-clockwise by `degrees`.
Vec2 rotated(Vec2 v, double degrees);

struct Dimensions {
  double crank_throw = 26.0;
  double master_rod_length = 130.0;
  // Knuckle pins sit on a circle round the crank pin, one per link rod.
  double knuckle_radius = 38.0;
  // Master rod length less knuckle radius, so every piston reaches about the
  // same top dead centre.
  double link_rod_length = 92.0;
  double bore_diameter = 56.0;
  double piston_crown_above_wrist_pin = 22.0;
  double piston_skirt_below_wrist_pin = 26.0;
  // The liner reaches into the crankcase so that the skirt is still guided at
  // bottom dead centre; the outer end is the underside of the head.
  double bore_inner_end = 74.0;
  double bore_outer_end = 188.0;
};

inline constexpr Dimensions kDimensions{};

// Unit vector along the axis of `cylinder` (0 points straight up; the others
// follow counter-clockwise, 72 degrees apart).
Vec2 cylinder_axis(int cylinder);
double cylinder_axis_degrees(int cylinder);

double crank_degrees_for_slot(int slot);
double rod_length(int cylinder);

// Distances from the crankshaft axis, measured along a cylinder's axis.
struct AxialExtent {
  double inner = 0.0;
  double outer = 0.0;
};

AxialExtent bore_extent();

struct EnginePose {
  double crank_degrees = 0.0;
  Vec2 crank_pin;
  // Direction of the master rod, from the crank pin towards the master
  // piston's wrist pin, in degrees from the x axis.
  double master_rod_degrees = 90.0;
  // Where each cylinder's rod leaves the big end: the crank pin itself for
  // the master rod (cylinder 0), a knuckle pin for each link rod.
  std::array<Vec2, kCylinderCount> rod_big_ends{};
  std::array<Vec2, kCylinderCount> wrist_pins{};
  // Distance of each wrist pin from the crankshaft axis along its cylinder.
  std::array<double, kCylinderCount> piston_travel{};
};

// `crank_degrees` is measured counter-clockwise from straight up, so at 0 the
// crank pin points along cylinder 0 and its piston is at top dead centre.
EnginePose pose_at(double crank_degrees);
EnginePose pose_for_slot(int slot);

AxialExtent piston_extent(const EnginePose& pose, int cylinder);

}  // namespace frame_pictures::engine
