# `cmake --install` puts the program, the generator library, its headers and a
# CMake package in place, so that another project can
#   find_package(tessalvorin CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE tessalvorin::generator)

include(CMakePackageConfigHelpers)

set(tessalvorin_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/tessalvorin")

install(TARGETS tessalvorin RUNTIME COMPONENT tessalvorin_runtime)

install(
  TARGETS tessalvorin_generator
  EXPORT tessalvorin_targets
  RUNTIME COMPONENT tessalvorin_runtime
  LIBRARY COMPONENT tessalvorin_runtime NAMELINK_COMPONENT tessalvorin_development
  ARCHIVE COMPONENT tessalvorin_development
  FILE_SET HEADERS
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
