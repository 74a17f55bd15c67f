# Warnings for our own targets only (third-party headers come in as SYSTEM).
add_library(tower_warnings INTERFACE)
target_compile_options(tower_warnings INTERFACE -Wall -Wextra)
if(TOWER_WERROR)
  target_compile_options(tower_warnings INTERFACE -Werror)
endif()
