# The browser build (emcmake cmake ...): the engine and the game compiled to WebAssembly against
# SDL2 and friends from scripts/web-deps, with the pictures and sounds generated natively
# (KITCHEN_WEB_RESOURCES) packaged beside it. Included from the top CMakeLists under EMSCRIPTEN.
set(KITCHEN_WEB_DEPS "" CACHE PATH "sysroot made by scripts/web-deps")
set(KITCHEN_WEB_RESOURCES "" CACHE PATH "the natively generated Resources folder")
set(KITCHEN_WEB_ICONS "" CACHE PATH "the natively drawn icons folder")
list(PREPEND CMAKE_FIND_ROOT_PATH ${KITCHEN_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${KITCHEN_WEB_DEPS})

# SDL2 and its three libraries are plain archives (scripts/web-deps compiles them directly).
add_library(web_sdl INTERFACE)
target_include_directories(web_sdl INTERFACE ${KITCHEN_WEB_DEPS}/include ${KITCHEN_WEB_DEPS}/include/SDL2)
target_link_libraries(web_sdl INTERFACE ${KITCHEN_WEB_DEPS}/lib/libSDL2_image.a ${KITCHEN_WEB_DEPS}/lib/libSDL2_mixer.a
    ${KITCHEN_WEB_DEPS}/lib/libSDL2_ttf.a ${KITCHEN_WEB_DEPS}/lib/libSDL2.a
    ${KITCHEN_WEB_DEPS}/lib/libfreetype.a ${KITCHEN_WEB_DEPS}/lib/libz.a)
find_package(pugixml REQUIRED CONFIG)

set(KITCHEN_WEB_OPT -O2)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/platform/web/compat.h)
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine PUBLIC web_sdl pugixml::pugixml)
target_compile_options(engine PRIVATE -Wall -Wextra ${KITCHEN_WEB_OPT})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Classes/*.cpp)
add_library(game STATIC ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/platform/web/HostBridge.cpp)
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR}/Classes ${CMAKE_SOURCE_DIR})
target_link_libraries(game PUBLIC engine)
target_compile_options(game PRIVATE -Wall -Wextra ${KITCHEN_WEB_OPT})

add_executable(kitchen ${CMAKE_SOURCE_DIR}/platform/web/main.cpp)
target_link_libraries(kitchen PRIVATE game)
target_compile_options(kitchen PRIVATE ${KITCHEN_WEB_OPT})
set_target_properties(kitchen PROPERTIES SUFFIX ".js")
target_link_options(kitchen PRIVATE ${KITCHEN_WEB_OPT} -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_kitchen_start','_kitchen_back','_kitchen_design_to_css','_kitchen_draw']" "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall']"
    -sFORCE_FILESYSTEM=1
    --js-library ${CMAKE_SOURCE_DIR}/platform/web/library.js --preload-file ${KITCHEN_WEB_RESOURCES}@/Resources
    --exclude-file "*.stamp")

# Pictures and sounds made again are packaged again (their generators touch these stamps).
set_property(TARGET kitchen APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/library.js
    ${KITCHEN_WEB_RESOURCES}/.pictures.stamp ${KITCHEN_WEB_RESOURCES}/.sounds.stamp)

# The page, its manifest, service worker and icons go beside kitchen.js, laid out again when
# any of them or the game changes.
set(KITCHEN_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(web_page ${CMAKE_SOURCE_DIR}/platform/web)
add_custom_command(OUTPUT ${KITCHEN_WEB_SITE}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSRC=${web_page} -DOUT=${KITCHEN_WEB_SITE}
        -DBIN=${CMAKE_BINARY_DIR} -DICONS=${KITCHEN_WEB_ICONS} -P ${web_page}/site.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${KITCHEN_WEB_SITE}/sw.js
    DEPENDS kitchen ${web_page}/site.cmake ${web_page}/index.html ${web_page}/page.js ${web_page}/sw.js.in
        ${web_page}/manifest.webmanifest ${KITCHEN_WEB_ICONS}/.icons.stamp
    VERBATIM)
add_custom_target(site ALL DEPENDS ${KITCHEN_WEB_SITE}/sw.js)
