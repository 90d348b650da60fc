# Runs the same scenario twice with the same seed and checks that both leave the same state hash.
foreach(run 1 2)
  execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --seed 42 --print-state-hash
                  RESULT_VARIABLE code OUTPUT_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} failed with ${code}: ${out}")
  endif()
  string(REGEX MATCH "state hash [0-9a-f]+" hash${run} "${out}")
endforeach()
message("${hash1} / ${hash2}")
if(NOT hash1 OR NOT hash1 STREQUAL hash2)
  message(FATAL_ERROR "the two runs differ: '${hash1}' and '${hash2}'")
endif()
