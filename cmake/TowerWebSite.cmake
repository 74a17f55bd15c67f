# The installable web sites: the page, manifest, service worker and icons of
# web/ around a compiled program, assembled by web/tools/build-site.js. The
# game goes to <build>/site, the web backend's test program to
# <build>/probe-site. Nothing is assembled for a program this build lacks.
file(GLOB _tower_web_sources ${PROJECT_SOURCE_DIR}/web/*.* ${PROJECT_SOURCE_DIR}/web/tools/*.js)

function(tower_web_add_site target program folder)
  if(NOT TARGET ${program})
    return()
  endif()
  add_custom_target(${target} ALL
    COMMAND node ${PROJECT_SOURCE_DIR}/web/tools/build-site.js
            --program $<TARGET_FILE:${program}> --out ${PROJECT_BINARY_DIR}/${folder}
    DEPENDS ${program} ${_tower_web_sources}
    COMMENT "Assembling the web site of ${program} in ${folder}"
    VERBATIM)
endfunction()

tower_web_add_site(tower_web_site tower site)
tower_web_add_site(tower_web_probe_site tower_web_probe probe-site)
