# The Debian package of the installed program, made by `cpack -G DEB` in the
# build folder. Its library dependencies are worked out by dpkg-shlibdeps
# from what the binaries link, so it installs with apt-get on any Debian
# that has them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledcodegen)
set(CPACK_PACKAGE_VENDOR "The ledcodegen developers")
set(CPACK_PACKAGE_CONTACT "The ledcodegen developers <ledcodegen@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code generator for rotating seven-LED displays")
set(CPACK_PACKAGE_DESCRIPTION
"A rotating LED display draws a dot image by spinning a bar of seven LEDs.
Type the rotation speed and the radius to the middle LED, tick the cells
of a 7 x 40 grid and press one button: ledcodegen shows how long each dot
column must be lit and how many columns fit around the circle, and writes
input.txt, the C statements for the display's microcontroller.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Tahoma, which its captions are measured against, and the Qt
# SVG image plugin, loaded at run time (so not found by dpkg-shlibdeps) when a
# picture to import is an SVG; and Qt's own Russian texts (file dialogs,
# standard buttons, a field's menu), read at start-up. The libraries'
# dependencies are added to them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, libqt6svg6, qt6-translations-l10n")
# The free AVR toolchain builds the firmware's .hex and avrdude flashes it;
# without them the program and its firmware text still work.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gcc-avr, binutils-avr, avr-libc, avrdude")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "arduino-core-avr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
