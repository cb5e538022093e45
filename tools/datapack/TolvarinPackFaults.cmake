# The bowling pack's faults, included by PackTest.cmake: a text source with a gap in its block
# numbers does not compile; the built pack passes its check, and a damaged copy of it fails,
# naming every fault.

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
# The animations are archived: a loose file beside the archive, newer than it, takes the place of
# the archived one.
run_tool(code out extract ${PACK}/Anim/anim.mdf ${WORK}/anim)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the animations' archive does not extract: ${out}")
endif()
file(COPY_FILE ${WORK}/anim/miss2.mgf ${WORK}/pack/Anim/miss1.mgf)
file(TOUCH ${WORK}/pack/Anim/miss1.mgf)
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
