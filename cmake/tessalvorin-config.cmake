# SPDX-License-Identifier: MIT
# The tessalvorin package, under the MIT licence (share/doc/tessalvorin/LICENSE).
set(tessalvorin_LICENSE "MIT")
include("${CMAKE_CURRENT_LIST_DIR}/tessalvorin-targets.cmake")
