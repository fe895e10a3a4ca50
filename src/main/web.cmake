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
