# Drives level 1 in the window with the keys and checks that steering turns the car that way on
# screen: holding Right slides the world to the left behind the car (the car's image goes right
# of where the road was), holding Left the other way. The drive starts when the countdown has
# handed over the driving controls, so that a slow machine's intro camera is not in the shots.
# The turn is read as the sum of the slides between shots a quarter second apart: over a whole
# turn the view changes too much for one comparison to find how far it slid.
set(steps 4)
foreach(key Right Left)
  set(script ${OUT}-${key}.txt)
  set(commands "until VehicleCanvas/Gas\nwait 0.5\nkeydown Up\nwait 1.5\nshot ${OUT}-${key}-0.png\n"
               "keydown ${key}\n")
  foreach(i RANGE 1 ${steps})
    string(APPEND commands "wait 0.25\nshot ${OUT}-${key}-${i}.png\n")
  endforeach()
  file(REMOVE ${OUT}-${key}-0.png)
  foreach(i RANGE 1 ${steps})
    file(REMOVE ${OUT}-${key}-${i}.png)
  endforeach()
  file(WRITE ${script} ${commands} "wait 0.1\n")
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --scene 3 --no-fill
                          --screen 640x360 --data-dir ${DATA}-${key} --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${key}: the game exited with ${rc}\n${out}\n${err}")
  endif()
  set(total 0)
  set(slides "")
  foreach(i RANGE 1 ${steps})
    math(EXPR previous "${i} - 1")
    # The band between the sky's clouds and the car: road, hills and billboards.
    execute_process(COMMAND ${SHIFT} ${OUT}-${key}-${previous}.png ${OUT}-${key}-${i}.png 300 500
                    RESULT_VARIABLE rc OUTPUT_VARIABLE shift ERROR_VARIABLE err
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${key}: ${err}")
    endif()
    math(EXPR total "${total} + ${shift}")
    string(APPEND slides " ${shift}")
  endforeach()
  message(STATUS "${key}: the picture slid ${total} thousandths of the width (steps:${slides})")
  # The game's own output goes with a failure: what it logged is all a remote run leaves.
  if(key STREQUAL Right AND NOT total LESS -50)
    message(FATAL_ERROR "holding Right did not turn the view right (slid ${total})\n${out}\n${err}")
  elseif(key STREQUAL Left AND NOT total GREATER 50)
    message(FATAL_ERROR "holding Left did not turn the view left (slid ${total})\n${out}\n${err}")
  endif()
endforeach()
