# Drives level 1 in the window with the keys and checks that steering turns the car that way on
# screen: holding Right slides the world to the left behind the car (the car's image goes right
# of where the road was), holding Left the other way. The drive starts when the countdown has
# handed over the driving controls, so that a slow machine's intro camera is not in the shots.
foreach(key Right Left)
  set(before ${OUT}-${key}-before.png)
  set(after ${OUT}-${key}-after.png)
  set(script ${OUT}-${key}.txt)
  file(REMOVE ${before} ${after})
  file(WRITE ${script} "until VehicleCanvas/Gas\nwait 0.5\nkeydown Up\nwait 1.5\nshot ${before}\nkeydown ${key}\nwait 0.7\n"
                       "shot ${after}\nwait 0.1\n")
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --scene 3 --no-fill
                          --screen 640x360 --data-dir ${DATA}-${key} --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${key}: the game exited with ${rc}\n${out}\n${err}")
  endif()
  # The band between the sky's clouds and the car: road, hills and billboards.
  execute_process(COMMAND ${SHIFT} ${before} ${after} 300 500 RESULT_VARIABLE rc
                  OUTPUT_VARIABLE shift ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${key}: ${err}")
  endif()
  message(STATUS "${key}: the picture slid ${shift} thousandths of the width")
  # The game's own output goes with a failure: what it logged is all a remote run leaves.
  if(key STREQUAL Right AND NOT shift LESS -50)
    message(FATAL_ERROR "holding Right did not turn the view right (slid ${shift})\n${out}\n${err}")
  elseif(key STREQUAL Left AND NOT shift GREATER 50)
    message(FATAL_ERROR "holding Left did not turn the view left (slid ${shift})\n${out}\n${err}")
  endif()
endforeach()
