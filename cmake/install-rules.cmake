# SPDX-License-Identifier: MIT
# `cmake --install` puts the program, the generator library, its headers, a
# CMake package and a pkg-config file in place, so that another project can
#   find_package(tessalvorin CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE tessalvorin::generator)
# or build with `pkg-config --cflags --libs tessalvorin`, and include
# <tessalvorin/generator.hpp> either way.

include(CMakePackageConfigHelpers)

set(tessalvorin_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/tessalvorin")

if(TARGET tessalvorin AND TESSALVORIN_BUILD_PROGRAM)
  install(TARGETS tessalvorin RUNTIME COMPONENT tessalvorin_runtime)
endif()

install(
  TARGETS tessalvorin_generator
  EXPORT tessalvorin_targets
  RUNTIME COMPONENT tessalvorin_runtime
  LIBRARY COMPONENT tessalvorin_runtime NAMELINK_COMPONENT tessalvorin_development
  ARCHIVE COMPONENT tessalvorin_development
  INCLUDES
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(
  FILES ${tessalvorin_installed_headers}
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/tessalvorin"
  COMPONENT tessalvorin_development)

install(
  EXPORT tessalvorin_targets
  NAMESPACE tessalvorin::
  FILE tessalvorin-targets.cmake
  DESTINATION "${tessalvorin_package_dir}"
  COMPONENT tessalvorin_development)

write_basic_package_version_file("${PROJECT_BINARY_DIR}/tessalvorin-config-version.cmake"
                                 COMPATIBILITY SameMajorVersion)

install(
  FILES cmake/tessalvorin-config.cmake "${PROJECT_BINARY_DIR}/tessalvorin-config-version.cmake"
  DESTINATION "${tessalvorin_package_dir}"
  COMPONENT tessalvorin_development)

# The licence, beside the package's other documents.
install(
  FILES LICENSE
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessalvorin"
  COMPONENT tessalvorin_development)

# pkg-config: paths relative to the file itself, so that a moved prefix still works.
file(RELATIVE_PATH tessalvorin_pc_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" tessalvorin_pc_to_prefix "${tessalvorin_pc_to_prefix}")
get_target_property(tessalvorin_library_name tessalvorin_generator OUTPUT_NAME)
configure_file(cmake/tessalvorin.pc.in "${PROJECT_BINARY_DIR}/tessalvorin.pc" @ONLY)
install(
  FILES "${PROJECT_BINARY_DIR}/tessalvorin.pc"
  DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  COMPONENT tessalvorin_development)
