include("${CMAKE_CURRENT_LIST_DIR}/tessalvorin-targets.cmake")
