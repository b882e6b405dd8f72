# Reruns a build tree's golden cases on another copy of its programs (an
# installed prefix, an unpacked package): each golden test's command line, as
# `ctest --show-only=json-v1` lists it, is run again with its ENVIRONMENT, the
# program taken from another folder and the actual output written elsewhere.
#
#   suite_rerun_golden_cases(<result> TREE <build tree> PROGRAMS <names...>
#                            SUFFIX <file-name suffix> PROGRAM_DIR <folder>
#                            WORK <folder> [LAUNCHER <launcher>])
#
# PROGRAMS are the programs' names (the table's), SUFFIX what their file names
# add (".exe" or nothing). A case runs PROGRAM_DIR/<its program's file name>;
# with LAUNCHER it runs as `<launcher> <program's name>` instead, the launcher
# in the harness's emulator slot. Actual outputs go to WORK/<case>.actual.
#
# Sets in the caller's scope:
#   <result>_RAN              how many cases ran
#   <result>_FAILED           the cases (test name without "golden.") that failed
#   <result>_MISSING          the cases not run: PROGRAM_DIR has no file of their program
#   <result>_<case>_PROGRAM   the program file of a failed or missing case
#   <result>_<case>_OUTPUT    a failed case's output from the harness
#   <result>_UNRUN            the program files of PROGRAMS that no case ran
# Stops with an error where the tree lists no golden case, or a case whose
# command names no -DPROGRAM=.
function(suite_rerun_golden_cases result)
  cmake_parse_arguments(PARSE_ARGV 1 RERUN "" "TREE;SUFFIX;PROGRAM_DIR;WORK;LAUNCHER" "PROGRAMS")
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${RERUN_TREE}" --show-only=json-v1 -L "^golden$"
                  OUTPUT_VARIABLE json RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the golden tests of ${RERUN_TREE}: ${status}")
  endif()
  string(JSON count ERROR_VARIABLE no_tests LENGTH "${json}" tests)
  if(no_tests OR count EQUAL 0)
    message(FATAL_ERROR "${RERUN_TREE} registers no golden cases")
  endif()
  file(MAKE_DIRECTORY "${RERUN_WORK}")

  set(ran 0)
  set(failed "")
  set(missing "")
  set(covered "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    string(REGEX REPLACE "^golden\\." "" name "${name}")
    string(JSON length LENGTH "${json}" tests ${i} command)
    math(EXPR last_argument "${length} - 1")
    set(command "")
    set(program "")
    foreach(j RANGE ${last_argument})
      string(JSON argument GET "${json}" tests ${i} command ${j})
      if(argument MATCHES "^-DPROGRAM=(.*)$")
        get_filename_component(program "${CMAKE_MATCH_1}" NAME)
        if(DEFINED RERUN_LAUNCHER)
          get_filename_component(program_name "${program}" NAME_WE)
          set(argument "-DPROGRAM=${program_name}")
        else()
          set(argument "-DPROGRAM=${RERUN_PROGRAM_DIR}/${program}")
        endif()
      elseif(argument MATCHES "^-DACTUAL=")
        set(argument "-DACTUAL=${RERUN_WORK}/${name}.actual")
      elseif(argument MATCHES "^-DEMULATOR=" AND DEFINED RERUN_LAUNCHER)
        set(argument "-DEMULATOR=${RERUN_LAUNCHER}")
      endif()
      list(APPEND command "${argument}")
    endforeach()
    if(program STREQUAL "")
      message(FATAL_ERROR "golden case ${name} in ${RERUN_TREE} names no -DPROGRAM=: ${command}")
    endif()

    set(environment "")
    string(JSON property_count ERROR_VARIABLE no_properties LENGTH "${json}" tests ${i} properties)
    if(NOT no_properties AND property_count GREATER 0)
      math(EXPR last_property "${property_count} - 1")
      foreach(j RANGE ${last_property})
        string(JSON property GET "${json}" tests ${i} properties ${j} name)
        if(property STREQUAL "ENVIRONMENT")
          string(JSON values GET "${json}" tests ${i} properties ${j} value)
          string(JSON value_count LENGTH "${values}")
          math(EXPR last_value "${value_count} - 1")
          foreach(k RANGE ${last_value})
            string(JSON value GET "${values}" ${k})
            list(APPEND environment "${value}")
          endforeach()
        endif()
      endforeach()
    endif()

    if(NOT DEFINED RERUN_LAUNCHER AND NOT EXISTS "${RERUN_PROGRAM_DIR}/${program}")
      list(APPEND missing "${name}")
      set(${result}_${name}_PROGRAM "${program}" PARENT_SCOPE)
      continue()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} ${command}
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    math(EXPR ran "${ran} + 1")
    list(APPEND covered "${program}")
    if(NOT status EQUAL 0)
      list(APPEND failed "${name}")
      set(${result}_${name}_PROGRAM "${program}" PARENT_SCOPE)
      set(${result}_${name}_OUTPUT "${output}" PARENT_SCOPE)
    endif()
  endforeach()

  set(unrun "")
  foreach(name IN LISTS RERUN_PROGRAMS)
    if(NOT "${name}${RERUN_SUFFIX}" IN_LIST covered)
      list(APPEND unrun "${name}${RERUN_SUFFIX}")
    endif()
  endforeach()
  set(${result}_RAN "${ran}" PARENT_SCOPE)
  set(${result}_FAILED "${failed}" PARENT_SCOPE)
  set(${result}_MISSING "${missing}" PARENT_SCOPE)
  set(${result}_UNRUN "${unrun}" PARENT_SCOPE)
endfunction()
