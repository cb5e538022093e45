# The comics' source check on a damaged copy of the scene sources, run by CTest with
#   -DDATAPACK=<tool> -DSOURCE=<data/cogitarn/comics> -DFONTS=<DejaVu folder> -DWORK=<scratch>
# Each damage is one a writer could make; the check must refuse the copy and name every one with
# its file (and line where it has one).
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK}/src)

function(damage file from to)
  file(READ ${WORK}/src/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer holds \"${from}\": update this test")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${WORK}/src/${file} "${text}")
endfunction()

# Text too long for its bubble.
damage(04-snowman.txt "say mia \"Fresh snow! Let's build a snowman!\""
       "say mia \"Fresh snow everywhere this morning, so let us build the biggest snowman the park has ever seen, with a hat and a scarf!\"")
# A kite comic whose kite became a balloon: the title's subject is drawn nowhere.
damage(05-kite.txt "prop kite " "prop balloon ")
# A panel copied from another comic.
file(READ ${WORK}/src/01-lighthouse.txt lighthouse)
string(REGEX MATCH "panel\nscene harbour evening fog[^\n]*\n([^\n]+\n)+" first "${lighthouse}")
file(APPEND ${WORK}/src/03-picnic.txt "\n${first}")
# A coordinate that is no number.
damage(02-harbour.txt "prop post x=58" "prop post x=nan")
# A pose nobody draws, and an effect hanging off the panel's edge.
damage(09-moonrise.txt "char mia x=44 pose=point" "char mia x=44 pose=fly")
damage(09-moonrise.txt "sfx \"AWOOO!\" x=42 y=58" "sfx \"AWOOO!\" x=99 y=58")

execute_process(COMMAND ${DATAPACK} comics-check --source ${WORK}/src --fonts ${FONTS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(code EQUAL 0)
  message(FATAL_ERROR "the check passed damaged sources:\n${out}")
endif()
foreach(expected
    "04-snowman.txt:10: \"Fresh snow everywhere"
    "05-kite.txt: no panel's setting or props show \"kite\""
    "03-picnic.txt:"
    "repeats the one at 01-lighthouse.txt:5"
    "02-harbour.txt:8: x=nan is not a number from -20 to 120"
    "09-moonrise.txt:18: unknown pose \"fly\""
    "09-moonrise.txt:28: \"AWOOO!\" runs over the panel's edge")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name \"${expected}\":\n${out}")
  endif()
endforeach()
# The undamaged sources pass.
execute_process(COMMAND ${DATAPACK} comics-check --source ${SOURCE} --fonts ${FONTS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the shipped sources fail their check:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
