# ASan + UBSan for the whole build; the test command turns this on.
if(TOWER_SANITIZE AND NOT TOWER_WEB)
  set(_tower_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_tower_san})
  add_link_options(${_tower_san})
endif()
