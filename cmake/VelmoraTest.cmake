# velmora_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI] [BROWSER]
#                  [QT_MAIN | NO_GTEST_MAIN] [SCALED <gtest filter>])
#
# One line per test executable. GoogleTest cases are registered one by one
# with CTest. GUI tests run on Qt's offscreen platform; BROWSER tests need a
# real (Xvfb) display and are left on the platform the environment gives.
# QT_MAIN links the shared main() (tests/support/qtestmain.cpp) that creates the
# QApplication widgets need before any test runs, on the offscreen platform
# unless QT_QPA_PLATFORM says otherwise. NO_GTEST_MAIN is for tests that
# bring their own main(), because they prepare more than that.
# SCALED also runs the cases the gtest filter matches on each screen of
# velmora_scaled_screens, as one CTest entry <name>.<suffix> per screen: for
# windows that must make room for a user's larger text.
find_package(GTest REQUIRED)
include(GoogleTest)

# Screens with larger text, as pairs of a suffix and the variables that make
# the screen (separated by spaces). With Qt 6's high-DPI scaling QT_FONT_DPI=168
# (175% text) scales whole windows by 1.75; without it the text alone grows,
# in the same pixels.
set(velmora_scaled_screens
  font168 "QT_FONT_DPI=168"
  font168-unscaled "QT_FONT_DPI=168 QT_ENABLE_HIGHDPI_SCALING=0"
  scale150 "QT_SCALE_FACTOR=1.5")

function(velmora_add_test name)
  cmake_parse_arguments(ARG "GUI;BROWSER;QT_MAIN;NO_GTEST_MAIN" "SCALED" "SOURCES;LIBS" ${ARGN})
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
  if(ARG_BROWSER)
    # Their main() (tests/support/browsertestmain.cpp) registers the
    # editor's own schemes before the application starts.
    target_link_libraries(${name} PRIVATE velmora_helpscheme)
  endif()
  set(env "")
  if(ARG_GUI)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  # An empty value would shift the property list: each is added when set.
  set(properties "")
  if(env)
    list(APPEND properties ENVIRONMENT "${env}")
  endif()
  if(ARG_BROWSER AND VELMORA_SANITIZE)
    # Chromium inside Qt WebEngine frees some of its own objects with the
    # size of another type, and leaves memory behind at exit, some of it
    # allocated by the OpenGL driver it unloads (a leak from a library no
    # longer loaded cannot be told apart from ours). Neither is our code's;
    # both checks would stop every browser test.
    list(APPEND properties ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0:detect_leaks=0")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
  if(ARG_SCALED)
    # One entry per screen runs the matching cases together. It passes when
    # some case ran and none failed: a filter matching nothing fails.
    set(screens ${velmora_scaled_screens})
    while(screens)
      list(POP_FRONT screens suffix screen)
      string(REPLACE " " ";" screen "${screen}")
      set(scaled_env ${env} ${screen})
      add_test(NAME ${name}.${suffix} COMMAND ${name} "--gtest_filter=${ARG_SCALED}")
      set_tests_properties(${name}.${suffix} PROPERTIES
        ENVIRONMENT "${scaled_env}"
        PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [1-9]"
        FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
    endwhile()
  endif()
endfunction()
