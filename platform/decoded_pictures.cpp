#include "platform/decoded_pictures.h"

#include <sys/mman.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/runtime_error.h"

namespace platform {
namespace {

// Decoding the pictures is what start-up waits for; with four threads it ends
// about when SDL has connected to the display, so more would gain nothing.
constexpr unsigned kMostThreads = 4;

std::size_t rounded_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

unsigned decoding_threads(std::size_t pictures) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(
      std::min<std::size_t>({kMostThreads, cores, std::max<std::size_t>(pictures, 1)}));
}

}  // namespace

DecodedPictures::DecodedPictures(const std::vector<PictureHolder>& holders) {
  // A header that cannot be read is not reported at once: a picture before
  // it whose pixels fail to decode comes first in the holders' order. Only
  // the pictures before it are decoded, since no later failure can come first.
  JpegDecoder decoder;
  std::vector<PictureSize> sizes;
  std::vector<std::size_t> offsets;
  std::size_t total = 0;
  std::exception_ptr header_failure;
  for (const PictureHolder& holder : holders) {
    try {
      sizes.push_back(decoder.size(holder.jpeg, holder.name));
    } catch (const RuntimeError&) {
      header_failure = std::current_exception();
      break;
    }
    offsets.push_back(total);
    total += rounded_up(sizes.back().bytes(), 64);
  }

  // Ordinary pages, not huge ones. A huge page is a 2 MB block the kernel
  // must find free in one piece: after other programs' memory has come and
  // gone, finding or making one, and on a virtual machine having the host
  // back it again, made most starts take 100 to 230 ms instead of 60 to 90.
  // Small pages come from what is at hand; their faults, spread over the
  // decoding threads, cost a few milliseconds.
  const std::size_t bytes = std::max<std::size_t>(total, 1);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) raise_runtime_error(ErrorNumber::out_of_memory);
  block_ = {block, Unmap{bytes}};
  auto* start = static_cast<std::uint8_t*>(block);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    entries_.push_back({holders[i].number, sizes[i],
                        std::span<std::uint8_t>(start + offsets[i], sizes[i].bytes())});
  }

  // Each thread decodes one run of neighbouring pictures with a decoder of
  // its own, and so touches its own pages first. A run stops at its first
  // failure, so the first failing run holds the first failing picture.
  const std::size_t pictures = sizes.size();
  const unsigned runs = decoding_threads(pictures);
  std::vector<std::exception_ptr> failures(runs);
  const auto decode_run = [&](unsigned run) {
    try {
      JpegDecoder own;
      for (std::size_t i = pictures * run / runs; i < pictures * (run + 1) / runs; ++i) {
        own.decode_into(holders[i].jpeg, holders[i].name, sizes[i], entries_[i].pixels);
      }
    } catch (...) {
      failures[run] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned run = 1; run < runs; ++run) {
    try {
      threads.emplace_back(decode_run, run);
    } catch (const std::system_error&) {
      decode_run(run);  // no thread to be had: this one does that run too
    }
  }
  decode_run(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  if (header_failure) std::rethrow_exception(header_failure);
}

void DecodedPictures::Unmap::operator()(void* block) const { munmap(block, bytes); }

}  // namespace platform
