# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of the engine, the renderer or the panel's text rules includes
# a Qt header: they must build and run without any windowing toolkit.
file(GLOB_RECURSE layered_sources
  "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
  "${SOURCE_DIR}/render/*.h" "${SOURCE_DIR}/render/*.cpp")
list(APPEND layered_sources
  "${SOURCE_DIR}/ui/panel/LeadingNumber.h" "${SOURCE_DIR}/ui/panel/LeadingNumber.cpp"
  "${SOURCE_DIR}/ui/panel/GuessRules.h" "${SOURCE_DIR}/ui/panel/GuessRules.cpp"
  "${SOURCE_DIR}/ui/panel/SizeReading.h" "${SOURCE_DIR}/ui/panel/SizeReading.cpp")
set(offenders "")
foreach(source IN LISTS layered_sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|Qt)")
  if(includes)
    list(APPEND offenders "${source}: ${includes}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "Qt headers included in a Qt-free layer:\n${report}")
endif()
list(LENGTH layered_sources count)
message(STATUS "${count} engine, renderer and text-rule files include no Qt header")
