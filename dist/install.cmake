# `cmake --install BUILD --prefix DIR`: the game, its assets, the credits page, and what a
# desktop's menu needs (a .desktop entry, the icon), laid out so the tree can be moved: the
# game finds the rest from where it is (engine/resources.cpp). CPack makes the Debian package
# of the same tree (`cpack --config BUILD/CPackConfig.cmake`, scripts/package).
if(EMSCRIPTEN)
  return()
endif()
install(TARGETS pachinko RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PACHINKO_ASSETS_DIR}/" DESTINATION "${PACHINKO_INSTALL_ASSETS}")
install(FILES "${PACHINKO_CREDITS}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/pachinko.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 192 512)
  install(FILES "${PACHINKO_ASSETS_DIR}/Icons/icon-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME pachinko.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pachinko)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # pachinko_VERSION_ARCH.deb
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual arcade game of two pachinko machines")
set(CPACK_PACKAGE_CONTACT "Pachinko developers <pachinko@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, found by dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fontconfig")
include(CPack)

if(PACHINKO_TESTS)
  add_test(NAME install_moved_tree_plays
           COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/install_test.sh" "${CMAKE_BINARY_DIR}")
endif()
