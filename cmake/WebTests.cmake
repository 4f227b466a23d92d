# The engine, tables and profile unit tests built for wasm32 and run under node (the real file
# system through NODERAWFS, from the source dir as on desktop): what the 32-bit target changes
# (long, size_t, libc++) is checked by the same tests. GoogleTest from Debian's source package
# folder (/usr/src/googletest), built here with em++.
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_custom_target(wasm_tests)
foreach(name engine tables profile)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  set(lib ls_${name})
  add_executable(wasm_tests_${name} ${srcs})
  target_include_directories(wasm_tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(wasm_tests_${name} PRIVATE
    LOOPSNAKE_TEST_BINARY="" LOOPSNAKE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(wasm_tests_${name} PRIVATE ${lib} gtest gmock gtest_main)
  set_target_properties(wasm_tests_${name} PROPERTIES SUFFIX ".js")
  target_link_options(wasm_tests_${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                      -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=134217728)
  add_dependencies(wasm_tests wasm_tests_${name})
endforeach()
