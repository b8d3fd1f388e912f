# The browser build, chosen when the compiler is em++ (scripts/web configures
# it with emcmake into build-web/): the engine with the browser backend,
# linked into vyk.js + vyk.wasm, the pack preloaded as vyk.data, and the page
# (index.html, page.js) copied beside them. Nothing else of the native build
# is made here: no PNG library, tools, tests or benchmarks.

set(VYK_WEB_PACK "" CACHE FILEPATH "The pack the page preloads (the native build's vyk.pak)")
if(NOT EXISTS "${VYK_WEB_PACK}")
  message(FATAL_ERROR "VYK_WEB_PACK must name the pack to preload (build it natively first: scripts/web does)")
endif()

# The engine as in the native build (VYK_ENGINE_SOURCES, listed before this
# file is read), less its PNG writer: the browser build has its own
# (platform/web/web_png_write.cpp), and the page reads the picture itself.
list(REMOVE_ITEM VYK_ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/seam/png_write.cpp)
# The game throws to end (Shutdown): exceptions on, caught by JavaScript's
# own, the kind that suspending the program (Asyncify) can pass through.
add_compile_options(-fexceptions)
add_library(vyk_engine STATIC ${VYK_ENGINE_SOURCES})
target_include_directories(vyk_engine PUBLIC ${CMAKE_SOURCE_DIR})

file(GLOB VYK_WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
add_executable(vyk platform/entry/main.cpp ${VYK_WEB_SOURCES})
target_link_libraries(vyk PRIVATE vyk_engine)
target_compile_definitions(vyk PRIVATE VYK_HAVE_WEB=1)
set_target_properties(vyk PROPERTIES SUFFIX ".js")

set(VYK_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/platform/web/library_vyk.js)
# Each present waits for the browser's next display frame: the game's loops
# are suspended there and resumed from requestAnimationFrame (Asyncify). The
# functions that suspend are the page's waits and the storage's sync; the
# stack that a suspended game keeps is deep, far over Asyncify's 4 KB default.
set(VYK_WEB_ASYNC_IMPORTS "vyk_web_wait_frame,vyk_web_yield,vyk_web_storage_sync")
target_link_options(vyk PRIVATE
  -fexceptions
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=[${VYK_WEB_ASYNC_IMPORTS}]"
  -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sMODULARIZE=1
  -sEXPORT_NAME=createVyk
  "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
  -lidbfs.js
  --js-library ${VYK_WEB_LIBRARY}
  --preload-file ${VYK_WEB_PACK}@/vyk.pak)
set_target_properties(vyk PROPERTIES LINK_DEPENDS "${VYK_WEB_LIBRARY};${VYK_WEB_PACK}")

# The page itself.
foreach(page index.html page.js)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
