# Included by Packaging.cmake in the deb build (preset `package`): the other
# packages' trees, configured from their presets, built and packed into
# <build>/packages beside the .deb, and the tests of every package (label
# `package`). The tests unpack a package into an empty folder and check what
# they find there; they need the packages made first (the workflow `package`
# makes them in its build and package steps).

# Not set by the preset, so that a value given once at configure time stays:
# without MinGW-w64 and wine, -DSUITE_PACKAGE_ALSO=package-portable.
set(SUITE_PACKAGE_ALSO "package-portable;package-windows-x64;package-windows-x86" CACHE STRING
    "Presets of the further package trees this build makes and tests (portable, Windows)")

set(_suite_packages_dir "${CMAKE_BINARY_DIR}/packages")
set(_suite_check "${PROJECT_SOURCE_DIR}/tests/check_package.py")

# One test of one package tree: CHECK is contents, golden, golden-utf8,
# launcher, commands, lintian or fallback (see tests/check_package.py).
function(_suite_add_package_test tree label check)
  set(work "${CMAKE_BINARY_DIR}/package-tests/${label}.${check}")
  add_test(NAME package.${label}.${check}
           COMMAND "${Python3_EXECUTABLE}" "${_suite_check}" --check ${check} --tree "${tree}"
                   --packages "${_suite_packages_dir}" --work "${work}"
                   --cmake "${CMAKE_COMMAND}" --ctest "${CMAKE_CTEST_COMMAND}")
  set_tests_properties(package.${label}.${check} PROPERTIES LABELS package TIMEOUT 900)
endfunction()

foreach(check contents golden golden-utf8 launcher lintian)
  _suite_add_package_test("${CMAKE_BINARY_DIR}" deb ${check})
endforeach()
_suite_add_package_test("${CMAKE_SOURCE_DIR}" without-windows fallback)
# Every name the launcher refuses is quoted as coreutils quotes it.
add_test(NAME package.refused_names
         COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tests/refused_names.py"
                 --launcher "${_suite_package_dir}/${SUITE_LAUNCHER_NAME}")
set_tests_properties(package.refused_names PROPERTIES LABELS package)

get_property(_suite_programs GLOBAL PROPERTY SUITE_PROGRAMS)
foreach(preset IN LISTS SUITE_PACKAGE_ALSO)
  string(REGEX REPLACE "^package-" "" label "${preset}")
  set(tree "${CMAKE_BINARY_DIR}/${label}")
  add_custom_target(package-${label} ALL
    COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_SOURCE_DIR}" -B "${tree}" --preset "${preset}"
    COMMAND "${CMAKE_COMMAND}" --build "${tree}"
    COMMAND "${CMAKE_CPACK_COMMAND}" --config "${tree}/CPackConfig.cmake" -B "${_suite_packages_dir}"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    USES_TERMINAL
    COMMENT "The package of preset ${preset}, built in ${tree}")
  # After this tree's own programs: one build at a time on the machine.
  add_dependencies(package-${label} ${_suite_programs})
  set(checks contents golden golden-utf8)
  if(label MATCHES "^windows")
    list(APPEND checks commands)
  else()
    list(APPEND checks launcher)
  endif()
  foreach(check IN LISTS checks)
    _suite_add_package_test("${tree}" ${label} ${check})
  endforeach()
endforeach()
