// SPDX-License-Identifier: MIT
// The library's failures: raised while the heap is exhausted they must still be
// the failures they are, with their whole message.

#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>

#include "exhaustible_heap.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

using exhaustible_heap::raise_with_the_heap_exhausted;
using exhaustible_heap::raised;
using tessalvorin::check;
using tessalvorin::constraint_error;
using tessalvorin::generator;
using tessalvorin::PROBLEME;

// Each case runs one failing call through the helper, then compares the kind and text it brought
// back with the expected ones.
TEST(failure_test, failures_are_raised_whole_without_the_heap) {
  generator never_seeded;
  generator spoiled(5489U);
  // A negative condition other than the never-seeded one must give an index failure, not PROBLEME.
  spoiled.state.condition = -1;
  generator empty_key;
  // Allocated here, while operator new still works, so that only the failure itself meets the
  // exhausted heap.
  empty_key.keys = std::make_unique<tessalvorin::vector>();

  // The first message names next_word although the call is to mersenne_twister: the place reported
  // is where the draw is refused.
  const struct {
    raised got;
    std::string_view kind;
    std::string_view message;
  } cases[] = {
      {raise_with_the_heap_exhausted<PROBLEME>([&] { (void)tessalvorin::mersenne_twister(never_seeded); }),
       PROBLEME::full_name, "tessalvorin::next_word draw from a never-seeded generator"},
      {raise_with_the_heap_exhausted<constraint_error>([&] { (void)tessalvorin::next_word(spoiled); }),
       constraint_error::full_name, "tessalvorin::next_word index check failed"},
      {raise_with_the_heap_exhausted<constraint_error>([&] { tessalvorin::init_by_keys(empty_key); }),
       constraint_error::full_name, "tessalvorin::init_by_keys index check failed"},
  };
  for (const auto& [got, kind, message] : cases) {
    EXPECT_EQ(got.kind, kind) << message;
    EXPECT_EQ(std::string_view(got.message.data()), message);
  }
}

TEST(failure_test, a_text_too_long_is_cut_at_a_character) {
  constexpr std::size_t capacity = tessalvorin::failure::message_capacity;
  const std::string place(capacity, 'p');
  const struct {
    std::string place;
    std::string what;
  } cases[] = {
      {place.substr(0, capacity - 5), place.substr(0, capacity - 5) + " inde"},
      {place, place},
      {place.substr(0, capacity - 2) + "\u00e9", place.substr(0, capacity - 2) + "\u00e9"},  // fits
      {place.substr(0, capacity - 1) + "\u00e9", place.substr(0, capacity - 1)},             // would be cut
      {place.substr(0, capacity - 3) + "\u20ac", place.substr(0, capacity - 3) + "\u20ac"},
      {place.substr(0, capacity - 2) + "\u20ac", place.substr(0, capacity - 2)},
  };
  for (const auto& [long_place, what] : cases) {
    EXPECT_EQ(constraint_error(check::index, long_place).what(), what) << long_place.size();
  }
}

TEST(failure_test, failures_are_standard_exceptions_that_copy_without_failing) {
  // A copy that threw while an exception was being caught by value would end in std::terminate.
  static_assert(std::is_nothrow_copy_constructible_v<PROBLEME>);
  static_assert(std::is_nothrow_copy_constructible_v<constraint_error>);
  // Caught through the standard base, so what() must reach the full text by virtual call.
  try {
    throw PROBLEME("here");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "here draw from a never-seeded generator");
  }
}

}  // namespace
