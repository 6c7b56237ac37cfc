# The Debian package of the tool set: `cpack -G DEB` in the build folder, after the build.
# Its dependencies come from dpkg-shlibdeps, which reads every program and library it holds.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvelle developers")
set(CPACK_PACKAGE_CONTACT "The Corvelle developers <corvelle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "WAV to MP3 front-end, MP3 tag editor and MP3 encoders")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvelle drives command-line MP3 encoders: it checks WAV files for the chosen encoder, encodes them in one run and then tags, renames and plays the MP3 files. Frondel edits the ID3v1 tags of any folder's MP3 files and renames them from their tags. Ostrel adds the tool set's menu entries for one user or removes them. l3enc, tompg, dwav2mp3 and BladeEnc are MP3 encoders on libmp3lame that accept the command lines Corvelle gives.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so dpkg-shlibdeps cannot find them: the Arial-metric font the small texts are
# laid out for, and the desktop's opener of files and pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
# A terminal window for encoder runs that are not minimised.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xterm")
include(CPack)
