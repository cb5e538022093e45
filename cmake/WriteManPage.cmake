# cmake -DPROGRAM=EXE -DOUT=FILE -P WriteManPage.cmake: writes the manual page the program prints
# with --man to FILE, and FILE.gz compressed as Debian installs manual pages (no name or time in
# the header, so the bytes depend only on the page).
execute_process(COMMAND ${PROGRAM} --man OUTPUT_FILE ${OUT}.tmp RESULT_VARIABLE code
                ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --man failed (${code}): ${errors}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
execute_process(COMMAND gzip -9nkf ${OUT} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${OUT}")
endif()
