# The unit suite and the headless game built for node (make web-test), from the same sources as
# the desktop's. Node sees the machine's own files (NODERAWFS), so the tests read the same
# scratch folders, language tables and sounds as natively.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sTOTAL_STACK=5242880
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/library-funcs.json)

# The sounds the tests check, made by the same generator natively.
set(TEST_SOUNDS ${CMAKE_BINARY_DIR}/test-sounds)
add_custom_command(
  OUTPUT ${TEST_SOUNDS}/.stamp
  COMMAND ${GEEZ_HOST_TOOLS}/soundgen ${TEST_SOUNDS} > /dev/null
  COMMAND ${CMAKE_COMMAND} -E touch ${TEST_SOUNDS}/.stamp
  DEPENDS ${GEEZ_HOST_TOOLS}/soundgen
  COMMENT "Generating the sounds the tests read")
add_custom_target(web_test_sounds DEPENDS ${TEST_SOUNDS}/.stamp)

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${ROOT}/tests/*.cpp)
add_executable(geez_tests ${TEST_SOURCES} ${ROOT}/tools/mangen/ManPage.cpp)
target_compile_options(geez_tests PRIVATE -O1 -Wno-deprecated-experimental-coroutine)
target_include_directories(geez_tests PRIVATE ${ROOT})
target_link_libraries(geez_tests PRIVATE geez_app gtest gtest_main gmock)
target_compile_definitions(geez_tests PRIVATE GEEZ_SOUND_DIR="${TEST_SOUNDS}"
  GEEZ_ASSETS_DIR="${ASSETS}" GEEZ_ICON_FILE="${ASSETS}/icon.bmp"
  # The desktop's menu icons belong to the Debian package, which the web build does not make.
  GEEZ_ICON_FOLDER="${CMAKE_BINARY_DIR}/no-desktop-icons")
target_link_options(geez_tests PRIVATE ${NODE_LINK})
add_dependencies(geez_tests web_test_sounds web_assets)

# The headless game under node: the same seeds must give the same summaries as natively.
add_executable(geez-drop-node ${ROOT}/app/main.cpp)
target_link_libraries(geez-drop-node PRIVATE geez_app)
target_link_options(geez-drop-node PRIVATE ${NODE_LINK})
add_dependencies(geez-drop-node web_assets)

enable_testing()
include(GoogleTest)
include(${CMAKE_CURRENT_SOURCE_DIR}/NotUnderNode.cmake)
list(JOIN GEEZ_NOT_UNDER_NODE ":" left_out)
# Everything node can run, labelled "node"; the rest under "not-under-node", with the reasons
# in NotUnderNode.cmake. make web-test runs the first label and lists the second.
gtest_discover_tests(geez_tests TEST_FILTER "-${left_out}" TEST_PREFIX "node."
  DISCOVERY_MODE PRE_TEST PROPERTIES LABELS node TIMEOUT 120 DISCOVERY_TIMEOUT 120)
gtest_discover_tests(geez_tests TEST_FILTER "${left_out}" TEST_PREFIX "left-out."
  DISCOVERY_MODE PRE_TEST PROPERTIES LABELS not-under-node TIMEOUT 120 DISCOVERY_TIMEOUT 120)
