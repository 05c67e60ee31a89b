# velmora_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI] [BROWSER]
#                  [QT_MAIN | NO_GTEST_MAIN])
#
# One line per test executable. GoogleTest cases are registered one by one
# with CTest. GUI tests run on Qt's offscreen platform; BROWSER tests need a
# real (Xvfb) display and are left on the platform the environment gives.
# QT_MAIN links the shared main() (tests/qtestmain.cpp) that creates the
# QApplication widgets need before any test runs, on the offscreen platform
# unless QT_QPA_PLATFORM says otherwise. NO_GTEST_MAIN is for tests that
# bring their own main(), because they prepare more than that.
find_package(GTest REQUIRED)
include(GoogleTest)

function(velmora_add_test name)
  cmake_parse_arguments(ARG "GUI;BROWSER;QT_MAIN;NO_GTEST_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT_MAIN AND ARG_NO_GTEST_MAIN)
    message(FATAL_ERROR "velmora_add_test(${name}): QT_MAIN and NO_GTEST_MAIN exclude each other")
  endif()
  if(ARG_QT_MAIN AND ARG_BROWSER)
    # The shared main() falls back to the offscreen platform.
    message(FATAL_ERROR "velmora_add_test(${name}): a BROWSER test needs a display; QT_MAIN would go offscreen")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(ARG_QT_MAIN)
    target_link_libraries(${name} PRIVATE velmora_qt_test_main)
  elseif(NOT ARG_NO_GTEST_MAIN)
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
