# Runs the game for a few hundred frames under xvfb-run and checks each screenshot: the gameplay
# scene's pixels vary, and the track preview, whose camera is ours, shows the road's grey.
foreach(run gameplay preview)
  set(png ${OUT}-${run}.png)
  file(REMOVE ${png})
  set(args --screen 640x360 --autopilot --frames 300 --screenshot ${png} --data-dir ${DATA}
      --no-fill)
  set(colour "")
  if(run STREQUAL preview)
    list(APPEND args --scene 90)
    set(colour 91 103 112 3)
  endif()
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run}: the game exited with ${rc}\n${out}\n${err}")
  endif()
  execute_process(COMMAND ${CHECK} ${png} ${colour} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run}: the screenshot fails its check: ${out}${err}")
  endif()
  message(STATUS "${run}: ${out}")
endforeach()
