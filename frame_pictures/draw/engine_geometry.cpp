#include "frame_pictures/draw/engine_geometry.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

namespace frame_pictures::engine {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

void check_cylinder(int cylinder) {
  if (cylinder < 0 || cylinder >= kCylinderCount) throw std::out_of_range("no such cylinder");
}

// Where along `axis` (a unit vector through the crankshaft axis) a rod of
// length `rod` hinged at `big_end` puts its wrist pin. Of the two points the
// outer one is the real piston; the inner one would be behind the crankshaft.
double wrist_pin_travel(Vec2 axis, Vec2 big_end, double rod) {
  const double along = dot(axis, big_end);
  const double across = cross(axis, big_end);
  const double squared = rod * rod - across * across;
  if (squared < 0.0) throw std::logic_error("rod too short to reach its cylinder axis");
  return along + std::sqrt(squared);
}

}  // namespace

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(double k, Vec2 v) { return {k * v.x, k * v.y}; }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double length(Vec2 v) { return std::hypot(v.x, v.y); }

Vec2 rotated(Vec2 v, double angle_degrees) {
  const double c = std::cos(radians(angle_degrees));
  const double s = std::sin(radians(angle_degrees));
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

double cylinder_axis_degrees(int cylinder) {
  check_cylinder(cylinder);
  return 90.0 + kDegreesBetweenCylinders * cylinder;
}

Vec2 cylinder_axis(int cylinder) {
  const double a = radians(cylinder_axis_degrees(cylinder));
  return {std::cos(a), std::sin(a)};
}

double crank_degrees_for_slot(int slot) {
  if (slot < 0 || slot >= kSlotCount) throw std::out_of_range("no such slot");
  return kDegreesPerSlot * slot;
}

double rod_length(int cylinder) {
  check_cylinder(cylinder);
  return cylinder == 0 ? kDimensions.master_rod_length : kDimensions.link_rod_length;
}

AxialExtent bore_extent() { return {kDimensions.bore_inner_end, kDimensions.bore_outer_end}; }

EnginePose pose_at(double crank_degrees) {
  const Dimensions& d = kDimensions;
  EnginePose pose;
  pose.crank_degrees = crank_degrees;
  pose.crank_pin = d.crank_throw * rotated(cylinder_axis(0), crank_degrees);

  const Vec2 master_axis = cylinder_axis(0);
  pose.piston_travel[0] = wrist_pin_travel(master_axis, pose.crank_pin, d.master_rod_length);
  pose.wrist_pins[0] = pose.piston_travel[0] * master_axis;
  pose.rod_big_ends[0] = pose.crank_pin;

  const Vec2 rod = pose.wrist_pins[0] - pose.crank_pin;
  pose.master_rod_degrees = degrees(std::atan2(rod.y, rod.x));
  const Vec2 rod_direction = (1.0 / length(rod)) * rod;

  // The knuckle pins are fixed in the master rod's big end: each one sits
  // where its cylinder's axis would cross the knuckle circle if the master
  // rod stood straight up, and turns with the rod from there.
  for (int cylinder = 1; cylinder < kCylinderCount; ++cylinder) {
    const Vec2 knuckle =
        pose.crank_pin +
        d.knuckle_radius * rotated(rod_direction, kDegreesBetweenCylinders * cylinder);
    const Vec2 axis = cylinder_axis(cylinder);
    pose.rod_big_ends[static_cast<std::size_t>(cylinder)] = knuckle;
    const double travel = wrist_pin_travel(axis, knuckle, d.link_rod_length);
    pose.piston_travel[static_cast<std::size_t>(cylinder)] = travel;
    pose.wrist_pins[static_cast<std::size_t>(cylinder)] = travel * axis;
  }
  return pose;
}

EnginePose pose_for_slot(int slot) { return pose_at(crank_degrees_for_slot(slot)); }

AxialExtent piston_extent(const EnginePose& pose, int cylinder) {
  check_cylinder(cylinder);
  const double travel = pose.piston_travel[static_cast<std::size_t>(cylinder)];
  return {travel - kDimensions.piston_skirt_below_wrist_pin,
          travel + kDimensions.piston_crown_above_wrist_pin};
}

}  // namespace frame_pictures::engine
