# Writes the menu entry with the program's installed path (run by `cmake --install` and CPack, which
# set GAMEHALL_DESKTOP_TEMPLATE, GAMEHALL_DESKTOP_FILE and GAMEHALL_PROGRAM, both relative to the prefix).
set(program "${CMAKE_INSTALL_PREFIX}/${GAMEHALL_PROGRAM}")
# Exec takes the path quoted, with the characters the entry format reserves escaped.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(GAMEHALL_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" GAMEHALL_TRY_EXEC "${program}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${GAMEHALL_DESKTOP_FILE}")
message(STATUS "Installing: ${entry}")
configure_file("${GAMEHALL_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
