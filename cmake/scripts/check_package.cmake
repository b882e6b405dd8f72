# Checks one package as a user gets it: unpacked into an empty folder with
# the package tools (dpkg-deb, tar, unzip), never read from the build tree.
#
#   cmake -DCHECK=<check> -DTREE=<the package's build tree> -DPACKAGES=<folder of the packages>
#         -DWORK=<scratch folder> -DTABLE=programs.tsv -P check_package.cmake
#
# The package's kind, file name and layout come from the tree's CPackConfig.cmake.
#   contents     the files: the thirty programs, and nothing else, in each of
#                the two program folders (GBK and UTF-8 texts); the documents
#                and licences; for the .deb nothing in /usr/bin but the
#                launcher; for the .tar.gz programs linked statically; for a
#                zip .exe files that load only system DLLs, a README.txt in
#                UTF-8 with a byte-order mark and the licence, both with CRLF
#                line ends
#   golden       every golden case, run by the tree's golden harness
#                (<tree>/GoldenHarness.cmake) on the GBK programs found in the
#                unpacked package, under the tree's emulator (wine for a zip)
#   golden-utf8  the same on the UTF-8 programs, against the expected texts
#                decoded to UTF-8
#   launcher     the launcher chooses the programs by the locale's character
#                set, its option and its variable, and says which in its list;
#                it runs every golden case by name from either set, and the
#                prompting programs' dialogues at a pseudo-terminal, refuses
#                every name that is not a program's, even one built to slip
#                past, with its own status, finds its folder whatever its
#                name, keeps a program's arguments and exit status
#   commands     (a zip) the cmd commands of README.txt, run by wine's cmd,
#                make the tolerance file and feed it to a program of each set
#   lintian      lintian shows no error and no warning for the .deb
#   fallback     (no package: TREE is the source tree's preset `package`)
#                the package build configured without the Windows zips, as
#                the README says for a machine without MinGW-w64, stays so
#                when the workflow configures it again
cmake_minimum_required(VERSION 3.25)

foreach(variable CHECK TREE PACKAGES WORK TABLE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_package: ${variable} is not set")
  endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/../modules/ProgramTable.cmake")
suite_read_program_table("${TABLE}")
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

if(CHECK STREQUAL "fallback")
  # The README's command, then the workflow's own configure step.
  file(REMOVE_RECURSE "${WORK}")
  foreach(extra "-DSUITE_PACKAGE_ALSO=package-portable" "")
    execute_process(COMMAND "${CMAKE_COMMAND}" --preset package -B "${WORK}" ${extra}
                    WORKING_DIRECTORY "${source_dir}" OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cmake --preset package ${extra} failed (${status}):\n${errors}")
    endif()
  endforeach()
  file(STRINGS "${WORK}/CMakeCache.txt" also REGEX "^SUITE_PACKAGE_ALSO:")
  # The trees it makes are those whose packages it tests.
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${WORK}" -N -L "^package$" OUTPUT_VARIABLE tests)
  string(REGEX MATCHALL "package\\.[a-z0-9-]+\\.contents" trees "${tests}")
  if(NOT also STREQUAL "SUITE_PACKAGE_ALSO:STRING=package-portable"
     OR NOT trees STREQUAL "package.deb.contents;package.portable.contents")
    message(FATAL_ERROR "configured with -DSUITE_PACKAGE_ALSO=package-portable and again as the workflow does, "
                        "the build has '${also}' and tests the packages: ${trees}")
  endif()
  return()
endif()

include("${TREE}/CPackConfig.cmake")
set(kind "${CPACK_SUITE_PACKAGE}")
set(suffix "${CPACK_SUITE_EXECUTABLE_SUFFIX}")
set(launcher_name "${CPACK_PACKAGE_NAME}")

set(failures "")
# A function, not a macro: a macro's arguments are pasted into its code, so a
# text with backslashes (a hostile name) would be read as escapes.
function(fail)
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND failures "${ARGV${i}}")
  endforeach()
  set(failures "${failures}\n" PARENT_SCOPE)
endfunction()
function(finish)
  if(NOT failures STREQUAL "")
    message("${package}:\n${failures}")
    message(FATAL_ERROR "package check '${CHECK}' failed")
  endif()
endfunction()

if(kind STREQUAL "deb")
  file(GLOB package "${PACKAGES}/${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_*.deb")
elseif(kind STREQUAL "portable")
  set(package "${PACKAGES}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
elseif(kind STREQUAL "windows")
  set(package "${PACKAGES}/${CPACK_PACKAGE_FILE_NAME}.zip")
else()
  message(FATAL_ERROR "${TREE} is not a package tree (SUITE_PACKAGE=${kind})")
endif()
list(LENGTH package count)
if(NOT count EQUAL 1 OR NOT EXISTS "${package}")
  message(FATAL_ERROR "no package of ${TREE} in ${PACKAGES} (found: '${package}'): make the packages first "
                      "(cmake --workflow --preset package)")
endif()

if(CHECK STREQUAL "lintian")
  execute_process(COMMAND lintian --fail-on error,warning "${package}"
                  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
  message("lintian ${package}:\n${report}")
  if(NOT status EQUAL 0)
    fail("lintian reports errors or warnings (status ${status})")
  endif()
  finish()
  return()
endif()

# --- Unpack -----------------------------------------------------------------
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/unpacked")
set(unpacked "${WORK}/unpacked")
if(kind STREQUAL "deb")
  execute_process(COMMAND dpkg-deb -x "${package}" "${unpacked}" RESULT_VARIABLE status)
  set(root "${unpacked}${CPACK_PACKAGING_INSTALL_PREFIX}")
elseif(kind STREQUAL "portable")
  execute_process(COMMAND tar -xzf "${package}" -C "${unpacked}" RESULT_VARIABLE status)
  set(root "${unpacked}/${CPACK_PACKAGE_FILE_NAME}")
else()
  execute_process(COMMAND unzip -q "${package}" -d "${unpacked}" RESULT_VARIABLE status)
  set(root "${unpacked}/${CPACK_PACKAGE_FILE_NAME}")
endif()
if(NOT status EQUAL 0 OR NOT IS_DIRECTORY "${root}")
  message(FATAL_ERROR "unpacking ${package} failed (status ${status}) or gave no ${root}")
endif()
cmake_path(APPEND root "${CPACK_SUITE_PROGRAM_DIR}" OUTPUT_VARIABLE program_dir)
cmake_path(NORMAL_PATH program_dir)
string(REGEX REPLACE "/$" "" program_dir "${program_dir}")
cmake_path(APPEND root "${CPACK_SUITE_UTF8_PROGRAM_DIR}" OUTPUT_VARIABLE utf8_program_dir)
cmake_path(NORMAL_PATH utf8_program_dir)
string(REGEX REPLACE "/$" "" utf8_program_dir "${utf8_program_dir}")
set(launcher "${root}/${CPACK_SUITE_LAUNCHER_DIR}/${launcher_name}")
set(status_of_refusal "${CPACK_SUITE_LAUNCHER_USAGE_STATUS}")
set(encoding_variable "${CPACK_SUITE_LAUNCHER_ENCODING_VARIABLE}")
# A command's environment: no locale or encoding of the caller's, then these.
set(clean_environment "${CMAKE_COMMAND}" -E env --unset=LC_ALL --unset=LC_CTYPE --unset=LANG
                      --unset=LANGUAGE --unset=${encoding_variable})

set(program_files "")
foreach(name IN LISTS SUITE_TABLE_PROGRAMS)
  list(APPEND program_files "${name}${suffix}")
endforeach()
list(SORT program_files)

# Runs every golden case on the unpacked package's programs of ENCODING (gbk
# or utf-8), under a locale of that character set (C, C.UTF-8): with a
# launcher, each as `launcher <program>`.
function(run_golden_cases encoding via_launcher)
  include("${TREE}/GoldenHarness.cmake")
  if(encoding STREQUAL "utf-8")
    set(options --programs "${utf8_program_dir}" --encoding utf-8)
    set(locale C.UTF-8)
  else()
    set(options --programs "${program_dir}" --encoding gbk)
    set(locale C)
  endif()
  if(via_launcher)
    list(APPEND options --launcher "${launcher}")
  endif()
  execute_process(COMMAND ${clean_environment} LC_ALL=${locale} ${SUITE_GOLDEN_COMMAND} ${options}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  message("golden cases on ${package}, ${encoding} programs, LC_ALL=${locale}, launcher ${via_launcher}:\n${output}")
  if(NOT status EQUAL 0)
    fail("golden cases of the ${encoding} programs failed (status ${status})")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(expect_same_file packaged source)
  if(NOT EXISTS "${packaged}")
    fail("missing: ${packaged}")
  else()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${packaged}" "${source}" RESULT_VARIABLE different)
    if(different)
      fail("${packaged} is not a copy of ${source}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The shared libraries a program loads by name (ELF NEEDED entries).
function(needed_libraries program result)
  execute_process(COMMAND objdump -p "${program}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump -p ${program} failed")
  endif()
  string(REGEX MATCHALL "NEEDED +[^\n]+" entries "${dump}")
  list(TRANSFORM entries REPLACE "^NEEDED +" "")
  set(${result} "${entries}" PARENT_SCOPE)
endfunction()

# --- contents -----------------------------------------------------------------
if(CHECK STREQUAL "contents")
  set(program_dirs "${program_dir}" "${utf8_program_dir}")
  set(program_paths "")
  foreach(dir IN LISTS program_dirs)
    file(GLOB found RELATIVE "${dir}" "${dir}/*")
    list(SORT found)
    if(NOT found STREQUAL program_files)
      fail("the program folder ${dir} holds:\n  ${found}\nexpected the table's programs:\n  ${program_files}")
    endif()
    list(TRANSFORM program_files PREPEND "${dir}/" OUTPUT_VARIABLE paths)
    list(APPEND program_paths ${paths})
  endforeach()
  if(program_dir STREQUAL utf8_program_dir)
    fail("the GBK and the UTF-8 programs share the folder ${program_dir}")
  endif()

  set(third_party "THIRD-PARTY-NOTICES.txt;LGPL-3.txt;GPL-3.txt")
  if(kind STREQUAL "deb")
    foreach(dir "${CPACK_SUITE_PROGRAM_DIR}" "${CPACK_SUITE_UTF8_PROGRAM_DIR}")
      if(NOT dir MATCHES "^(lib|libexec)/${CPACK_PACKAGE_NAME}(/|$)")
        fail("programs are in /usr/${dir}, not in a private folder of /usr/lib or /usr/libexec")
      endif()
    endforeach()
    file(GLOB on_path RELATIVE "${unpacked}" "${unpacked}/usr/bin/*" "${unpacked}/bin/*"
                                             "${unpacked}/usr/sbin/*" "${unpacked}/sbin/*"
                                             "${unpacked}/usr/games/*" "${unpacked}/usr/local/bin/*")
    if(NOT on_path STREQUAL "usr/bin/${launcher_name}")
      fail("on the PATH: '${on_path}'; expected the launcher usr/bin/${launcher_name} alone")
    endif()
    set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
    expect_same_file("${doc}/README.md" "${source_dir}/README.md")
    expect_same_file("${doc}/programs.tsv" "${TABLE}")
    foreach(document changelog.gz copyright)
      if(NOT EXISTS "${doc}/${document}")
        fail("missing: /usr/share/doc/${CPACK_PACKAGE_NAME}/${document}")
      endif()
    endforeach()
    if(NOT EXISTS "${root}/share/man/man1/${launcher_name}.1.gz")
      fail("missing: the launcher's manual page")
    endif()
    file(READ "${doc}/copyright" copyright)
    if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       OR NOT copyright MATCHES "\nCopyright: 2026 The numerical exercises authors\nLicense: Expat\n Permission is hereby granted")
      fail("the copyright file is not the MIT (Expat) licence in Debian's form:\n${copyright}")
    endif()
    if(CPACK_SUITE_STATIC_MPFR)
      fail("the programs embed MPFR and GMP, which a Debian package loads from the system's shared libraries")
    elseif(copyright MATCHES "MPFR|GMP|LGPL")
      fail("the copyright file names MPFR, GMP or the LGPL, which no program links statically")
    endif()

  else()
    set(licence "${root}/LICENSE")
    if(kind STREQUAL "portable")
      expect_same_file("${root}/README.md" "${source_dir}/README.md")
      expect_same_file("${root}/programs.tsv" "${TABLE}")
      expect_same_file("${root}/LICENSE" "${source_dir}/LICENSE")
      if(NOT EXISTS "${launcher}")
        fail("missing: the launcher ${launcher_name}")
      endif()
      foreach(path IN LISTS program_paths)
        cmake_path(GET path FILENAME program)
        execute_process(COMMAND file -b "${path}" OUTPUT_VARIABLE type)
        needed_libraries("${path}" needed)
        execute_process(COMMAND ldd "${path}" OUTPUT_VARIABLE ldd_output ERROR_VARIABLE ldd_output)
        if(NOT type MATCHES "statically linked" OR NOT needed STREQUAL ""
           OR NOT ldd_output MATCHES "not a dynamic executable")
          fail("${program} is not linked statically: ${type}  loads: ${needed}  ldd: ${ldd_output}")
        endif()
      endforeach()
    else()
      # The licence as it is, with CRLF line ends (file(READ) would read
      # CRLF as LF).
      file(READ "${source_dir}/LICENSE" source_licence)
      string(REPLACE "\n" "\r\n" source_licence "${source_licence}")
      file(WRITE "${WORK}/LICENSE.crlf" "${source_licence}")
      expect_same_file("${root}/LICENSE.txt" "${WORK}/LICENSE.crlf")
      # The guide, for Notepad on Chinese Windows and any other: UTF-8 behind
      # a byte-order mark, every line feed after a carriage return, naming
      # each folder with its code page and how to switch to it.
      file(READ "${root}/README.txt" guide HEX)
      string(REGEX REPLACE "(..)" "\\1 " guide "${guide}")
      string(REPLACE "0d 0a " "" bare_line_feeds "${guide}")
      execute_process(COMMAND iconv -f UTF-8 -t UTF-8 "${root}/README.txt" OUTPUT_QUIET ERROR_QUIET
                      RESULT_VARIABLE not_utf8)
      if(NOT guide MATCHES "^ef bb bf " OR not_utf8 OR bare_line_feeds MATCHES "(^| )0a ")
        fail("README.txt is not UTF-8 text behind a byte-order mark with CRLF line ends")
      endif()
      file(READ "${root}/README.txt" guide_text)
      foreach(said "chcp 936" "chcp 65001" "${CPACK_SUITE_PROGRAM_DIR}\\" "${CPACK_SUITE_UTF8_PROGRAM_DIR}\\"
                   "Get-Content tolerances.txt | .\\${CPACK_SUITE_PROGRAM_DIR}\\simult-3a.exe" "代码页")
        string(FIND "${guide_text}" "${said}" at)
        if(at LESS 0)
          fail("README.txt does not say '${said}'")
        endif()
      endforeach()
      # A program that runs alone loads the system's DLLs only, no runtime of
      # the compiler (libstdc++, libgcc, winpthread).
      foreach(path IN LISTS program_paths)
        cmake_path(GET path FILENAME program)
        execute_process(COMMAND "${CPACK_SUITE_OBJDUMP}" -p "${path}"
                        OUTPUT_VARIABLE dump RESULT_VARIABLE status)
        string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${dump}")
        list(TRANSFORM dlls REPLACE "^DLL Name: " "")
        set(foreign "${dlls}")
        list(FILTER foreign EXCLUDE REGEX "^([Kk][Ee][Rr][Nn][Ee][Ll]32|[Mm][Ss][Vv][Cc][Rr][Tt]|[Uu][Cc][Rr][Tt][Bb][Aa][Ss][Ee]|api-ms-win-[a-z0-9-]+)\\.[Dd][Ll][Ll]$")
        if(NOT status EQUAL 0 OR dlls STREQUAL "" OR NOT foreign STREQUAL "")
          fail("${program} does not run alone: it loads ${dlls}")
        endif()
      endforeach()
      set(licence "${root}/LICENSE.txt")
    endif()
    if(NOT EXISTS "${licence}")
      fail("missing: the licence")
    endif()
    foreach(notice IN LISTS third_party)
      if(CPACK_SUITE_STATIC_MPFR AND NOT EXISTS "${root}/${notice}")
        fail("the programs link MPFR and GMP statically, but ${notice} is missing")
      elseif(NOT CPACK_SUITE_STATIC_MPFR AND EXISTS "${root}/${notice}")
        fail("${notice} is there, yet no program links a third-party library statically")
      endif()
    endforeach()
  endif()
  finish()
  return()
endif()

# --- golden -------------------------------------------------------------------
if(CHECK STREQUAL "golden")
  run_golden_cases(gbk OFF)
  finish()
  return()
endif()
if(CHECK STREQUAL "golden-utf8")
  run_golden_cases(utf-8 OFF)
  finish()
  return()
endif()

# --- commands -----------------------------------------------------------------
# The zip's README.txt commands for cmd, run as written by wine's cmd in the
# unpacked zip: the tolerance file made with echo, a program of each folder
# fed from it with <.
if(CHECK STREQUAL "commands")
  include("${TREE}/GoldenHarness.cmake")
  set(emulator "")
  foreach(argument IN LISTS SUITE_GOLDEN_COMMAND)
    if(argument MATCHES "^--emulator=(.*)$")
      separate_arguments(emulator UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(READ "${root}/README.txt" guide)
  file(READ "${source_dir}/iterative/golden/simult-3a.out" expected)
  string(REPLACE "\n" "\r\n" expected "${expected}")
  file(WRITE "${WORK}/simult-3a.gbk" "${expected}")
  execute_process(COMMAND iconv -f GBK -t UTF-8 "${WORK}/simult-3a.gbk" OUTPUT_FILE "${WORK}/simult-3a.utf-8")
  set(make_input "echo 0.001 0.000001 0 0.001 0 > tolerances.txt")
  foreach(dir IN ITEMS "${CPACK_SUITE_PROGRAM_DIR}" "${CPACK_SUITE_UTF8_PROGRAM_DIR}")
    set(run "${dir}\\simult-3a.exe < tolerances.txt")
    foreach(line IN ITEMS "${make_input}" "${run}")
      string(FIND "${guide}" "    ${line}\n" at)
      if(at LESS 0)
        fail("README.txt does not give the command '${line}'")
      endif()
    endforeach()
    file(REMOVE "${root}/tolerances.txt")
    execute_process(COMMAND ${emulator} cmd /c "${make_input}" WORKING_DIRECTORY "${root}" INPUT_FILE /dev/null
                    OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${emulator} cmd /c "${run}" WORKING_DIRECTORY "${root}" INPUT_FILE /dev/null
                    OUTPUT_FILE "${WORK}/${dir}.out" ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(dir STREQUAL CPACK_SUITE_PROGRAM_DIR)
      set(expected_file "${WORK}/simult-3a.gbk")
    else()
      set(expected_file "${WORK}/simult-3a.utf-8")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected_file}" "${WORK}/${dir}.out"
                    RESULT_VARIABLE different)
    if(NOT status EQUAL 0 OR different)
      file(READ "${WORK}/${dir}.out" output)
      fail("cmd /c '${make_input}', then cmd /c '${run}': status ${status}, stderr '${errors}', "
           "output not iterative/golden/simult-3a.out:\n${output}")
    endif()
  endforeach()
  finish()
  return()
endif()

# --- launcher -----------------------------------------------------------------
if(CHECK STREQUAL "launcher")
  if(NOT EXISTS "${launcher}")
    message(FATAL_ERROR "the package has no launcher ${CPACK_SUITE_LAUNCHER_DIR}/${launcher_name}")
  endif()
  list(GET SUITE_TABLE_PROGRAMS 0 first)

  # The list: a line naming the set that runs, then each program's name
  # padded to twenty and its lesson. Each row: the environment, the
  # launcher's arguments before --list, the set that runs and why.
  set(lessons "")
  foreach(name IN LISTS SUITE_TABLE_PROGRAMS)
    set(padded "${name}")
    string(LENGTH "${padded}" length)
    while(length LESS 20)
      string(APPEND padded " ")
      math(EXPR length "${length} + 1")
    endwhile()
    string(APPEND lessons "${padded} ${SUITE_PROGRAM_${name}_SHOWS}\n")
  endforeach()
  file(REAL_PATH "${program_dir}" gbk_real)
  file(REAL_PATH "${utf8_program_dir}" utf8_real)
  set(the_c_locale "the locale's character set, ANSI_X3.4-1968")
  set(a_utf8_locale "the locale's character set, UTF-8")
  set(choices
    "LC_ALL=C|-|GBK|${the_c_locale}"
    "LANG=C|-|GBK|${the_c_locale}"
    "LC_ALL=C.UTF-8|-|UTF-8|${a_utf8_locale}"
    "LANG=C.UTF-8|-|UTF-8|${a_utf8_locale}"
    "LANG=C,LC_CTYPE=C.UTF-8|-|UTF-8|${a_utf8_locale}"
    "LC_ALL=C,LANG=C.UTF-8|-|GBK|${the_c_locale}"
    "LC_ALL=C.UTF-8,${encoding_variable}=gbk|-|GBK|${encoding_variable}"
    "LC_ALL=C,${encoding_variable}=UTF-8|-|UTF-8|${encoding_variable}"
    "LC_ALL=C|--encoding,utf-8|UTF-8|--encoding"
    "LC_ALL=C.UTF-8|--encoding=gbk|GBK|--encoding"
    "LC_ALL=C,${encoding_variable}=utf-8|--encoding,gbk|GBK|--encoding")
  foreach(choice IN LISTS choices)
    string(REPLACE "|" ";" choice "${choice}")
    list(GET choice 0 environment)
    list(GET choice 1 arguments)
    list(GET choice 2 set_name)
    list(GET choice 3 reason)
    string(REPLACE "," ";" environment "${environment}")
    string(REPLACE "," ";" arguments "${arguments}")
    list(REMOVE_ITEM arguments -)
    if(set_name STREQUAL "GBK")
      set(folder "${gbk_real}")
    else()
      set(folder "${utf8_real}")
    endif()
    set(expected "The programs with ${set_name} texts (chosen by ${reason}), in ${folder}:\n${lessons}")
    foreach(list_option "--list" "")
      execute_process(COMMAND ${clean_environment} ${environment} "${launcher}" ${arguments} ${list_option}
                      OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE status)
      if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT listed STREQUAL expected)
        fail("`${environment} ${launcher_name} ${arguments} ${list_option}` (status ${status}, stderr '${errors}') "
             "listed:\n${listed}expected:\n${expected}")
      endif()
    endforeach()
  endforeach()

  # An encoding the launcher does not know is refused, whichever way it is given.
  foreach(refused "${encoding_variable}=latin1|-" "-|--encoding,latin1" "-|--encoding")
    string(REPLACE "|" ";" refused "${refused}")
    list(GET refused 0 environment)
    list(GET refused 1 arguments)
    string(REPLACE "," ";" arguments "${arguments}")
    list(REMOVE_ITEM environment -)
    list(REMOVE_ITEM arguments -)
    execute_process(COMMAND ${clean_environment} LC_ALL=C ${environment} "${launcher}" ${arguments} "${first}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL status_of_refusal OR NOT output STREQUAL "" OR errors STREQUAL "")
      fail("`${environment} ${launcher_name} ${arguments} ${first}`: status ${status}, output '${output}'; "
           "expected status ${status_of_refusal} and a message")
    endif()
  endforeach()

  # Each set runs every golden case by name, under a locale of its encoding.
  run_golden_cases(gbk ON)
  run_golden_cases(utf-8 ON)

  # At a terminal (a pseudo-terminal, tests/terminal_test.py), each prompt
  # of the programs that prompt is on the screen, in the locale's encoding,
  # before the number is typed: the dialogues of their golden cases, each
  # program started as `launcher <program>`.
  include("${TREE}/GoldenHarness.cmake")
  list(GET SUITE_GOLDEN_COMMAND 0 python)
  foreach(locale_set "C|gbk" "C.UTF-8|utf-8")
    string(REPLACE "|" ";" locale_set "${locale_set}")
    list(GET locale_set 0 locale)
    list(GET locale_set 1 encoding)
    execute_process(COMMAND ${clean_environment} LC_ALL=${locale} "${python}" "${source_dir}/tests/terminal_test.py"
                            --source-dir "${source_dir}" --encoding ${encoding} "--emulator=${launcher}"
                            ${SUITE_TABLE_PROGRAMS}
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    message("the prompting programs at a terminal, LC_ALL=${locale}, through the launcher:\n${output}")
    if(NOT status EQUAL 0)
      fail("at a terminal under LC_ALL=${locale}, through the launcher, a dialogue failed (status ${status})")
    endif()
  endforeach()

  # Names that are not a program's run nothing, whatever they hold: a path
  # to a program of the package, or to a file outside it, a name with a
  # newline beside a program's name (a line of its own for a tool that
  # reads lines), backslashes, blanks, patterns, options. The file outside
  # is a stand-in that leaves a mark where it runs, under two names.
  set(mark "${WORK}/outside-ran")
  foreach(outside outside "outside\n${first}")
    file(WRITE "${WORK}/${outside}" "#!/bin/sh\n: > '${mark}'\n")
    file(CHMOD "${WORK}/${outside}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endforeach()
  file(RELATIVE_PATH to_outside "${program_dir}" "${WORK}/outside")
  file(RELATIVE_PATH to_launcher "${program_dir}" "${launcher}")
  # One call a name: a CMake list would take a backslash before its
  # separator for an escape.
  function(expect_refused name)
    execute_process(COMMAND ${clean_environment} LC_ALL=C "${launcher}" "${name}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    # The name as coreutils quotes it (C's escapes; refused_names.py checks the rule).
    string(REPLACE "\\" "\\\\" quoted "${name}")
    string(REPLACE "'" "\\'" quoted "${quoted}")
    string(REPLACE "\n" "\\n" quoted "${quoted}")
    string(REPLACE "\t" "\\t" quoted "${quoted}")
    set(message "${launcher_name}: no program '${quoted}'\n")
    string(FIND "${errors}" "${message}" at)
    if(NOT status EQUAL status_of_refusal OR NOT output STREQUAL "" OR NOT at EQUAL 0)
      fail("`${launcher_name} '${name}'`: status ${status}, output '${output}', stderr '${errors}'; "
           "expected status ${status_of_refusal} and a message that begins '${message}'")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
  endfunction()
  string(TOUPPER "${first}" upper)
  expect_refused("")
  expect_refused("no-such-program")
  expect_refused("${upper}")
  expect_refused("${to_launcher}")
  expect_refused("${to_outside}")
  expect_refused("/${to_outside}")
  expect_refused("${WORK}/outside")
  expect_refused("${to_outside}\n${first}")
  expect_refused("/${to_outside}\n${first}")
  expect_refused("${first}\n${to_outside}")
  expect_refused("\n${first}")
  expect_refused("${first}\n")
  expect_refused("${first}\n${first}")
  expect_refused("${first}/")
  expect_refused("./${first}")
  expect_refused("../bin/${first}")
  expect_refused("${first} ")
  expect_refused(" ${first}")
  expect_refused("${first}\t")
  expect_refused("\\${first}")
  expect_refused("${first}\\")
  expect_refused("\\n${first}")
  expect_refused("${first}\\n")
  expect_refused("\\0${first}")
  expect_refused("*")
  expect_refused("${first}*")
  expect_refused("[${first}]")
  expect_refused("?${first}")
  expect_refused(".*")
  expect_refused("-")
  expect_refused("--")
  expect_refused("-x")
  expect_refused("--${first}")
  expect_refused("-${first}")
  expect_refused("--help=x")
  if(EXISTS "${mark}")
    fail("a name given to ${launcher_name} ran a file outside the package")
  endif()

  # Arguments, streams and exit status pass through, from a folder of any
  # name: the package copied, the first program of each set a stand-in that
  # reports what it got, and the launcher's own folder renamed to end in
  # blanks, a backslash and a newline (which a command substitution drops).
  set(copy "${WORK}/copy")
  # (cp and mv: file(COPY) fails on a folder whose name ends in a newline)
  execute_process(COMMAND cp -R "${root}/." "${copy}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot copy the package into ${copy}")
  endif()
  set(stand_in_sets "${program_dir}|GBK" "${utf8_program_dir}|UTF-8")
  foreach(stand_in_set IN LISTS stand_in_sets)
    string(REPLACE "|" ";" stand_in_set "${stand_in_set}")
    list(GET stand_in_set 0 dir)
    list(GET stand_in_set 1 set_name)
    file(RELATIVE_PATH program_path "${root}" "${dir}/${first}${suffix}")
    file(WRITE "${copy}/${program_path}" "#!/bin/sh\nread line\necho \"${set_name}: read $line, given $*\"\nexit 7\n")
    file(CHMOD "${copy}/${program_path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endforeach()
  file(RELATIVE_PATH launcher_path "${root}" "${launcher}")
  cmake_path(GET launcher_path PARENT_PATH launcher_folder)
  if(launcher_folder STREQUAL "")
    set(launcher_folder "${copy}")
    set(odd_folder "${WORK}/odd \\ folder\n")
  else()
    set(launcher_folder "${copy}/${launcher_folder}")
    set(odd_folder "${launcher_folder} \\ odd\n")
  endif()
  execute_process(COMMAND mv "${launcher_folder}" "${odd_folder}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot rename ${launcher_folder}")
  endif()
  file(WRITE "${WORK}/stand-in.in" "0.5\n")
  foreach(locale_set "C|GBK" "C.UTF-8|UTF-8")
    string(REPLACE "|" ";" locale_set "${locale_set}")
    list(GET locale_set 0 locale)
    list(GET locale_set 1 set_name)
    execute_process(COMMAND ${clean_environment} LC_ALL=${locale} "${odd_folder}/${launcher_name}" "${first}" a "b c"
                    INPUT_FILE "${WORK}/stand-in.in" OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 7 OR NOT output STREQUAL "${set_name}: read 0.5, given a b c\n")
      fail("`LC_ALL=${locale} ${launcher_name} ${first} a 'b c'` from '${odd_folder}', on a stand-in: "
           "status ${status} (expected 7), output '${output}', stderr '${errors}'")
    endif()
  endforeach()
  finish()
  return()
endif()

message(FATAL_ERROR "check_package: no check '${CHECK}'")
