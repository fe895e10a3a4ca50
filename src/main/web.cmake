# The browser build's two programs, from the same main.cpp:
#   gamehall_node.js  headless, over the real file system, for the scenario suite under node;
#   page/index.html   the game in a page (js, wasm, and the asset packages beside it).
set(web_link_options
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # Runtime functions that SDL's audio calls by name (web/runtime-functions.txt says which).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime-functions.txt)

add_executable(gamehall_node main.cpp DataFolderLock.cpp WindowLoop.cpp $<TARGET_OBJECTS:bridge_natives>)
target_link_libraries(gamehall_node PRIVATE desktop_host platform_sdl bridge_natives)
target_compile_definitions(gamehall_node PRIVATE
  GAMEHALL_ASSET_DIR="${GAMEHALL_ASSET_DIR}/" GAMEHALL_BUILD_PROGRAM_DIR="" GAMEHALL_INSTALLED_ASSETS="")
target_link_options(gamehall_node PRIVATE ${web_link_options} -sNODERAWFS=1 -sENVIRONMENT=node)
set_target_properties(gamehall_node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The page: the program on a canvas, its saved data in the browser's database (IDBFS), the assets
# from packages that scripts/web.sh makes beside it (the first load, and one file per song).
add_executable(gamehall_page main.cpp DataFolderLock.cpp WindowLoop.cpp $<TARGET_OBJECTS:bridge_natives>)
target_link_libraries(gamehall_page PRIVATE desktop_host platform_sdl bridge_natives)
target_compile_definitions(gamehall_page PRIVATE
  GAMEHALL_ASSET_DIR="/assets/" GAMEHALL_BUILD_PROGRAM_DIR="" GAMEHALL_INSTALLED_ASSETS="")
target_link_options(gamehall_page PRIVATE ${web_link_options} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency','FS_createPath','FS_createDataFile','FS_createPreloadedFile']"
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html -sMINIFY_HTML=0)
set_target_properties(gamehall_page PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
