# The browser page: loopsnake.js/.wasm/.data from the game, the page and its service worker and
# manifest from dist/web/, the icon, and the glyph subset of the font with its licence notice.
option(LOOPSNAKE_WEB_TEST "Test build: the page takes a script and options from its URL" OFF)
set(web_out ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${web_out})

# Only the glyphs the game can show: the project's list plus printable ASCII, from the first
# face of the system's collection.
set(font_src /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(font_out ${CMAKE_BINARY_DIR}/font/wqy-microhei.ttc)
add_custom_command(OUTPUT ${font_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND /usr/bin/python3 -m fontTools.subset ${font_src} --font-number=0
          --text-file=${PROJECT_SOURCE_DIR}/assets/UI/Glyphs.txt --unicodes=U+0020-007E
          --no-hinting --desubroutinize --output-file=${font_out}
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/UI/Glyphs.txt ${font_src}
  COMMENT "Subsetting the font to the game's glyphs")
add_custom_target(web_font DEPENDS ${font_out})

set_target_properties(loopsnake PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
add_dependencies(loopsnake web_font)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET loopsnake APPEND PROPERTY LINK_DEPENDS ${font_out} ${web_assets})
target_link_options(loopsnake PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font_out}@${font_src}")

set(web_test_script "")
if(LOOPSNAKE_WEB_TEST)
  set(web_test_script "<script src=\"test-hooks.js\"></script>")
  configure_file(${PROJECT_SOURCE_DIR}/dist/web/test-hooks.js ${web_out}/test-hooks.js COPYONLY)
endif()
configure_file(${PROJECT_SOURCE_DIR}/dist/web/index.html ${web_out}/index.html @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/web/page.js ${web_out}/page.js COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/web/manifest.webmanifest ${web_out}/manifest.webmanifest COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/loopsnake.png ${web_out}/icon.png COPYONLY)
configure_file(/usr/share/doc/fonts-wqy-microhei/copyright ${web_out}/font-licence.txt COPYONLY)
# The service worker caches the build under a name that changes with it.
add_custom_command(TARGET loopsnake POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOUT=${web_out} -DSRC=${PROJECT_SOURCE_DIR}/dist/web/sw.js
          -P ${PROJECT_SOURCE_DIR}/cmake/web/ServiceWorker.cmake
  VERBATIM)
