# dist/manifest.cmake – install-time step, after every file is laid: a copy of the list of
# installed files (the install manifest, final paths without DESTDIR) beside the program.
# `build.sh uninstall` removes what it lists; the copy outlives the build folder.
set(manifest "${ZELLORIN_PROGRAMMORDNER}/install_manifest.txt")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${manifest}")
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" inhalt)
message(STATUS "Installing: $ENV{DESTDIR}${manifest}")
file(WRITE "$ENV{DESTDIR}${manifest}" "${inhalt}\n")
