# Makes the default opening book from the ECO lines:
#   cmake -DMAKE_BOOK=<make_book> -DLINES=<eco_lines.txt> -DBOOK=<book.bin>
#         [-DPYTHON=<python3> -DCHECK=<bookcheck.py>] [-DREPLACE=ON] -P DefaultBook.cmake
# A book that exists is left as it is unless REPLACE is on: the engine writes
# what it learns in its games into it.  The new book is written beside the
# old one, checked, and only then put in its place.
if(EXISTS "${BOOK}" AND NOT REPLACE)
  return()
endif()

set(new "${BOOK}.new")
execute_process(COMMAND "${MAKE_BOOK}" --eco-lines "${LINES}" -o "${new}"
  RESULT_VARIABLE status OUTPUT_VARIABLE made ERROR_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  file(REMOVE "${new}")
  message(FATAL_ERROR "cannot make the default book ${BOOK}: ${why}")
endif()
if(CHECK)
  execute_process(COMMAND "${PYTHON}" "${CHECK}" "${new}" RESULT_VARIABLE status ERROR_VARIABLE why)
  if(NOT status EQUAL 0)
    file(REMOVE "${new}")
    message(FATAL_ERROR "the default book fails its check:\n${why}")
  endif()
endif()
file(RENAME "${new}" "${BOOK}")
message(STATUS "Default book ${BOOK}: ${made}")
