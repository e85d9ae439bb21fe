# One gtest executable per test area (a folder under tests/). Each test case is its own CTest test.
#   miravel_add_test_area(<name> LIBS <targets...> [LABELS <labels...>] [SERIAL])
# Labels: "sanitize" runs in the ASan/UBSan tree, "tsan" in the ThreadSanitizer tree,
# "gui" needs the X display. SERIAL areas drive real windows and never run beside each other.
function(miravel_add_test_area name)
  cmake_parse_arguments(AREA "SERIAL" "" "LIBS;LABELS" ${ARGN})
  miravel_sources(area_sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${area_sources} ${MIRAVEL_TEST_SUPPORT_SOURCES})
  target_include_directories(test_${name} PRIVATE ${MIRAVEL_TEST_SUPPORT_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${AREA_LIBS} juce_runtime GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    MIRAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MIRAVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  miravel_own_code(test_${name})
  set(properties LABELS "${name};${AREA_LABELS}")
  if(AREA_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES ${properties})
endfunction()
