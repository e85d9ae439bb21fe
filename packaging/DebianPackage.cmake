# The Debian package of the installed program (scripts/package builds it with CPack). Its
# dependencies on libraries come from dpkg-shlibdeps on the installed binaries, so they are the ones
# the program really links; the fonts it draws with and the opener of web and mail addresses are
# added by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miravel-mix)
set(CPACK_PACKAGE_VENDOR "Miravel Audio")
set(CPACK_PACKAGE_CONTACT "Miravel Audio <support@miravel-audio.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control application for the Miravel Deck II USB mixer")
set(CPACK_PACKAGE_DESCRIPTION
  "Miravel Mix finds the Miravel Deck II, a small USB audio mixer seen as a pair of USB MIDI ports,
mirrors its state, lets you change every parameter from a mixing-console window, shows its level
meters and updates its firmware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://miravel-audio.example/about")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-roboto-unhinted, fonts-noto-cjk, xdg-utils")

include(CPack)
