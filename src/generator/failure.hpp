#pragma once

// The failures the generator raises. Each one says where it was raised and why,
// so that the program's last-chance handler can report it without knowing the
// code that raised it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tessalvorin {

/// Drawing from a generator that was never seeded. The generator is left exactly
/// as it was. Its full name, as reports show it, is "TESSALVORIN.PROBLEME".
class PROBLEME : public std::runtime_error {
 public:
  /// `place` names the operation that refused to draw.
  explicit PROBLEME(std::string_view place);

  /// The name under which this failure is reported.
  static constexpr std::string_view full_name = "TESSALVORIN.PROBLEME";
};

/// The run-time check that failed.
enum class check { index, overflow, range };

/// The words that say why a check failed: "index check failed", and so on.
[[nodiscard]] std::string_view reason(check failed) noexcept;

/// An index that left its array, a counter that overflowed or a value out of its
/// range. `what()` is the place, a blank and the reason, e.g.
/// "tessalvorin::init_by_keys index check failed".
class constraint_error : public std::logic_error {
 public:
  constraint_error(check failed, std::string_view place);

  [[nodiscard]] check failed_check() const noexcept { return failed_; }

  /// The name under which this failure is reported.
  static constexpr std::string_view full_name = "CONSTRAINT_ERROR";

 private:
  check failed_;
};

}  // namespace tessalvorin
