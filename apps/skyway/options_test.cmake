# Bad options, scripts and data folders: each is refused with a line that says what is wrong and a
# status other than 0, never a black window or a run without end. Runs inside one virtual X server
# so that an option wrongly taken would start the game for real.
# -DGAME=skyway -DOUT=scratch folder -DFLOCK=flock program (optional)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/a-folder)
set(ENV{SDL_AUDIODRIVER} dummy)
set(failures "")

# Runs the game with the arguments after `expect`; the status must be non-zero and stderr must hold
# expect. `lines` is the most stderr lines allowed (0: any).
function(refused lines expect)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  string(REPLACE ";" " " shown "${ARGN}")
  string(STRIP "${err}" err)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks count)
  math(EXPR count "${count} + 1")
  if(rc STREQUAL "0" OR NOT rc MATCHES "^[0-9]+$")
    set(failures "${failures}\n  ${shown}: status ${rc}" PARENT_SCOPE)
  elseif(NOT err MATCHES "${expect}")
    set(failures "${failures}\n  ${shown}: no \"${expect}\" in: ${err}" PARENT_SCOPE)
  elseif(lines GREATER 0 AND count GREATER lines)
    set(failures "${failures}\n  ${shown}: ${count} lines: ${err}" PARENT_SCOPE)
  endif()
endfunction()

set(run ${GAME} --screen 320x180 --data-dir ${OUT}/data)
refused(1 "--frames" ${run} --frames -5)
refused(1 "--frames" ${run} --frames 0)
refused(1 "not in the build" ${run} --scene 999 --frames 30)
refused(1 "not in the build" ${run} --scene 4 --frames 30)
refused(1 "--scene" ${run} --scene -7 --frames 30)
refused(1 "--preview-level" ${run} --scene 90 --preview-level 0 --frames 30)
refused(1 "--preview-level" ${run} --scene 90 --preview-level 61 --frames 30)
refused(1 "--screen" ${GAME} --screen 5x3abc --data-dir ${OUT}/data --frames 30)
refused(1 "--screen" ${GAME} --screen 0x0 --data-dir ${OUT}/data --frames 30)
foreach(dpi 0 -1 nan inf)
  refused(1 "--dpi" ${run} --dpi ${dpi} --frames 30)
endforeach()
refused(1 "--memory" ${run} --memory -1 --frames 30)
refused(1 "is not a file" ${run} --script ${OUT}/a-folder)
refused(1 "is not a file" ${run} --script /dev/zero)

# Scripts that cannot run to their end.
file(WRITE ${OUT}/press.txt "frames 5\npress Nowhere/NoSuchButton\nframes 5\n")
refused(0 "not on screen" ${run} --scene 90 --script ${OUT}/press.txt)
file(WRITE ${OUT}/shot-folder.txt "frames 5\nshot /nonexistent/folder/x.png\n")
refused(1 "no folder" ${run} --scene 90 --script ${OUT}/shot-folder.txt)
file(WRITE ${OUT}/shot-write.txt "frames 5\nshot ${OUT}/a-folder\nframes 2\n")
refused(0 "cannot write the screenshot" ${run} --scene 90 --script ${OUT}/shot-write.txt)

# A folder another game holds: this one says so and does not start.
if(FLOCK)
  refused(0 "already running" ${FLOCK} -o ${OUT}/data/skyway.lock ${run} --scene 90 --frames 30)
endif()

# A data folder that cannot be made: one line, and the game runs without saving.
execute_process(COMMAND ${GAME} --screen 320x180 --data-dir /etc/hostname/skyway --scene 90
                        --frames 30
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
if(NOT rc STREQUAL "0" OR NOT err MATCHES "cannot create the data folder")
  set(failures "${failures}\n  unusable data folder: status ${rc}: ${err}")
endif()

if(failures)
  message(FATAL_ERROR "options not refused as they should be:${failures}")
endif()
