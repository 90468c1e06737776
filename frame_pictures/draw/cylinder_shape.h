#pragma once

// The fixed parts round each cylinder, in the cylinder's own frame: y runs
// outwards along the axis from the crankshaft axis, x across it. Model units,
// the same as engine_geometry.h. The bore and piston sizes that the moving
// parts depend on live in engine::kDimensions; these only shape the drawing.

namespace frame_pictures::engine {

struct CylinderShape {
  double crankcase_radius = 100.0;
  // Where the front cover is cut away to show the crank and rods.
  double crankcase_cavity_radius = 86.0;
  double crankcase_bolt_circle = 93.0;

  double flange_inner = 96.0;
  double flange_outer = 106.0;
  double flange_half_width = 46.0;

  double barrel_inner = 104.0;
  double barrel_outer = 186.0;
  double barrel_core_half_width = 34.0;
  double barrel_fin_half_width = 44.0;
  double barrel_first_fin = 111.0;
  double barrel_last_fin = 180.0;

  double fin_pitch = 6.0;
  double fin_thickness = 3.0;

  double liner_half_width = 31.0;

  double head_inner = 182.0;
  double head_shoulder = 234.0;
  double head_outer = 244.0;
  double head_half_width = 44.0;
  double head_fin_half_width = 54.0;
  double head_first_fin = 196.0;
  double head_last_fin = 232.0;

  // Combustion chamber dome above the bore.
  double chamber_top = 197.0;
  double valve_offset = 13.0;
  double valve_head_half_width = 9.0;

  double rocker_box_offset = 25.0;
  double rocker_box_centre = 250.0;
  double rocker_box_half_width = 9.0;
  double rocker_box_half_height = 13.0;
  double rocker_box_tilt_degrees = 14.0;

  // Spark plugs, one each side, screwed into the head just above the barrel.
  double spark_plug_base_offset = 44.0;
  double spark_plug_base = 190.0;
  double spark_plug_tilt_degrees = -12.0;
  double spark_plug_length = 18.0;

  double pushrod_base_offset = 51.0;
  double pushrod_base = 100.0;
  double pushrod_top_offset = 36.0;
  double pushrod_top = 246.0;
  double pushrod_radius = 3.2;
};

inline constexpr CylinderShape kCylinderShape{};

}  // namespace frame_pictures::engine
