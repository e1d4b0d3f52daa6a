# End-to-end tests run inside tests/e2e/session.sh: a private X server with a
# window manager and a tray, a D-Bus session and, on request, a PulseAudio
# server with a virtual microphone.
#
# solvane_e2e_test(NAME <test> COMMAND <program> [args...] [AUDIO] [TIMEOUT <s>])
#   Registers a ctest test labelled e2e that runs COMMAND in a fresh session
#   (AUDIO adds the microphone). COMMAND may use generator expressions such as
#   $<TARGET_FILE:target>.
include_guard(GLOBAL)

function(solvane_e2e_test)
  cmake_parse_arguments(E "AUDIO" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  set(session bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/session.sh)
  if(E_AUDIO)
    list(APPEND session --audio)
  endif()
  if(NOT E_TIMEOUT)
    set(E_TIMEOUT 60)
  endif()
  add_test(NAME ${E_NAME} COMMAND ${session} ${E_COMMAND})
  # Screenshots land in the build folder: the AppStream metadata and the package
  # publish two of them (scripts/package).
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(${E_NAME} PROPERTIES
    LABELS e2e TIMEOUT ${E_TIMEOUT}
    ENVIRONMENT "SOLVANE_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;SOLVANE_BINARY_DIR=${CMAKE_BINARY_DIR};SOLVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};SOLVANE_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots")
endfunction()
