# Runs the game for a few hundred frames under xvfb-run and checks that it exits cleanly with a
# screenshot whose pixels vary and in which the road's grey shows.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --screen 640x360 --autopilot
          --frames 300 --screenshot ${OUT} --data-dir ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${OUT} 91 103 112 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot fails its check: ${out}${err}")
endif()
message(STATUS "${out}")
