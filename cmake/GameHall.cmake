# Shared helpers for the project's CMake files.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# gamehall_test(NAME LABEL label SOURCES ... LIBS ...)
# One GoogleTest program; each test case becomes a CTest test carrying the label.
function(gamehall_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    GAMEHALL_ASSET_DIR="${GAMEHALL_ASSET_DIR}"
    GAMEHALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)
endfunction()

# gamehall_bench(NAME SOURCES ... LIBS ...)
function(gamehall_bench name)
  if(NOT GAMEHALL_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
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
