# Installation and the packages a teacher hands out (CPack).
#
#   -DSUITE_PACKAGE=none      `cmake --install` puts the programs into
#                             <prefix>/${SUITE_PROGRAM_INSTALL_DIR} (bin), nothing else
#   -DSUITE_PACKAGE=deb       Debian package: programs in /usr/lib/<package>/bin,
#                             the launcher in /usr/bin, documents in /usr/share/doc/<package>
#   -DSUITE_PACKAGE=portable  .tar.gz for any x86-64 Linux: the programs (linked
#                             statically by the preset) in bin/, the launcher,
#                             README, table and licence at the top
#   -DSUITE_PACKAGE=windows   .zip of the .exe files with README.txt and LICENSE.txt
#                             (CRLF line ends)
#
# The deb build (preset `package`) also configures, builds and packs the
# trees of SUITE_PACKAGE_ALSO (their presets) and registers the tests of all
# the packages, label `package`: each package unpacked into an empty folder
# and checked there.
#
# A package carries the licence of a third-party library only where a program
# in it links that library statically: MPFR and GMP (LGPL-3.0-or-later), used
# by the software extended type alone, and never in a .deb, whose programs
# load the system's shared libraries.

include(GNUInstallDirs)

set(SUITE_PACKAGE_NAME numerical-exercises)
set(SUITE_PACKAGE none CACHE STRING "Package layout: none, deb, portable or windows")
set_property(CACHE SUITE_PACKAGE PROPERTY STRINGS none deb portable windows)
if(NOT SUITE_PACKAGE MATCHES "^(none|deb|portable|windows)$")
  message(FATAL_ERROR "SUITE_PACKAGE must be none, deb, portable or windows, not '${SUITE_PACKAGE}'")
endif()

if(SUITE_PACKAGE STREQUAL "deb")
  set(_suite_default_program_dir "lib/${SUITE_PACKAGE_NAME}/bin")
elseif(SUITE_PACKAGE STREQUAL "windows")
  set(_suite_default_program_dir ".")
else()
  set(_suite_default_program_dir "${CMAKE_INSTALL_BINDIR}")
endif()
set(SUITE_PROGRAM_INSTALL_DIR "${_suite_default_program_dir}" CACHE STRING
    "Where cmake --install and the packages put the programs, relative to the prefix")

get_property(_suite_programs GLOBAL PROPERTY SUITE_PROGRAMS)
install(TARGETS ${_suite_programs} RUNTIME DESTINATION "${SUITE_PROGRAM_INSTALL_DIR}")

if(SUITE_PACKAGE STREQUAL "none")
  return()
endif()

# --- What the programs link statically -------------------------------------
# Only the software extended type links a third-party library, MPFR with
# GMP: shared by default, statically with SUITE_EXTENDED_STATIC_MPFR (which
# the portable archive's preset sets). Debian forbids embedded copies of
# libraries, so a .deb loads the system's shared MPFR and depends on it.
set(SUITE_PACKAGE_STATIC_MPFR OFF)
if(TARGET soft_extended AND SUITE_EXTENDED_STATIC_MPFR)
  if(SUITE_PACKAGE STREQUAL "deb")
    message(FATAL_ERROR "A Debian package links the system's shared MPFR and GMP: configure it without "
                        "SUITE_EXTENDED_STATIC_MPFR.")
  endif()
  set(SUITE_PACKAGE_STATIC_MPFR ON)
endif()
message(STATUS "package ${SUITE_PACKAGE}: MPFR and GMP linked statically: ${SUITE_PACKAGE_STATIC_MPFR}")

set(_suite_mpfr_notice [[
The programs of this build compute their extended type (a 64-bit
significand) in software, with two libraries linked into them statically:

  GNU MPFR, Copyright Free Software Foundation, Inc. and INRIA,
  licensed under the GNU Lesser General Public License version 3 or later;
  source: https://www.mpfr.org/ (Debian source package mpfr4)

  GNU MP (GMP), Copyright Free Software Foundation, Inc.,
  licensed under the GNU Lesser General Public License version 3 or later
  (or the GNU General Public License version 2 or later);
  source: https://gmplib.org/ (Debian source package gmp)

The texts of the LGPL version 3 and of the GPL version 3 it builds on are
in LGPL-3.txt and GPL-3.txt. The suite's own source, with the build that
links these libraries, is MIT-licensed (LICENSE); to relink the programs
with another version of the libraries, build it with -DSUITE_EXTENDED=software.
]])

# --- The documents -----------------------------------------------------------
set(_suite_package_dir "${CMAKE_BINARY_DIR}/package-files")
file(MAKE_DIRECTORY "${_suite_package_dir}")
set(_suite_source_readme "${CMAKE_SOURCE_DIR}/README.md")
set(_suite_source_licence "${CMAKE_SOURCE_DIR}/LICENSE")
# The copyright file and the Windows texts are made from these at configure time.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_suite_source_readme}" "${_suite_source_licence}")

# The launcher finds the programs relative to itself; the list of programs
# with their lessons is written into it from the table.
if(SUITE_PACKAGE STREQUAL "deb")
  set(_suite_launcher_dir "${CMAKE_INSTALL_BINDIR}")
  set(_suite_table_dir "${CMAKE_INSTALL_DATADIR}/${SUITE_PACKAGE_NAME}")
  set(_suite_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE_NAME}")
else()
  set(_suite_launcher_dir ".")
  set(_suite_table_dir ".")
  set(_suite_doc_dir ".")
endif()

if(NOT SUITE_PACKAGE STREQUAL "windows")
  set(SUITE_LAUNCHER_NAME "${SUITE_PACKAGE_NAME}")
  string(TOUPPER "${SUITE_LAUNCHER_NAME}" SUITE_LAUNCHER_NAME_UPPER)
  file(RELATIVE_PATH SUITE_LAUNCHER_TO_PROGRAMS "/p/${_suite_launcher_dir}" "/p/${SUITE_PROGRAM_INSTALL_DIR}")
  set(SUITE_LAUNCHER_LESSONS "")
  foreach(_suite_name IN LISTS SUITE_TABLE_PROGRAMS)
    string(APPEND SUITE_LAUNCHER_LESSONS "${_suite_name}\t${SUITE_PROGRAM_${_suite_name}_SHOWS}\n")
  endforeach()
  configure_file("${CMAKE_SOURCE_DIR}/packaging/launcher.sh.in" "${_suite_package_dir}/${SUITE_LAUNCHER_NAME}" @ONLY)
  install(PROGRAMS "${_suite_package_dir}/${SUITE_LAUNCHER_NAME}" DESTINATION "${_suite_launcher_dir}")
  install(FILES "${SUITE_PROGRAM_TABLE}" DESTINATION "${_suite_table_dir}")
endif()

if(SUITE_PACKAGE STREQUAL "deb")
  # Debian's form: the README and the table beside the copyright file and the
  # changelog, both compressed as lintian wants them, and a manual page.
  install(FILES "${_suite_source_readme}" "${SUITE_PROGRAM_TABLE}" DESTINATION "${_suite_doc_dir}")

  file(READ "${_suite_source_licence}" _suite_licence)
  string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" _suite_licence "${_suite_licence}")
  string(REGEX REPLACE "\n+$" "" _suite_licence "${_suite_licence}")
  string(REGEX REPLACE "\n\n" "\n.\n" _suite_licence "${_suite_licence}")
  string(REGEX REPLACE "\n" "\n " _suite_licence "${_suite_licence}")
  set(_suite_copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${SUITE_PACKAGE_NAME}
Upstream-Contact: The numerical exercises authors

Files: *
Copyright: 2026 The numerical exercises authors
License: Expat
 ${_suite_licence}
")
  file(WRITE "${_suite_package_dir}/copyright" "${_suite_copyright}")

  # No mailbox answers for the suite: the address says so (.invalid).
  set(SUITE_PACKAGE_CONTACT "The numerical exercises authors <numerical-exercises@localhost.invalid>")
  set(CPACK_PACKAGE_CONTACT "${SUITE_PACKAGE_CONTACT}")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog.in" "${_suite_package_dir}/changelog" @ONLY)
  set(SUITE_MAN_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/${SUITE_PROGRAM_INSTALL_DIR}/")
  set(SUITE_MAN_DOC_DIR "${CMAKE_INSTALL_PREFIX}/${_suite_doc_dir}/")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/numerical-exercises.1.in" "${_suite_package_dir}/${SUITE_LAUNCHER_NAME}.1" @ONLY)
  foreach(document changelog ${SUITE_LAUNCHER_NAME}.1)
    add_custom_command(OUTPUT "${_suite_package_dir}/${document}.gz"
                       COMMAND gzip -9nf -k "${_suite_package_dir}/${document}"
                       DEPENDS "${_suite_package_dir}/${document}" VERBATIM)
  endforeach()
  add_custom_target(package_documents ALL DEPENDS "${_suite_package_dir}/changelog.gz"
                                                  "${_suite_package_dir}/${SUITE_LAUNCHER_NAME}.1.gz")
  install(FILES "${_suite_package_dir}/copyright" "${_suite_package_dir}/changelog.gz"
          DESTINATION "${_suite_doc_dir}")
  install(FILES "${_suite_package_dir}/${SUITE_LAUNCHER_NAME}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
elseif(SUITE_PACKAGE STREQUAL "portable")
  install(FILES "${_suite_source_readme}" "${_suite_source_licence}" DESTINATION .)
else()
  # Text files a Windows editor shows as lines.
  foreach(document README.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" document "${document}")
    list(GET document 0 source)
    list(GET document 1 target)
    configure_file("${CMAKE_SOURCE_DIR}/${source}" "${_suite_package_dir}/${target}" @ONLY NEWLINE_STYLE CRLF)
    install(FILES "${_suite_package_dir}/${target}" DESTINATION .)
  endforeach()
endif()

if(SUITE_PACKAGE_STATIC_MPFR)
  file(WRITE "${_suite_package_dir}/THIRD-PARTY-NOTICES.txt" "${_suite_mpfr_notice}")
  install(FILES "${_suite_package_dir}/THIRD-PARTY-NOTICES.txt" DESTINATION .)
  install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION . RENAME LGPL-3.txt)
  install(FILES /usr/share/common-licenses/GPL-3 DESTINATION . RENAME GPL-3.txt)
endif()

# --- CPack -------------------------------------------------------------------
set(CPACK_PACKAGE_NAME "${SUITE_PACKAGE_NAME}")
set(CPACK_PACKAGE_VENDOR "The numerical exercises authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thirty console programs for a first course in numerical analysis")
set(CPACK_PACKAGE_DESCRIPTION
"Small programs that each carry their own data and print numbers meant to be
read next to their source: rounding-error experiments in single and double
precision, bisection, Newton and secant root finders, Gaussian elimination
with and without pivoting, LU factorisation, and the Jacobi, Gauss-Seidel and
over-relaxation iterations. A launcher lists the programs with the lesson of
each and runs one by name.")
set(CPACK_RESOURCE_FILE_LICENSE "${_suite_source_licence}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(SUITE_PACKAGE STREQUAL "deb")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
else()
  if(SUITE_PACKAGE STREQUAL "portable")
    set(CPACK_GENERATOR TGZ)
    set(_suite_system linux)
  else()
    set(CPACK_GENERATOR ZIP)
    set(_suite_system windows)
  endif()
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" _suite_processor)
  if(_suite_processor MATCHES "^(amd64|x64|x86_64)$")
    set(_suite_processor x86_64)
  elseif(_suite_processor MATCHES "^i[3-6]86$|^x86$")
    set(_suite_processor x86)
  endif()
  set(CPACK_PACKAGE_FILE_NAME "${SUITE_PACKAGE_NAME}-${PROJECT_VERSION}-${_suite_system}-${_suite_processor}")
endif()
# What the package tests (check_package.cmake) read back from CPackConfig.cmake.
set(CPACK_SUITE_PACKAGE "${SUITE_PACKAGE}")
set(CPACK_SUITE_PROGRAM_DIR "${SUITE_PROGRAM_INSTALL_DIR}")
set(CPACK_SUITE_LAUNCHER_DIR "${_suite_launcher_dir}")
set(CPACK_SUITE_EXECUTABLE_SUFFIX "${CMAKE_EXECUTABLE_SUFFIX}")
set(CPACK_SUITE_STATIC_MPFR "${SUITE_PACKAGE_STATIC_MPFR}")
set(CPACK_SUITE_OBJDUMP "${CMAKE_OBJDUMP}")
include(CPack)

# --- The other packages and the tests of all of them ---------------------------
if(NOT SUITE_PACKAGE STREQUAL "deb")
  return()
endif()
include(PackageTests)
