/*
 * Colour constants for the drawing, each turned at compile time from a 24-bit hex value into the
 * red, green and blue fractions that set_colour passes to cairo_set_source_rgb.
 */
#pragma once

// One flat colour per kind of part, so that each part reads at a glance
// while the engine runs.

namespace frame_pictures::palette {

struct Colour {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
};

// Masks one byte per channel out of 0xRRGGBB and scales it by 1/255, so 0xff0000 gives {1, 0, 0};
// any bits above the lowest 24 are dropped by the masks.
constexpr Colour from_hex(unsigned rgb) {
  return {((rgb >> 16) & 0xffu) / 255.0, ((rgb >> 8) & 0xffu) / 255.0, (rgb & 0xffu) / 255.0};
}

inline constexpr Colour kBackground = from_hex(0xffffff);
// The edge colour that fill_and_outline and fill_union_and_outline stroke round each part.
inline constexpr Colour kOutline = from_hex(0x1e2328);
inline constexpr Colour kCrankcase = from_hex(0x9aa6b2);
inline constexpr Colour kCavity = from_hex(0x4a525b);
inline constexpr Colour kBarrel = from_hex(0x6c747c);
inline constexpr Colour kLiner = from_hex(0xbcc3ca);
inline constexpr Colour kHead = from_hex(0xd3d8dc);
inline constexpr Colour kValve = from_hex(0xa8743a);
inline constexpr Colour kRockerBox = from_hex(0x5f7f96);
inline constexpr Colour kPushrod = from_hex(0xc9a04c);
inline constexpr Colour kPiston = from_hex(0xe6e9ec);
inline constexpr Colour kPistonInside = from_hex(0xa9b1b9);
inline constexpr Colour kCrank = from_hex(0x3f78b5);
inline constexpr Colour kMasterRod = from_hex(0xcf4536);
inline constexpr Colour kLinkRod = from_hex(0xe8922e);
inline constexpr Colour kRodFluting = from_hex(0x8e2c22);
inline constexpr Colour kLinkFluting = from_hex(0xa95f14);
inline constexpr Colour kPin = from_hex(0xf4d24a);
inline constexpr Colour kSparkPlugInsulator = from_hex(0xf7f3ea);
inline constexpr Colour kBolt = from_hex(0x5b636b);

}  // namespace frame_pictures::palette
