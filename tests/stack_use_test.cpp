// SPDX-License-Identifier: MIT
// The stack each operation needs, as the headers give it: each runs, on each
// path, on a thread whose whole stack is the documented size plus a margin for
// the test's own frames, in a process of its own (so that first uses, such as
// the jumps' shared table, are part of it). A stack too small ends the process
// with SIGSEGV, and the case fails.

#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/mt19937_64.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/state_io.hpp>

#include "environment_variables.hpp"
#include "expected.hpp"
#include "sanitizers.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pthread.h>

namespace {

using tessalvorin::generator;

constexpr std::size_t kib = 1024;
// The documented figures (jump.hpp, fill.hpp, generator.hpp, mt19937_64.hpp).
constexpr std::size_t jump_on_vpclmulqdq = 44 * kib;
constexpr std::size_t jump_elsewhere = 32 * kib;
constexpr std::size_t streamed_fill = 32 * kib;
constexpr std::size_t any_other = 16 * kib;
// The thread's start and the test's own frames on it.
constexpr std::size_t margin = 4 * kib;

using operation = void (*)();

void* run(void* op) {
  reinterpret_cast<operation>(op)();  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
  return nullptr;
}

// Runs `op` on a thread with a stack of `bytes` in all, then exits with 0.
[[noreturn]] void exit_after_running_on_a_stack_of(std::size_t bytes, operation op) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  if (pthread_attr_setstacksize(&attributes, bytes) != 0) {
    std::_Exit(2);
  }
  pthread_t thread;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the start routine's argument
  if (pthread_create(&thread, &attributes, run, reinterpret_cast<void*>(op)) != 0) {
    std::_Exit(3);
  }
  pthread_join(thread, nullptr);
  std::_Exit(0);
}

void jumps() {
  generator g(5489);
  tessalvorin::discard(g, tessalvorin::draw_count::power_of_two(100));  // builds the shared table
  tessalvorin::discard(g, tessalvorin::draw_count(0x123456789ULL, 0xFEDCBA9876543210ULL, 77));
  tessalvorin::discard(g, 1'000'000);
  const generator third = tessalvorin::stream(g, 3);
  const tessalvorin::stride_jump next_stream;
  next_stream(g);
}

// The 64-bit engine's jumps, which take one path everywhere.
void jumps_64() {
  tessalvorin::mt19937_64 e;
  tessalvorin::discard(e, tessalvorin::draw_count(0x123456789ULL, 0xFEDCBA9876543210ULL, 77));
  e.discard(1'000'000);
  static_cast<void>(tessalvorin::stream(e, 3));
  const tessalvorin::mt19937_64::stride_jump next_stream;
  next_stream(e);
}

// Everything else of the 64-bit engine. Its engines, 5 KiB each, are on the
// heap: what is measured is what the operations take.
void everything_else_64() {
  std::seed_seq seq{1, 2, 3};
  const auto e = std::make_unique<tessalvorin::mt19937_64>(seq);
  for (int i = 0; i < 1000; ++i) {
    (void)(*e)();
  }
  e->discard(5000);
  std::vector<std::uint64_t> words(4096);
  tessalvorin::fill_words(*e, words);
  std::vector<double> doubles(4096);
  tessalvorin::fill_doubles(*e, doubles);
  std::vector<std::uint32_t> halves(4097);
  tessalvorin::fill_words(*e, halves);
  std::vector<float> reals(4097);
  tessalvorin::fill_reals(*e, reals);
  std::stringstream form;
  tessalvorin::save(*e, form);
  const auto loaded = std::make_unique<tessalvorin::mt19937_64>(tessalvorin::load_mt19937_64(form));
  form.clear();
  form.seekg(0);
  const auto extracted = std::make_unique<tessalvorin::mt19937_64>();
  form >> *extracted;
  std::stringstream text;
  tessalvorin::write_standard_text(text, *e);
  tessalvorin::read_standard_text(text, *extracted);
  (void)(*extracted == *loaded);
}

// Fills of 20 MiB, which the avx2 path streams around the caches.
void streamed_fills() {
  constexpr std::size_t count = std::size_t{5} << 20U;
  generator g(expected::key);
  std::vector<std::uint32_t> words(count);
  tessalvorin::fill_words(g, words);
  std::vector<float> values(count);
  tessalvorin::fill_reals(g, values);
}

void everything_else() {
  generator g(expected::key);
  std::vector<std::uint32_t> words(4096);
  tessalvorin::fill_words(g, words);
  std::vector<float> values(4096);
  tessalvorin::fill_reals(g, values);
  std::vector<double> doubles(4096);
  tessalvorin::fill_doubles(g, doubles);
  (void)tessalvorin::uniform_below(g, 1000);
  (void)tessalvorin::next_double(g);
  tessalvorin::init_by_keys(g);
  std::stringstream form;
  tessalvorin::save(g, form);
  const generator loaded = tessalvorin::load(form);
  form.clear();
  form.seekg(0);
  generator extracted;
  form >> extracted;
}

struct stack_case {
  const char* variable;
  const char* path;
  std::size_t documented;
  operation op;
};

const stack_case cases[] = {
    {"TESSALVORIN_JUMP_PATH", "generic", jump_elsewhere, jumps},
    {"TESSALVORIN_JUMP_PATH", "pclmulqdq", jump_elsewhere, jumps},
    {"TESSALVORIN_JUMP_PATH", "vpclmulqdq", jump_on_vpclmulqdq, jumps},
    {"TESSALVORIN_FILL_PATH", "generic", streamed_fill, streamed_fills},
    {"TESSALVORIN_FILL_PATH", "avx2", streamed_fill, streamed_fills},
    {"TESSALVORIN_FILL_PATH", "generic", any_other, everything_else},
    {"TESSALVORIN_FILL_PATH", "avx2", any_other, everything_else},
    {"TESSALVORIN_JUMP_PATH", "generic", jump_elsewhere, jumps_64},
    {"TESSALVORIN_JUMP_PATH", "pclmulqdq", jump_elsewhere, jumps_64},
    {"TESSALVORIN_JUMP_PATH", "vpclmulqdq", jump_on_vpclmulqdq, jumps_64},
    {"TESSALVORIN_FILL_PATH", "generic", any_other, everything_else_64},
    {"TESSALVORIN_FILL_PATH", "avx2", any_other, everything_else_64},
};

bool supported(const stack_case& c) {
  const std::string path = c.path;
  if (std::string(c.variable) == "TESSALVORIN_JUMP_PATH") {
    return (path == "generic" ||
            tessalvorin::jump_path_supported(path == "pclmulqdq" ? tessalvorin::jump_path::pclmulqdq
                                                                 : tessalvorin::jump_path::vpclmulqdq));
  }
  return path == "generic" || tessalvorin::fill_path_supported(tessalvorin::fill_path::avx2);
}

TEST(stack_use_test, every_operation_runs_on_the_stack_its_header_gives) {
#if !defined(__OPTIMIZE__)
  GTEST_SKIP() << "the figures are those of an optimised build";
#endif
  if (sanitizers::address_sanitized) {
    GTEST_SKIP() << "the figures are those of a build without sanitizers";
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: first uses included
  for (const stack_case& c : cases) {
    if (!supported(c)) {
      continue;
    }
    tessalvorin::testing::set_environment(c.variable, c.path);  // before any thread
    EXPECT_EXIT(exit_after_running_on_a_stack_of(c.documented + margin, c.op), testing::ExitedWithCode(0), "")
        << c.path << " within " << c.documented / kib << " KiB";
  }
}

}  // namespace
