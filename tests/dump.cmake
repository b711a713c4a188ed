# Reading a state dump (--dump-state) from a CMake test script.
#
# CMake's JSON reader parses the whole text at every call, and a dump of the game scene is a megabyte: so the
# object asked for is cut out of the text first (the dump is written with two spaces an indent, an object of
# the list at four, its own keys at six) and only that piece is parsed.

# Kept for the scripts that call it before reading: the pieces are found as they are asked for.
function(index_objects dump)
endfunction()

# The text of the first object of that name in the dump, or an empty text when there is none.
function(object_text dump name out)
  string(FIND "${dump}" "\n      \"name\": \"${name}\",\n" at)
  if(at EQUAL -1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${dump}" 0 ${at} before)
  string(FIND "${before}" "\n    {\n" start REVERSE)
  string(SUBSTRING "${dump}" ${at} -1 after)
  string(FIND "${after}" "\n    }" length)
  math(EXPR start "${start} + 5")
  math(EXPR length "${at} + ${length} + 6 - ${start}")
  string(SUBSTRING "${dump}" ${start} ${length} piece)
  set(${out} "${piece}" PARENT_SCOPE)
endfunction()

# Reads from the dump whether the named object is active, and a field of one of its components.
function(read_object dump name type field active_out value_out)
  object_text("${dump}" ${name} object)
  if(object STREQUAL "")
    message(FATAL_ERROR "the dump has no object ${name}")
  endif()
  string(JSON active GET "${object}" active)
  set(${active_out} ${active} PARENT_SCOPE)
  string(JSON components LENGTH "${object}" components)
  math(EXPR last_component "${components} - 1")
  foreach(j RANGE 0 ${last_component})
    if(j GREATER last_component)
      break()
    endif()
    string(JSON component_type GET "${object}" components ${j} type)
    if(component_type STREQUAL type)
      string(JSON value GET "${object}" components ${j} fields ${field})
      set(${value_out} ${value} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} has no ${type}")
endfunction()
