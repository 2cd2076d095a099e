# Fails when a file of the engine or the renderer includes a Qt header: those two
# layers must build and run without any windowing toolkit.
file(GLOB_RECURSE layered_sources
  "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
  "${SOURCE_DIR}/render/*.h" "${SOURCE_DIR}/render/*.cpp")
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
message(STATUS "${count} engine and renderer files include no Qt header")
