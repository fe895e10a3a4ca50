# Shared helpers for the project's CMake files.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# Stops the configure when a program's LIBS name a project library that does not exist (renamed,
# or no longer built), which would otherwise only show as a missing -lNAME at link time, or not at
# all behind a guard. Imported (A::B) targets, generator expressions and flags pass through.
function(gamehall_require_libs owner)
  foreach(lib ${ARGN})
    if(NOT lib MATCHES "::|^\\$<|^-" AND NOT TARGET ${lib})
      message(FATAL_ERROR "${owner} links ${lib}, which is not a target of this build (renamed?)")
    endif()
  endforeach()
endfunction()

# gamehall_test(NAME LABEL label SOURCES ... LIBS ...)
# One GoogleTest program; each test case becomes a CTest test carrying the label.
function(gamehall_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  gamehall_require_libs(${name} ${T_LIBS})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    GAMEHALL_ASSET_DIR="${GAMEHALL_ASSET_DIR}"
    GAMEHALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)
  # The whole program once, its tests in a random order: a test that leans on another's leftovers
  # (or leaves process-wide state behind) shows here. The seed is in the output.
  add_test(NAME ${name}.whole_shuffled COMMAND ${name} --gtest_shuffle)
  set_tests_properties(${name}.whole_shuffled PROPERTIES LABELS ${T_LABEL} TIMEOUT 600)
endfunction()

# gamehall_bench(NAME SOURCES ... LIBS ...)
function(gamehall_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  gamehall_require_libs(${name} ${B_LIBS})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    GAMEHALL_ASSET_DIR="${GAMEHALL_ASSET_DIR}"
    GAMEHALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# gamehall_fuzz(NAME SOURCES ... LIBS ... [SEEDS file-or-folder ...]): a libFuzzer target plus a
# short CTest run of it, whose corpus starts from the seeds (shipped files, recorded frames).
function(gamehall_fuzz name)
  if(NOT GAMEHALL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
  gamehall_require_libs(${name} ${F_LIBS})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  # Inputs kept from longer runs (scripts/fuzz.sh) seed it too.
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    list(APPEND F_SEEDS ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
  foreach(seed ${F_SEEDS})
    if(IS_DIRECTORY ${seed})
      file(COPY ${seed}/ DESTINATION ${corpus})
    else()
      file(COPY ${seed} DESTINATION ${corpus})
    endif()
  endforeach()
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${GAMEHALL_FUZZ_SECONDS} -rss_limit_mb=1024 ${corpus})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

set(GAMEHALL_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")

if(NOT EMSCRIPTEN AND (BUILD_TESTING OR NOT DEFINED BUILD_TESTING))
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(GAMEHALL_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(gamehall_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
