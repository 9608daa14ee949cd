# Where an installation puts Verbex: the program's folder (the executables and the help file
# they read beside them) under lib/verbex, commands in bin linking to it, the man page, the
# desktop entry and the icon where the desktop looks for them. `cpack -G DEB` packs the same.
include(GNUInstallDirs)
set(VERBEX_INSTALL_PROGRAM_DIR lib/verbex)

function(verbex_install_desktop_files)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/verbex.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # Installed as verbex.xml: shared-mime-info's packages are named after their owner.
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/verbex-mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME verbex.xml)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/verbex.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(program verbex verbex-scan)
        install(CODE "
            set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
            file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
            file(CREATE_LINK \"../${VERBEX_INSTALL_PROGRAM_DIR}/${program}\" \"\${link}\" SYMBOLIC)")
    endforeach()
endfunction()

set(CPACK_PACKAGE_NAME verbex)
set(CPACK_PACKAGE_VENDOR "Verbex")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Run search terms against many word-processor documents; highlight, replace, save")
set(CPACK_PACKAGE_CONTACT "Verbex developers <verbex@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies are read from the executables.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs Qt's platform plugins, which no executable links directly.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
