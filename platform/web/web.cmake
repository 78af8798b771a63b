# The browser build (emcmake cmake ...): the engine and the game compiled to WebAssembly against
# SDL2 and friends from scripts/web-deps, with the pictures and sounds generated natively
# (KITCHEN_WEB_RESOURCES) packaged beside it. Included from the top CMakeLists under EMSCRIPTEN.
set(KITCHEN_WEB_DEPS "" CACHE PATH "sysroot made by scripts/web-deps")
set(KITCHEN_WEB_RESOURCES "" CACHE PATH "the natively generated Resources folder")
set(KITCHEN_WEB_ICONS "" CACHE PATH "the natively drawn icons folder")
list(PREPEND CMAKE_FIND_ROOT_PATH ${KITCHEN_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${KITCHEN_WEB_DEPS})

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG with its own decoder here; its package file still asks for the
# libraries it would otherwise use.
foreach(t JPEG::JPEG PNG::PNG)
    if(NOT TARGET ${t})
        add_library(${t} INTERFACE IMPORTED)
    endif()
endforeach()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)

set(KITCHEN_WEB_OPT -O2)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/platform/web/compat.h)
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine PUBLIC SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
    SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static pugixml::pugixml
    ${KITCHEN_WEB_DEPS}/lib/libfreetype.a ${KITCHEN_WEB_DEPS}/lib/libz.a)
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
    "-sEXPORTED_FUNCTIONS=['_main','_kitchen_start','_kitchen_back','_kitchen_design_to_css']" "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall']"
    -sFORCE_FILESYSTEM=1
    --js-library ${CMAKE_SOURCE_DIR}/platform/web/library.js --preload-file ${KITCHEN_WEB_RESOURCES}@/Resources
    --exclude-file "*.stamp")

# The page, its manifest, service worker and icons go beside kitchen.js.
set(KITCHEN_WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_custom_command(TARGET kitchen POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/platform/web -DOUT=${KITCHEN_WEB_SITE}
        -DBIN=${CMAKE_BINARY_DIR} -DICONS=${KITCHEN_WEB_ICONS} -P ${CMAKE_SOURCE_DIR}/platform/web/site.cmake
    VERBATIM)
