# The browser page: loopsnake.js/.wasm/.data from the game, the page and its service worker and
# manifest from dist/web/, the icon, and the glyph subset of the font with its licence notice.
option(LOOPSNAKE_WEB_TEST "Also make site-test/, the page that takes a script and options from its URL" ON)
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

# site/ is the page that ships. With LOOPSNAKE_WEB_TEST, site-test/ is the same build with the
# test hooks (command line and script from the URL) that site/ never has.
function(ls_web_page out hooks)
  file(MAKE_DIRECTORY ${out})
  set(web_test_script "")
  if(hooks)
    set(web_test_script "<script src=\"test-hooks.js\"></script>")
    configure_file(${PROJECT_SOURCE_DIR}/dist/web/test-hooks.js ${out}/test-hooks.js COPYONLY)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/dist/web/index.html ${out}/index.html @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/web/page.js ${out}/page.js COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/web/manifest.webmanifest ${out}/manifest.webmanifest COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/loopsnake.png ${out}/icon.png COPYONLY)
  configure_file(/usr/share/doc/fonts-wqy-microhei/copyright ${out}/font-licence.txt COPYONLY)
  if(NOT out STREQUAL web_out)
    foreach(f loopsnake.js loopsnake.wasm loopsnake.data)
      add_custom_command(TARGET loopsnake POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${web_out}/${f} ${out}/${f} VERBATIM)
    endforeach()
  endif()
  # The service worker caches the build under a name that changes with it.
  add_custom_command(TARGET loopsnake POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSRC=${PROJECT_SOURCE_DIR}/dist/web/sw.js
            -P ${PROJECT_SOURCE_DIR}/cmake/web/ServiceWorker.cmake
    VERBATIM)
endfunction()
ls_web_page(${web_out} OFF)
if(LOOPSNAKE_WEB_TEST)
  ls_web_page(${CMAKE_BINARY_DIR}/site-test ON)
endif()
