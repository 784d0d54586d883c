# Helpers shared by every target of the project.

# Warnings as errors on our own code only (never on third-party headers,
# which are included as system headers).
# GCC 12 reports -Wrestrict and -Wmaybe-uninitialized falsely inside
# std::string and std::variant in optimised builds (GCC bugs 105329 and
# 107138), so those two are switched off there.
function(velmor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-maybe-uninitialized>)
endfunction()

# The code of a test executable compiles without optimisation, whatever the
# build type: the optimiser is most of the time to build a test (GoogleTest's
# macros expand to much code), and little of a test's run. The libraries
# under test keep the build type's flags, so it is their optimised code that
# the tests exercise.
function(velmor_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# A GoogleTest executable whose cases are registered one by one with CTest.
# A folder's tests make one executable (linking is most of a small test's
# cost); CTest still runs every case in a process of its own
# (--gtest_filter), so global state, the environment and Qt's application
# object never carry over from one case to the next.
# Tests run in a zone with daylight saving so local-time code is exercised.
function(velmor_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  velmor_warnings(${target})
  velmor_test_code(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=Europe/Berlin;LC_ALL=C.UTF-8;${ARG_ENV}")
endfunction()
