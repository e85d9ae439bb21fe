# One gtest executable per test area (a folder under tests/). Each test case is its own CTest test.
#   miravel_add_test_area(<name> LIBS <targets...> [LABELS <labels...>] [SERIAL])
# Labels: "sanitize" runs in the ASan/UBSan tree, "tsan" in the ThreadSanitizer tree,
# "gui" needs the X display. SERIAL areas drive real windows and never run beside each other;
# they get the label "window", the only tests that scripts/test runs again when they fail (the
# window manager and the X server's focus and timing are not ours), naming each one it reran.
# Every area links the shared support libraries (tests/support/CMakeLists.txt) and their headers.
function(miravel_add_test_area name)
  cmake_parse_arguments(AREA "SERIAL" "" "LIBS;LABELS" ${ARGN})
  if(AREA_SERIAL)
    list(APPEND AREA_LABELS window)
  endif()
  # A tree that builds only part of the project (MIRAVEL_LIBRARY_ONLY) skips the areas whose
  # targets it does not have.
  foreach(lib IN LISTS AREA_LIBS)
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  # A sanitizer tree builds only the areas that run in it; the fuzz tree runs only its fuzzers.
  # The other areas still exist as targets (so their own CMakeLists can configure them) but are
  # neither built nor run.
  set(skipped FALSE)
  if(MIRAVEL_FUZZ
     OR (MIRAVEL_SANITIZE MATCHES "thread" AND NOT "tsan" IN_LIST AREA_LABELS)
     OR (MIRAVEL_SANITIZE MATCHES "address" AND NOT "sanitize" IN_LIST AREA_LABELS))
    set(skipped TRUE)
  endif()
  miravel_sources(area_sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(skipped)
    add_executable(test_${name} EXCLUDE_FROM_ALL ${area_sources})
  else()
    add_executable(test_${name} ${area_sources})
  endif()
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${AREA_LIBS} test_main test_data_home test_support
    juce_runtime GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    MIRAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MIRAVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  miravel_own_code(test_${name})
  if(skipped)
    return()
  endif()
  set(properties "")
  if(AREA_SERIAL)
    set(properties PROPERTIES RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    TEST_LIST test_${name}_TESTS ${properties})
  # Labels are a list, which gtest_discover_tests cannot pass on: set them on the discovered tests
  # from a script that CTest runs after the discovery.
  set(label_script ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_labels.cmake)
  file(WRITE ${label_script}
    "if(test_${name}_TESTS)\n  set_tests_properties(\${test_${name}_TESTS} PROPERTIES LABELS \"${name};${AREA_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
endfunction()

# A libFuzzer target (fuzz tree only, clang): runs as a CTest test for a bounded time.
#   miravel_add_fuzzer(<name> <source> LIBS <targets...> [SECONDS <n>] [SEEDS <folder>])
# Inputs found go to the build tree's corpus; a SEEDS folder of the source tree is read as well.
# Like the test areas, a fuzzer keeps its per-user data (the device library's log) in the build
# tree's scratch folder test-data-home, however it is started.
function(miravel_add_fuzzer name source)
  if(NOT MIRAVEL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(FUZZ "" "SECONDS;SEEDS" "LIBS" ${ARGN})
  if(NOT FUZZ_SECONDS)
    set(FUZZ_SECONDS 60)
  endif()
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE ${FUZZ_LIBS} test_data_home juce_runtime)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  miravel_own_code(fuzz_${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus_${name})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME fuzz.${name}
    COMMAND fuzz_${name} -max_total_time=${FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 ${corpus} ${FUZZ_SEEDS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()
