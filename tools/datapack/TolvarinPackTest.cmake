# Tests of the bowling data pack, run by CTest with cmake -P:
#   MODE=reproducible: two builds into fresh folders give the same files, byte for byte.
#   MODE=faults: `datapack check tolvarin` fails on a damaged copy of the built pack and names
#                every fault; a text source with a gap in its block numbers does not compile.
# Variables: DATAPACK (the tool), PACK (the built pack), SOURCE (data/tolvarin), FONTS (DejaVu),
# WORK (a scratch folder of this test).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_tool result output)
  execute_process(COMMAND ${DATAPACK} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "reproducible")
  foreach(run a b)
    run_tool(code out build tolvarin ${WORK}/${run} --fonts ${FONTS} --source ${SOURCE})
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "build ${run} failed: ${out}")
    endif()
  endforeach()
  file(GLOB_RECURSE files_a RELATIVE ${WORK}/a ${WORK}/a/*)
  file(GLOB_RECURSE files_b RELATIVE ${WORK}/b ${WORK}/b/*)
  list(SORT files_a)
  list(SORT files_b)
  if(NOT files_a STREQUAL files_b)
    message(FATAL_ERROR "the two builds wrote different files")
  endif()
  list(LENGTH files_a count)
  if(count LESS 74)
    message(FATAL_ERROR "only ${count} files in the pack")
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
  # A gap in the block numbers is refused with the line that has it.
  file(WRITE ${WORK}/gap.txt "@0 1 2 3 4\nfirst\n@2 1 2 3 4\nthird\n")
  run_tool(code out tolvarin-texts ${WORK}/gap.txt ${WORK}/gap.loc)
  if(code EQUAL 0 OR NOT out MATCHES "line 3: block 1 expected next")
    message(FATAL_ERROR "a gap in the block numbers was not refused: ${out}")
  endif()

  # The built pack passes.
  run_tool(code out check tolvarin ${PACK})
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the built pack fails its check: ${out}")
  endif()

  # A damaged copy: a picture of the wrong size, an animation whose height is not its frame
  # count times the frame height, a missing sound, and texts that break the rules.
  file(COPY ${PACK}/ DESTINATION ${WORK}/pack)
  file(REMOVE ${WORK}/pack/tolvarin)
  file(COPY_FILE ${PACK}/x.mgf ${WORK}/pack/ball.mgf)
  file(COPY_FILE ${PACK}/Anim/miss2.mgf ${WORK}/pack/Anim/miss1.mgf)
  file(REMOVE ${WORK}/pack/Sound/SkittleFall4.wav)
  file(READ ${SOURCE}/eng.txt text)
  string(REPLACE "\n@44 0 0 0 0\nPlayer\n" "\n@44 0 0 0 0\nSomebody else\n" text "${text}")
  string(REPLACE "\n@31 86 245 0 0\nPage %d of %d\n" "\n@31 86 245 0 0\nPage %s\n" text "${text}")
  string(REPLACE "\n@41 20 58 0 0\nEnter your name\n" "\n@41 20 58 0 0\nEnter your name ☃\n"
         text "${text}")
  string(REPLACE "\n@16 23 12 80 40\nStart\n" "\n@16 23 12 80 40\nStart the game now\n" text
         "${text}")
  file(WRITE ${WORK}/eng.txt "${text}")
  run_tool(code out tolvarin-texts ${WORK}/eng.txt ${WORK}/pack/eng.loc)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the damaged texts did not compile: ${out}")
  endif()
  run_tool(code out check tolvarin ${WORK}/pack)
  if(code EQUAL 0)
    message(FATAL_ERROR "the damaged pack passed its check")
  endif()
  foreach(expected
      "ball.mgf \\(entry 21\\): 16 x 16, the program needs 59 x 1829"
      "Anim/miss1.mgf: 136 x 3366 is not 39 frames of 136 x 66"
      "Sound/SkittleFall4.wav: missing"
      "block 44: the default name must have 1 to 9 characters"
      "block 31: the page label needs exactly two integer conversions"
      "block 41: Font has no U\\+2603"
      "block 16: the button caption measures")
    if(NOT out MATCHES "${expected}")
      message(FATAL_ERROR "the check did not report \"${expected}\":\n${out}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "MODE must be reproducible or faults")
endif()
