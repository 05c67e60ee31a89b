# velmora_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI] [BROWSER]
#                  [NO_GTEST_MAIN])
#
# One line per test executable. GoogleTest cases are registered one by one
# with CTest. GUI tests run on Qt's offscreen platform; BROWSER tests need a
# real (Xvfb) display and are left on the platform the environment gives.
# NO_GTEST_MAIN is for tests that bring their own main(), typically to create
# the QApplication that widgets need before any test runs.
find_package(GTest REQUIRED)
include(GoogleTest)

function(velmora_add_test name)
  cmake_parse_arguments(ARG "GUI;BROWSER;NO_GTEST_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(NOT ARG_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    VELMORA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set(env "")
  if(ARG_GUI)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}")
endfunction()
