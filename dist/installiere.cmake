# dist/installiere.cmake – install-time step: the desktop entry with the program's absolute
# path, and the link <bindir>/zellorin to the program. Runs inside `cmake --install`, where
# CMAKE_INSTALL_PREFIX is the prefix really used; the ZELLORIN_* variables are set beforehand.

function(absolut ergebnis pfad)
    if(IS_ABSOLUTE "${pfad}")
        set(${ergebnis} "${pfad}" PARENT_SCOPE)
    else()
        set(${ergebnis} "${CMAKE_INSTALL_PREFIX}/${pfad}" PARENT_SCOPE)
    endif()
endfunction()

absolut(datadir "${ZELLORIN_DATADIR}")
absolut(bindir "${ZELLORIN_BINDIR}")
set(programm "${datadir}/zellorin/zellorin")

# Exec= is quoted, so a home folder with blanks works: inside the quotes ", `, $ and \ take a
# backslash, "%" is doubled, and then every backslash is doubled once more for the string value.
set(exec "${programm}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(ZELLORIN_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" ZELLORIN_TRYEXEC "${programm}")
configure_file("${ZELLORIN_VORLAGE}" "${ZELLORIN_EINTRAG}" @ONLY)

# The link points at the absolute final path (without DESTDIR): the program resolves it
# through /proc/self/exe and finds its own folder, where Zellorin.ini lives.
set(link "$ENV{DESTDIR}${bindir}/zellorin")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bindir}")
if(IS_SYMLINK "${link}" OR NOT EXISTS "${link}")
    message(STATUS "Installing: ${link} -> ${programm}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${programm}" "${link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
else()
    message(FATAL_ERROR "${link} exists and is no link; not replaced")
endif()
