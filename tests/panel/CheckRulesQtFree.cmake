# Fails when one of the panel's text rules includes a Qt header: they are plain
# C++ so that they build and run without the windowing toolkit.
set(offenders "")
foreach(source LeadingNumber.h LeadingNumber.cpp GuessRules.h GuessRules.cpp)
  file(STRINGS "${PANEL_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|Qt)")
  if(includes)
    list(APPEND offenders "${source}: ${includes}")
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "Qt headers in the panel's text rules: ${offenders}")
endif()
