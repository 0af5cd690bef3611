# dist/installiere.cmake – install-time step, before any file is laid: the desktop entry with
# the program's absolute path, and the link <bindir>/zellorin to the program. Runs inside
# `cmake --install`, where CMAKE_INSTALL_PREFIX is the prefix really used; the ZELLORIN_*
# variables are set beforehand. Leaves ZELLORIN_PROGRAMMORDNER for dist/manifest.cmake.

function(absolut ergebnis pfad)
    if(IS_ABSOLUTE "${pfad}")
        set(${ergebnis} "${pfad}" PARENT_SCOPE)
    else()
        set(${ergebnis} "${CMAKE_INSTALL_PREFIX}/${pfad}" PARENT_SCOPE)
    endif()
endfunction()

absolut(datadir "${ZELLORIN_DATADIR}")
absolut(bindir "${ZELLORIN_BINDIR}")
set(ZELLORIN_PROGRAMMORDNER "${datadir}/zellorin")
set(programm "${ZELLORIN_PROGRAMMORDNER}/zellorin")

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
# through /proc/self/exe and finds its own folder, where Zellorin.ini lives. A link to another
# copy whose Zellorin.ini holds the player's highscores (installed with another data folder) is
# re-pointed only when ZELLORIN_REPLACE_LINK=1 says so; that copy and its file stay as they are.
set(link "$ENV{DESTDIR}${bindir}/zellorin")
if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" bisher)
    if(NOT IS_ABSOLUTE "${bisher}")
        set(bisher "${bindir}/${bisher}")
    endif()
    get_filename_component(bisher "${bisher}" ABSOLUTE)
    get_filename_component(alter_ordner "${bisher}" DIRECTORY)
    set(alte_ini "${alter_ordner}/Zellorin.ini")
    if(NOT bisher STREQUAL programm AND EXISTS "$ENV{DESTDIR}${alte_ini}")
        if(NOT "$ENV{ZELLORIN_REPLACE_LINK}" STREQUAL "1")
            message(FATAL_ERROR
                "Nothing was installed.\n"
                "${link} starts the Zellorin installed in ${alter_ordner}; your settings and "
                "highscores are in ${alte_ini}. This installation goes into "
                "${ZELLORIN_PROGRAMMORDNER} (another data folder, XDG_DATA_HOME), and the link "
                "would then start a copy without them.\n"
                "To update the installation you have, install with the data folder it used.\n"
                "To install here anyway and point the link here, run again with "
                "ZELLORIN_REPLACE_LINK=1 in the environment; the old copy and its Zellorin.ini "
                "stay where they are (copy that file into ${ZELLORIN_PROGRAMMORDNER}/ to take "
                "your highscores along).")
        endif()
        message(NOTICE "Note: ${link} pointed to ${bisher}; it now starts ${programm}. "
                       "The settings and highscores of the old copy stay in ${alte_ini}.")
    endif()
elseif(EXISTS "${link}")
    message(FATAL_ERROR "Nothing was installed: ${link} exists and is no link; not replaced")
endif()
message(STATUS "Installing: ${link} -> ${programm}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bindir}")
file(REMOVE "${link}")
file(CREATE_LINK "${programm}" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${bindir}/zellorin") # without DESTDIR, as CMake lists
