/*
 * Checks that a JPEG file has exactly the form the frame pictures must have. read_jpeg_segments
 * walks the marker structure once: it copies each segment's payload, skips fill bytes and the
 * entropy-coded data after SOS, and counts any bytes after EOI. frame_picture_form_problems then
 * checks that list in order. Each segment kind goes to its own check, and each check appends
 * readable messages to one shared problems vector. The totals of APP0, frame, scan and table
 * segments are compared with the expected counts at the end. An empty result means the file has
 * the required form.
 */
#include "frame_pictures/tests/jpeg_segments.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace frame_pictures::testing {

namespace {

constexpr std::uint8_t kSOI = 0xD8;
constexpr std::uint8_t kEOI = 0xD9;
constexpr std::uint8_t kSOS = 0xDA;
constexpr std::uint8_t kSOF0 = 0xC0;
constexpr std::uint8_t kDHT = 0xC4;
constexpr std::uint8_t kDQT = 0xDB;
constexpr std::uint8_t kAPP0 = 0xE0;

// The restart markers RST0 to RST7 stand alone, with no length field and no payload.
bool is_restart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Reads a big-endian 16-bit value. at() throws std::out_of_range if either byte lies past the end.
unsigned be16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (static_cast<unsigned>(bytes.at(at)) << 8) | bytes.at(at + 1);
}

std::string hex(unsigned value) {
  char text[8];
  // Prints two hex digits with a prefix, so 0xC4 becomes "0xC4". The values passed are single
  // bytes and fit the buffer.
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// Counts the tables in one DQT segment; each may hold several.
int count_quantisation_tables(const JpegSegment& segment, std::vector<std::string>& problems) {
  // Each table is one byte of precision and id, then 64 entries of one byte (precision 0) or two
  // bytes (precision 1). So two 8-bit tables take 65 + 65 = 130 bytes.
  int tables = 0;
  std::size_t at = 0;
  while (at < segment.payload.size()) {
    const unsigned precision = segment.payload[at] >> 4;
    if (precision != 0) problems.push_back("quantisation table with 16-bit entries");
    // Any nonzero precision is treated as 16-bit, so a step is 1 + 64 * (precision + 1). For
    // example, precision 1 gives 129 bytes.
    at += 1 + 64 * (precision + 1);
    ++tables;
  }
  // A last table cut short pushes at past the end, so a payload that does not split into whole
  // tables shows up here.
  if (at != segment.payload.size()) problems.push_back("DQT segment length does not add up");
  return tables;
}

// Code-length counts of the typical tables printed in the JPEG standard
// (Annex K.3). Tables optimised for one picture would differ.
struct StandardHuffmanTable {
  std::uint8_t class_and_id;
  std::uint8_t counts[16];
};
constexpr StandardHuffmanTable kStandardHuffmanTables[] = {
    {0x00, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {0x01, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {0x10, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d}},
    {0x11, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}},
};

// `table` is the class-and-id byte followed by the 16 code-length counts. Only these counts are
// compared, not the symbol values after them.
void check_standard_huffman_table(std::span<const std::uint8_t> table,
                                  std::vector<std::string>& problems) {
  for (const StandardHuffmanTable& standard : kStandardHuffmanTables) {
    // The first standard entry with the same class and id decides the result. A table matching
    // none of the four is reported separately.
    if (standard.class_and_id != table[0]) continue;
    if (!std::equal(std::begin(standard.counts), std::end(standard.counts), table.begin() + 1)) {
      problems.push_back("Huffman table " + hex(table[0]) + " is not the standard one");
    }
    return;
  }
  problems.push_back("Huffman table with unexpected class and id " + hex(table[0]));
}

int count_huffman_tables(const JpegSegment& segment, std::vector<std::string>& problems) {
  int tables = 0;
  std::size_t at = 0;
  // Each table needs at least 17 bytes: one byte of class and id, and 16 counts. Its symbol list
  // is as long as the counts add up to, so counts summing to 12 make a 29-byte table.
  while (at + 17 <= segment.payload.size()) {
    std::size_t symbols = 0;
    for (std::size_t i = 1; i <= 16; ++i) symbols += segment.payload[at + i];
    check_standard_huffman_table(std::span(segment.payload).subspan(at, 17), problems);
    at += 17 + symbols;
    ++tables;
  }
  if (at != segment.payload.size()) problems.push_back("DHT segment length does not add up");
  return tables;
}

void check_jfif(const JpegSegment& app0, std::vector<std::string>& problems) {
  const std::vector<std::uint8_t>& p = app0.payload;
  // The identifier includes its terminating zero byte, so five bytes are compared.
  const std::uint8_t identifier[] = {'J', 'F', 'I', 'F', 0};
  // Fourteen bytes is the fixed part read below: identifier (5), version (2), unit (1), two
  // densities (4) and thumbnail size (2).
  if (p.size() < 14 || !std::equal(std::begin(identifier), std::end(identifier), p.begin())) {
    problems.push_back("APP0 is not a JFIF header");
    return;
  }
  if (p[5] != 1 || p[6] != 1) problems.push_back("JFIF version is not 1.01");
  if (p[7] != 1) problems.push_back("JFIF density unit is not dots per inch");
  if (be16(p, 8) != 100 || be16(p, 10) != 100) problems.push_back("JFIF density is not 100 x 100");
  if (p[12] != 0 || p[13] != 0) problems.push_back("JFIF header carries a thumbnail");
  if (p.size() != 14) problems.push_back("JFIF header has extra bytes");
}

void check_frame(const JpegSegment& sof, std::vector<std::string>& problems) {
  const std::vector<std::uint8_t>& p = sof.payload;
  // The frame payload is precision, height, width and a component count, six bytes in all, then
  // three bytes per component: id, sampling, table. Three components give 15 bytes.
  if (p.size() != 6 + 3 * 3 || p[5] != 3) {
    problems.push_back("frame does not have three components");
    return;
  }
  if (p[0] != 8) problems.push_back("samples are not 8-bit");
  if (be16(p, 1) != 700) problems.push_back("picture is not 700 rows high");
  if (be16(p, 3) != 600) problems.push_back("picture is not 600 columns wide");
  // Luma sampled 2 x 2 and both chroma components 1 x 1: the 4:2:0 form the header describes.
  const std::uint8_t expected_sampling[] = {0x22, 0x11, 0x11};
  for (std::size_t c = 0; c < 3; ++c) {
    // The sampling byte of component c sits after its id byte, at 6 + 3c + 1. For the second
    // component (c = 1) that is offset 10.
    if (p[6 + 3 * c + 1] != expected_sampling[c]) {
      problems.push_back("component " + std::to_string(c + 1) + " has sampling " +
                         hex(p[6 + 3 * c + 1]));
    }
  }
}

}  // namespace

JpegSegments read_jpeg_segments(std::span<const std::uint8_t> file) {
  JpegSegments result;
  if (file.size() < 2 || file[0] != 0xFF || file[1] != kSOI) {
    throw std::runtime_error("file does not start with SOI");
  }
  // SOI is recorded as the first segment, so the form check can tell a later SOI apart by its
  // index.
  result.segments.push_back({kSOI, {}});
  std::size_t at = 2;
  while (true) {
    // Between segments the next byte must be 0xFF. A run of further 0xFF bytes is fill and is
    // skipped before the marker code.
    if (at >= file.size() || file[at] != 0xFF) throw std::runtime_error("marker expected");
    while (at < file.size() && file[at] == 0xFF) ++at;  // fill bytes
    if (at >= file.size()) throw std::runtime_error("file ends inside a marker");
    const std::uint8_t marker = file[at++];
    if (marker == kEOI) {
      result.segments.push_back({kEOI, {}});
      // Reading stops at the first EOI. Everything after it is only counted, not parsed.
      result.trailing_bytes = file.size() - at;
      return result;
    }
    // SOI and restart markers carry no length, so parsing goes straight on to the next marker.
    if (marker == kSOI || is_restart(marker)) {
      result.segments.push_back({marker, {}});
      continue;
    }
    if (at + 2 > file.size()) throw std::runtime_error("file ends inside a segment length");
    // The length counts its own two bytes. A length of 17 gives a 15-byte payload, copied from at
    // + 2 up to at + 17.
    const std::size_t length = (static_cast<std::size_t>(file[at]) << 8) | file[at + 1];
    if (length < 2 || at + length > file.size()) throw std::runtime_error("segment runs past the end");
    result.segments.push_back(
        {marker, std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                           file.begin() + static_cast<std::ptrdiff_t>(at + length))});
    at += length;
    // Only SOS is followed by entropy-coded data. For every other segment, `at` now points at the
    // next marker's 0xFF.
    if (marker == kSOS) {
      // Entropy-coded data: a 0xFF in it is followed by a stuffed zero or a
      // restart marker; anything else starts the next segment.
      while (at + 1 < file.size() &&
             !(file[at] == 0xFF && file[at + 1] != 0 && !is_restart(file[at + 1]))) {
        ++at;
      }
      // The loop stops on the 0xFF of the next real marker and leaves `at` there for the marker
      // check at the top. A file that ends first has no EOI.
      if (at + 1 >= file.size()) throw std::runtime_error("scan data runs past the end");
    }
  }
}

std::vector<std::string> frame_picture_form_problems(std::span<const std::uint8_t> file) {
  std::vector<std::string> problems;
  JpegSegments read;
  try {
    // Any read failure is the only problem reported, since the segment list it would have produced
    // is incomplete.
    read = read_jpeg_segments(file);
  } catch (const std::exception& e) {
    return {e.what()};
  }
  int app0 = 0, frames = 0, scans = 0, quantisation_tables = 0, huffman_tables = 0;
  for (std::size_t i = 0; i < read.segments.size(); ++i) {
    const JpegSegment& segment = read.segments[i];
    switch (segment.marker) {
      case kSOI:
        // Index 0 is always the SOI that read_jpeg_segments records, so any other SOI lies further
        // in.
        if (i != 0) problems.push_back("SOI in the middle of the file");
        break;
      case kEOI:
        break;
      case kAPP0:
        // Index 1 is the segment right after the leading SOI.
        if (i != 1) problems.push_back("APP0 is not the first segment after SOI");
        ++app0;
        check_jfif(segment, problems);
        break;
      case kDQT:
        quantisation_tables += count_quantisation_tables(segment, problems);
        break;
      case kSOF0:
        ++frames;
        check_frame(segment, problems);
        break;
      case kDHT:
        huffman_tables += count_huffman_tables(segment, problems);
        break;
      case kSOS:
        ++scans;
        if (segment.payload.empty() || segment.payload[0] != 3) {
          problems.push_back("scan does not interleave all three components");
        }
        break;
      // Every other marker is reported, including restart markers and any SOF kind other than
      // baseline.
      default:
        problems.push_back("unexpected segment " + hex(segment.marker));
    }
  }
  // Position and content were checked per segment above. The totals are checked only here, so a
  // missing segment is reported as a count of 0.
  if (app0 != 1) problems.push_back(std::to_string(app0) + " APP0 segments, expected 1");
  if (frames != 1) problems.push_back(std::to_string(frames) + " baseline frame headers, expected 1");
  if (scans != 1) problems.push_back(std::to_string(scans) + " scans, expected 1");
  if (quantisation_tables != 2) {
    problems.push_back(std::to_string(quantisation_tables) + " quantisation tables, expected 2");
  }
  if (huffman_tables != 4) {
    problems.push_back(std::to_string(huffman_tables) + " Huffman tables, expected 4");
  }
  // A well-formed file ends exactly at EOI.
  if (read.trailing_bytes != 0) problems.push_back("bytes after EOI");
  return problems;
}

std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  // Reads the whole file in binary mode, so bytes such as 0x0D and 0x1A arrive unchanged.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace frame_pictures::testing
