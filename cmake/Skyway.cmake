# Build helpers shared by every target of ours.

# -Werror only where we choose it (the dev presets and CI): a user's own build type or a newer
# compiler's new warning must not stop the build.
option(SKYWAY_WERROR "Treat warnings as errors" OFF)
function(skyway_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${SKYWAY_WERROR}>:-Werror>)
endfunction()

# One GoogleTest executable per folder of tests/, each test case a CTest test with a timeout.
function(skyway_test_dir name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  skyway_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Every scenario script under dir is one CTest test that must pass.
function(skyway_scenarios dir)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${dir}/*.sim)
  foreach(script ${scripts})
    file(RELATIVE_PATH rel ${dir} ${script})
    add_test(NAME scenario/${rel} COMMAND skyway-sim ${script})
    set_tests_properties(scenario/${rel} PROPERTIES TIMEOUT 600 ENVIRONMENT SDL_AUDIODRIVER=dummy)
  endforeach()
endfunction()

# Runner self-tests: a script's "# exit: N" line gives the exit code and each "# output: TEXT"
# line a text that the runner must print.
function(skyway_runner_checks dir)
  file(GLOB scripts CONFIGURE_DEPENDS ${dir}/*.sim)
  foreach(script ${scripts})
    get_filename_component(stem ${script} NAME_WE)
    add_test(NAME runner/${stem}
             COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:skyway-sim> -DSCRIPT=${script}
                     -P ${PROJECT_SOURCE_DIR}/cmake/RunnerCheck.cmake)
    set_tests_properties(runner/${stem} PROPERTIES TIMEOUT 120)
  endforeach()
  # Checks of the runner process itself, each a shell script given the runner's path.
  file(GLOB shell_checks CONFIGURE_DEPENDS ${dir}/*.sh)
  foreach(check ${shell_checks})
    get_filename_component(stem ${check} NAME_WE)
    add_test(NAME runner/${stem} COMMAND sh ${check} $<TARGET_FILE:skyway-sim>)
    set_tests_properties(runner/${stem} PROPERTIES TIMEOUT 60)
  endforeach()
endfunction()
