#include "tessalvorin/last_chance.hpp"

#include <tessalvorin/failure.hpp>

#include <new>
#include <stdexcept>

namespace tessalvorin::driver {

failure_name name_failure(const std::exception_ptr& failure) noexcept {
  constexpr std::string_view unknown = "PROGRAM_ERROR";
  if (!failure) {
    return {unknown, {}};
  }
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return {"STORAGE_ERROR", "heap exhausted"};
  } catch (const constraint_error& e) {
    return {constraint_error::full_name, e.what()};
  } catch (const device_error& e) {
    return {device_error::full_name, e.what()};
  } catch (const PROBLEME& e) {
    return {PROBLEME::full_name, e.what()};
  } catch (const std::exception& e) {
    return {unknown, e.what()};
  } catch (...) {
    return {unknown, {}};
  }
}

int report_failure(output& out, output& err, const std::exception_ptr& failure) noexcept {
  out.end_incomplete_line();
  const auto [name, message] = name_failure(failure);
  try {
    // Pieces, not one composed line: composing could need the heap that just ran out.
    err.write("\n");
    err.write("raised ");
    err.write(name);
    if (!message.empty()) {
      err.write(" : ");
      err.write(message);
    }
    err.write("\n");
  } catch (...) {
    // The error stream failed too; the exit status still tells.
  }
  return exit_failure;
}

}  // namespace tessalvorin::driver
