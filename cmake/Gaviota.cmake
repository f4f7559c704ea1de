# Gaviota's 3-man tables, the oracle of the KPK bitbases and of the tablebase
# fixtures.  Tests use them only as an oracle; the engine never does.
find_path(GAVIOTA_INCLUDE_DIR gtb-probe.h)
find_library(GAVIOTA_LIBRARY gaviotatb)
set(GAVIOTA_TABLES /usr/share/gaviotatb/gtb4)
if(GAVIOTA_INCLUDE_DIR AND GAVIOTA_LIBRARY)
  set(GAVIOTA_FOUND TRUE)
else()
  set(GAVIOTA_FOUND FALSE)
endif()

# A missing oracle is a failure, never a skip.
function(gaviota_missing_test name)
  add_test(NAME ${name}.GaviotaMissing
    COMMAND ${CMAKE_COMMAND} -E echo
      "${name}: gtb-probe.h or libgaviotatb not found; install the Debian packages gaviotatb and libgaviotatb-dev")
  set_tests_properties(${name}.GaviotaMissing PROPERTIES WILL_FAIL TRUE)
endfunction()

# Links the oracle into a test target.
function(gaviota_link target)
  target_link_libraries(${target} PRIVATE ${GAVIOTA_LIBRARY})
  target_include_directories(${target} PRIVATE ${GAVIOTA_INCLUDE_DIR})
  target_compile_definitions(${target} PRIVATE GAVIOTA_TABLES="${GAVIOTA_TABLES}")
endfunction()
