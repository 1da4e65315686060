# Helpers that keep one library target per package directory.
#
# The root CMakeLists adds every package directory it finds; a package's
# CMakeLists.txt never adds subdirectories of its own.
#
# quorin_library(<target> SRCS <files...> DEPS <targets...> [PCH <headers...>])
#   A static, position-independent library named after its directory
#   (common/constant -> common_constant). PCH names the headers (from the
#   project root) that nearly every source of it includes: with
#   QUORIN_LIB_PCH they are precompiled once for the library and read first
#   by each of its sources (see quorin_use_lib_pch).
# quorin_test(<name> SRCS <files...> DEPS <targets...>)
#   A GoogleTest program registered with ctest; runs from its source dir.

# Sources compiled on their own in unity builds (CMAKE_UNITY_BUILD, which
# scripts/test turns on): each defines a file-local name that another source
# of its target defines too, or opens a namespace or defines a macro that
# the others would see. Paths are relative to the project root; one ending
# in / stands for every source directly in that directory.
set(QUORIN_UNITY_SKIP
  common/ast/table_test.cc
  common/charset/gbk.cc
  common/config/access_test.cc
  common/config/parse_test.cc
  common/log/safe_file.cc
  mysql_parser/oracle_parser/ast/dml_test.cc
  oracle_parser/convert2oracle/convert/convert_test.cc
  oracle_parser/convert2oracle/convert/data_type_test.cc
  oracle_parser/convert2oracle/convert/dml_test.cc
  oracle_parser/convert2oracle/convert/func_datetime.cc
)

# quorin_unity_skip(<sources...>): marks the listed ones of these sources.
function(quorin_unity_skip)
  foreach(src ${ARGN})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    get_filename_component(dir ${rel} DIRECTORY)
    foreach(skip ${QUORIN_UNITY_SKIP})
      if(rel STREQUAL skip OR "${dir}/" STREQUAL skip)
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

function(quorin_library name)
  cmake_parse_arguments(ARG "" "" "SRCS;DEPS;PCH" ${ARGN})
  if(NOT ARG_SRCS)
    message(FATAL_ERROR "quorin_library(${name}) needs SRCS")
  endif()
  quorin_unity_skip(${ARG_SRCS})
  add_library(${name} STATIC ${ARG_SRCS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quorin_sanitized_program(${name})
  quorin_use_lib_pch(${name} ${ARG_PCH})
  set_property(GLOBAL APPEND PROPERTY QUORIN_LIBRARIES ${name})
endfunction()

function(quorin_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SRCS;DEPS;LABELS" ${ARGN})
  quorin_unity_skip(${ARG_SRCS})
  add_executable(${name} ${ARG_SRCS})
  if(QUORIN_UNITY_TESTS)
    # A build whose libraries compile source by source can still batch the
    # test programs, whose sources mostly parse GoogleTest's headers.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  quorin_use_test_pch(${name})
  # They read file and line of their own frames, which a build type without
  # debug information (the packager's plain Release) would not give them.
  if(name IN_LIST QUORIN_STACK_TESTS)
    target_compile_options(${name} PRIVATE -g1)
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  quorin_test_properties(${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  # The database stage runs these programs from the Release build.
  if("db" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY QUORIN_RELEASE_TARGETS ${name})
    quorin_db_programs(${name})
  endif()
endfunction()

# quorin_db_programs(<targets...>): the programs of db tests, which leave the
# default target where QUORIN_BUILD_DB_TESTS is off.
function(quorin_db_programs)
  if(NOT QUORIN_BUILD_DB_TESTS AND BUILD_TESTING)
    set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# The Release set: what the shipped (Release) build runs, since the whole
# suite runs in the sanitizer build. It is the library, every test of the
# folders that use it from outside (quorin_release_folder), the corpus round
# trips (label release), the programs of the db tests and every benchmark
# (label bench). Target quorin_release builds it; `ctest -L release` and
# `ctest -L bench` run it.

# quorin_release_folder(): at the end of the calling directory's list file,
# every test defined there takes label release (those labelled db run in the
# database stage instead) and every target there joins quorin_release.
function(quorin_release_folder)
  cmake_language(DEFER CALL quorin_release_folder_end)
endfunction()

function(quorin_release_folder_end)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t ${tests})
    get_test_property(${t} LABELS labels)
    if(NOT labels)
      set(labels "")
    endif()
    if(NOT "db" IN_LIST labels)
      set_property(TEST ${t} APPEND PROPERTY LABELS release)
    endif()
  endforeach()
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set_property(GLOBAL APPEND PROPERTY QUORIN_RELEASE_TARGETS ${targets})
endfunction()

# quorin_release_target(): defines quorin_release once every directory is
# added (the root CMakeLists defers it to its end).
function(quorin_release_target)
  get_property(listed GLOBAL PROPERTY QUORIN_RELEASE_TARGETS)
  # Without the tests (BUILD_TESTING off) their programs are not defined.
  set(targets "")
  foreach(t ${listed})
    if(TARGET ${t})
      list(APPEND targets ${t})
    endif()
  endforeach()
  add_custom_target(quorin_release)
  add_dependencies(quorin_release quorin ${targets})
  if(QUORIN_BUILD_BENCH)
    get_property(bench_targets DIRECTORY ${PROJECT_SOURCE_DIR}/bench PROPERTY BUILDSYSTEM_TARGETS)
    add_dependencies(quorin_release ${bench_targets})
  endif()
endfunction()

# quorin_sanitized_program(<target>): the sanitizer builds compile at -O0,
# which clang's sanitizers instrument in about a third of the time of -O1
# (the undefined-behaviour checks cost most at -O1). Frames are larger
# there, so the small-stack tests give these builds larger stacks. The
# programs that read file and line of their own frames from their call
# stacks keep -O1 (and compile without the shared precompiled header).
set(QUORIN_STACK_TESTS common_errors_test common_log_test)
function(quorin_sanitized_program name)
  if(NOT QUORIN_SANITIZE MATCHES "^(address|fuzzer|thread)$" OR name IN_LIST QUORIN_STACK_TESTS)
    return()
  endif()
  target_compile_options(${name} PRIVATE -O0)
  # Their programs link as fixed-address executables, in three quarters of
  # the time (no dynamic relocations for every pointer of the image).
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "EXECUTABLE" AND NOT QUORIN_SANITIZE STREQUAL "thread")
    target_link_options(${name} PRIVATE -no-pie)
  endif()
endfunction()

# quorin_unoptimized_test(<target>): in the optimized builds, a test
# program's own sources compile at -O0: they drive the optimized libraries,
# and optimizing GoogleTest's expansions costs more than compiling the code
# they test. The programs that read their own call stacks keep the build's
# level. (The sanitizer builds compile every target at -O0 already.)
function(quorin_unoptimized_test name)
  if(NOT QUORIN_SANITIZE AND NOT name IN_LIST QUORIN_STACK_TESTS)
    target_compile_options(${name} PRIVATE -O0)
  endif()
endfunction()

# quorin_optimized_sources(<sources...>): generated parsers, which keep -O1
# in the address builds: the parser's one function holds the values of every
# rule, and at -O0 its frame is some 300 KB, more than the small host stacks
# the tests run it on (the thread build runs only the concurrency tests, on
# default stacks). They compile without the undefined-behaviour checks, which
# at -O1 more than double their time; their actions call the builders, which
# keep them.
function(quorin_optimized_sources)
  if(QUORIN_SANITIZE MATCHES "^(address|fuzzer)$")
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -O1 -fno-sanitize=undefined)
    # Flags other than the shared header's: they parse their headers themselves.
    set_property(SOURCE ${ARGN} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# quorin_uncovered_program(<target>): in the fuzz build, a test program's own
# sources need no libFuzzer coverage hooks (the libraries keep theirs).
function(quorin_uncovered_program name)
  if(QUORIN_SANITIZE STREQUAL "fuzzer")
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# What the address builds' tests run with. Following __tls_get_addr, clang
# 16's runtime takes a dynamic TLS block that malloc happened to place at one
# page offset for a block with an old glibc's header and reads a bogus range
# from the words before it: LeakSanitizer's tracer then crashes at exit,
# after every test has passed. Not following it loses nothing: the blocks
# are heap chunks, reached from the thread's own storage, which LeakSanitizer
# scans.
set(QUORIN_ASAN_OPTIONS ASAN_OPTIONS=intercept_tls_get_addr=0)

# The tests that run longest, which a parallel ctest starts first (their
# COST), so that none of them runs alone at the end of a run.
set(QUORIN_LONG_TESTS c_interface_oracle_test)
# Programs registered by quorin_add_test as that many ctest entries.
set(QUORIN_TEST_SHARDS c_interface_oracle_test=3)

# quorin_add_test(<program>): registers a GoogleTest program as the test of
# its name, or, listed in QUORIN_TEST_SHARDS, as the tests <program>_shard1 ..
# each running its share of the program's tests (GoogleTest's sharding), so
# that a parallel ctest spreads one long program over the cores; every test
# of the program runs in exactly one of them.
function(quorin_add_test name)
  set(count 1)
  foreach(entry ${QUORIN_TEST_SHARDS})
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(count ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(count EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    quorin_test_properties(${name})
    return()
  endif()
  quorin_sanitized_program(${name})
  quorin_unoptimized_test(${name})
  quorin_uncovered_program(${name})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(test ${name}_shard${n})
    add_test(NAME ${test} COMMAND ${name})
    quorin_test_properties(${test})
    if(name IN_LIST QUORIN_LONG_TESTS)
      set_tests_properties(${test} PROPERTIES COST 1000)
    endif()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${count}
      GTEST_SHARD_INDEX=${i})
  endforeach()
endfunction()

# quorin_test_properties(<test>): what every registered test shares (its
# program's flags, too, where the test is named after its program).
function(quorin_test_properties name)
  if(TARGET ${name})
    quorin_sanitized_program(${name})
    quorin_unoptimized_test(${name})
    quorin_uncovered_program(${name})
  endif()
  # A hung test fails instead of stalling the run.
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(name IN_LIST QUORIN_LONG_TESTS)
    set_tests_properties(${name} PROPERTIES COST 1000)
  endif()
  if(QUORIN_SANITIZE STREQUAL "fuzzer")
    # Undefined behaviour fails the test, as -fno-sanitize-recover does in
    # the address build (the fuzz targets share the objects and go on).
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  if(QUORIN_SANITIZE MATCHES "^(address|fuzzer)$")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${QUORIN_ASAN_OPTIONS})
  endif()
endfunction()

# quorin_test_pch_target(): with QUORIN_PCH, the program whose precompiled
# GoogleTest headers every test program reuses (the root CMakeLists calls it
# once, so that the header sees only the project-wide flags). Parsing them
# costs some 4 s a unit, more than many a test source.
function(quorin_test_pch_target)
  if(NOT QUORIN_PCH)
    return()
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/quorin_test_pch.cc CONTENT "")
  add_executable(quorin_test_pch EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/quorin_test_pch.cc)
  target_link_libraries(quorin_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main
    Threads::Threads)
  target_precompile_headers(quorin_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  # The flags of the test programs it serves, which GCC's header must match.
  quorin_sanitized_program(quorin_test_pch)
  quorin_unoptimized_test(quorin_test_pch)
  quorin_uncovered_program(quorin_test_pch)
endfunction()

# quorin_lib_pch_target(): with QUORIN_PCH, the library whose precompiled
# standard headers the libraries without headers of their own to precompile
# reuse: parsing them costs some 2 s a unit, about as much as compiling a
# small unit at -O0 (with g++ at -O3, a third of those libraries' time).
function(quorin_lib_pch_target)
  if(NOT QUORIN_PCH)
    return()
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/quorin_lib_pch.cc CONTENT "")
  add_library(quorin_lib_pch STATIC EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/quorin_lib_pch.cc)
  target_precompile_headers(quorin_lib_pch PRIVATE <algorithm> <array> <atomic> <cstddef>
    <cstdint> <cstring> <functional> <map> <memory> <mutex> <optional> <span> <string>
    <string_view> <tuple> <type_traits> <utility> <variant> <vector>)
  quorin_sanitized_program(quorin_lib_pch)
endfunction()

# quorin_use_lib_pch(<target> [<headers...>]): a library compiled source by
# source precompiles the headers its sources share (with QUORIN_LIB_PCH):
# parsing a tree's node headers and instantiating their templates costs
# about half of an optimized unit. A unity batch reads them once already, so
# a unity build's library, like one that names no headers, takes the shared
# standard headers instead. Under clang, those that read GCC's backtrace.h
# parse their own: its stddef.h clashes with clang's, which the header has
# read.
set(QUORIN_LIB_PCH_SKIP common_errors common_log)
function(quorin_use_lib_pch name)
  if(NOT QUORIN_LIB_PCH OR
     (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND name IN_LIST QUORIN_LIB_PCH_SKIP))
    return()
  endif()
  get_target_property(unity ${name} UNITY_BUILD)
  if(ARGN AND NOT unity)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    target_precompile_headers(${name} PRIVATE ${ARGN})
  elseif(TARGET quorin_lib_pch)
    target_precompile_headers(${name} REUSE_FROM quorin_lib_pch)
  endif()
endfunction()

# quorin_use_test_pch(<target>): a test program takes the shared header.
function(quorin_use_test_pch name)
  if(TARGET quorin_test_pch AND NOT name IN_LIST QUORIN_STACK_TESTS)
    target_precompile_headers(${name} REUSE_FROM quorin_test_pch)
  endif()
endfunction()

# quorin_fuzz(<name> SRCS <files...> DEPS <targets...>)
#   A libFuzzer target (only in fuzz builds). Its seed corpus is
#   fuzz/corpus/<name>/; a crash input is kept there as a regression, since
#   every fuzz run (fuzz/run.sh) first replays the whole corpus.
function(quorin_fuzz name)
  cmake_parse_arguments(ARG "" "" "SRCS;DEPS" ${ARGN})
  if(NOT QUORIN_BUILD_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SRCS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  quorin_sanitized_program(${name})
  set_property(GLOBAL APPEND PROPERTY QUORIN_FUZZERS ${name})
endfunction()

# quorin_glob_package(<target> DEPS <targets...> [TEST_DEPS <targets...>] [LABELS ...]
#                     [PCH <headers...>])
#   For packages that several source files of independent Parts share: the
#   library is every *.cc of the directory but *_test.cc, and the test program
#   <target>_test is every *_test.cc but *_concurrency_test.cc, which make the
#   program <target>_concurrency_test (label concurrency, also run under
#   ThreadSanitizer), and corpus_test.cc, the program <target>_corpus_test
#   (label release: the corpus round trip runs in the Release build too).
#   New files need no edit here; only new dependencies do (edit the DEPS
#   line in place).
function(quorin_glob_package name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;LABELS;PCH" ${ARGN})
  file(GLOB all_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  set(lib_srcs "")
  set(test_srcs "")
  set(concurrency_srcs "")
  set(corpus_srcs "")
  foreach(f ${all_srcs})
    if(f MATCHES "_concurrency_test\\.cc$")
      list(APPEND concurrency_srcs ${f})
    elseif(f MATCHES "/corpus_test\\.cc$")
      list(APPEND corpus_srcs ${f})
    elseif(f MATCHES "_test\\.cc$")
      list(APPEND test_srcs ${f})
    else()
      list(APPEND lib_srcs ${f})
    endif()
  endforeach()
  if(NOT lib_srcs)
    return()
  endif()
  quorin_library(${name} SRCS ${lib_srcs} DEPS ${ARG_DEPS} PCH ${ARG_PCH})
  if(test_srcs)
    quorin_test(${name}_test SRCS ${test_srcs} DEPS ${name} ${ARG_TEST_DEPS} LABELS ${ARG_LABELS})
  endif()
  if(concurrency_srcs)
    quorin_test(${name}_concurrency_test SRCS ${concurrency_srcs} DEPS ${name} ${ARG_TEST_DEPS}
                LABELS concurrency)
  endif()
  if(corpus_srcs)
    quorin_test(${name}_corpus_test SRCS ${corpus_srcs} DEPS ${name} ${ARG_TEST_DEPS}
                LABELS release ${ARG_LABELS})
    set_property(GLOBAL APPEND PROPERTY QUORIN_RELEASE_TARGETS ${name}_corpus_test)
  endif()
endfunction()

# quorin_bison_target(<Name> <grammar.y> <output.cc>): Bison's C++ parser
# from the grammar, with its header beside the output (output with .hh), and
# warnings as errors; bison_fast_paths.cmake then edits the parser's push, its
# reductions of one symbol without an action and its empty reductions that
# only empty their value.
# A grammar that reads the look-ahead before every reduction
# (lr.default-reduction accepting) has tables of about ten times the size of
# one with default reductions. Its parser is built with default reductions,
# and the grammar's own tables (<output>_reference.cc, not compiled) give the
# look-ahead sets (<output>_la.inc) that make it decide as they do.
function(quorin_bison_target name grammar output)
  string(REGEX REPLACE "\\.cc$" ".hh" header "${output}")
  get_filename_component(grammar_path ${grammar} ABSOLUTE)
  file(STRINGS ${grammar_path} accepting REGEX "^%define lr\\.default-reduction accepting")
  set(flags "-Wall -Werror")
  set(lookahead "")
  if(accepting)
    string(APPEND flags " -Flr.default-reduction=most")
    string(REGEX REPLACE "\\.cc$" "_reference.cc" reference "${output}")
    string(REGEX REPLACE "\\.cc$" "_la.inc" sets "${output}")
    set(lookahead -DLOOKAHEAD=${sets})
  endif()
  bison_target(${name} ${grammar} ${output} DEFINES_FILE ${header} COMPILE_FLAGS "${flags}")
  if(accepting)
    add_custom_command(OUTPUT ${output} APPEND
      COMMAND ${BISON_EXECUTABLE} -o ${reference} ${grammar_path}
      COMMAND quorin_lookahead_sets ${reference} ${output} ${header} ${sets}
      DEPENDS quorin_lookahead_sets)
  endif()
  add_custom_command(OUTPUT ${output} APPEND
    COMMAND ${CMAKE_COMMAND} -DHEADER=${header} -DSOURCE=${output} ${lookahead}
            -P ${PROJECT_SOURCE_DIR}/cmake/bison_fast_paths.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/bison_fast_paths.cmake)
  set(BISON_${name}_OUTPUTS ${BISON_${name}_OUTPUTS} PARENT_SCOPE)
  set(BISON_${name}_OUTPUT_SOURCE ${BISON_${name}_OUTPUT_SOURCE} PARENT_SCOPE)
  set(BISON_${name}_OUTPUT_HEADER ${BISON_${name}_OUTPUT_HEADER} PARENT_SCOPE)
endfunction()
