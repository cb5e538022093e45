# Tests of a data pack, run by CTest with cmake -P:
#   MODE=reproducible: two builds into fresh folders give the same files, byte for byte.
#   MODE=faults: the pack's own script FAULTS damages a copy of the built pack and expects
#                `datapack check NAME` to fail, naming every fault.
# Variables: NAME (the pack), DATAPACK (the tool), PACK (the built pack), SOURCE (its source
# folder), FONTS (the DejaVu folder), MIN_FILES (the fewest files a whole pack has), WORK (a
# scratch folder of this test).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the tool; its exit code and both outputs together.
function(run_tool result output)
  execute_process(COMMAND ${DATAPACK} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# Builds the pack into dir from the test's sources and fonts, stopping the test when it fails.
function(build_pack dir)
  run_tool(code out build ${NAME} ${dir} --source ${SOURCE} --fonts ${FONTS})
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "datapack build ${NAME} ${dir} failed (${code}): ${out}")
  endif()
endfunction()

if(MODE STREQUAL "reproducible")
  build_pack(${WORK}/a)
  build_pack(${WORK}/b)
  file(GLOB_RECURSE files_a RELATIVE ${WORK}/a ${WORK}/a/*)
  file(GLOB_RECURSE files_b RELATIVE ${WORK}/b ${WORK}/b/*)
  list(SORT files_a)
  list(SORT files_b)
  if(NOT files_a STREQUAL files_b)
    message(FATAL_ERROR "the two builds wrote different files")
  endif()
  list(LENGTH files_a count)
  if(count LESS MIN_FILES)
    message(FATAL_ERROR "only ${count} files in the pack, a whole one has ${MIN_FILES} or more")
  endif()
  foreach(f IN LISTS files_a)
    file(SHA256 ${WORK}/a/${f} ha)
    file(SHA256 ${WORK}/b/${f} hb)
    if(NOT ha STREQUAL hb)
      message(FATAL_ERROR "${f} differs between two builds")
    endif()
  endforeach()
  message(STATUS "${count} files, the same bytes in both builds")
elseif(MODE STREQUAL "faults")
  include(${FAULTS})
else()
  message(FATAL_ERROR "MODE must be reproducible or faults")
endif()
file(REMOVE_RECURSE ${WORK})
