# The window game killed while it drives and clears levels: after each kill the store opens without
# damage and holds every write the game had traced as returned. Runs inside one virtual X server.
# -DGAME=skyway -DCHECK=skyway-prefs-check -DTIMEOUT=timeout program -DOUT=scratch folder
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
set(total 0)
# Level 1 clears about 29 s in on one core of llvmpipe: kills before, around and after.
foreach(seconds 3 8 31)
  execute_process(COMMAND ${TIMEOUT} --foreground -s KILL ${seconds} ${GAME} --screen 480x270 --scene 3
                          --autopilot --data-dir ${OUT}/data --trace-saves
                  OUTPUT_FILE ${OUT}/trace-${seconds}.txt ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 137 AND NOT rc STREQUAL "Subprocess killed")
    message(FATAL_ERROR "the game was not killed after ${seconds} s (status ${rc})")
  endif()
  execute_process(COMMAND ${CHECK} ${OUT}/data ${OUT}/trace-${seconds}.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE err)
  message(STATUS "killed after ${seconds} s: ${said}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "after the kill at ${seconds} s: ${said}${err}")
  endif()
  file(STRINGS ${OUT}/trace-${seconds}.txt lines REGEX "^saved ")
  list(LENGTH lines n)
  math(EXPR total "${total} + ${n}")
endforeach()
if(total EQUAL 0)
  message(FATAL_ERROR "no write was traced in any run: nothing was checked")
endif()
