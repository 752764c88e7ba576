# Records the gameplay scene through SDL's disk audio driver with the music switched off in the
# stored settings: the opening is silent (the stored setting holds when the tester's shortcut
# starts in the gameplay scene), the engine is heard through the driven stretch, and the run
# lasts at least as long as its frames at the gameplay scene's frame-rate cap.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${OUT}-settings.sky "boot\nprefs set Music 0\nprefs set Sound 1\n")
execute_process(COMMAND ${SIM} --data-dir ${DATA} ${OUT}-settings.sky RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot store the settings: ${out}${err}")
endif()
set(raw ${OUT}.raw)
file(REMOVE ${raw})
set(frames 360)
set(ENV{SDL_AUDIODRIVER} disk)
set(ENV{SDL_DISKAUDIOFILE} ${raw})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --screen 640x360
                        --scene 3 --autopilot --frames ${frames} --data-dir ${DATA} --no-fill
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
# 360 frames at the cap of 60 per second are 6 s, a little slack for the device's start; a slow
# machine only lengthens the run (level 1 takes 25 s of game time, so the engine still runs).
execute_process(COMMAND ${CHECK} ${raw} 1.0 2.5 5.6 RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recording fails its check:\n${out}${err}")
endif()
message(STATUS "${out}")
