# Installing MIRADOX like any command-line tool, and packaging it as a .deb with CPack.
# Included at the end of the top-level CMakeLists.txt.
include(GNUInstallDirs)

# The man page carries the version of --version; man and Debian want it compressed, and
# gzip -n keeps the bytes the same from one build to the next.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(MX_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/doc/miradox.1.in ${MX_DOC_DIR}/miradox.1 @ONLY)
add_custom_command(
  OUTPUT ${MX_DOC_DIR}/miradox.1.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${MX_DOC_DIR}/miradox.1 > ${MX_DOC_DIR}/miradox.1.gz
  DEPENDS ${MX_DOC_DIR}/miradox.1
  COMMENT "Compressing the man page")
add_custom_command(
  OUTPUT ${MX_DOC_DIR}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${MX_DOC_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(miradox_docs ALL DEPENDS ${MX_DOC_DIR}/miradox.1.gz ${MX_DOC_DIR}/changelog.gz)

# Full RELRO, as Debian links its programs: the relocations are read-only before main runs.
target_link_options(miradox PRIVATE LINKER:-z,relro LINKER:-z,now)
install(TARGETS miradox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MX_DOC_DIR}/miradox.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence text goes in as "copyright" and the changelog in Debian's form, the names a
# package must have, so that a package and a plain install hold the same files.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/debian/copyright
              ${MX_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Tests of the installed program: the page renders cleanly, an install into any folder
# gives a working binary, and the package holds the same and satisfies lintian.
add_test(NAME install.man_page
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/man_page_test.sh
          ${MX_DOC_DIR}/miradox.1.gz $<TARGET_FILE:miradox>)
add_test(NAME install.prefix
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh
          ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
add_test(NAME install.package
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh
          ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install.man_page install.prefix install.package
                     PROPERTIES SKIP_RETURN_CODE 77)

# `make deb`: one binary package whose runtime dependencies dpkg-shlibdeps finds.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miradox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The MIRADOX developers")
set(CPACK_PACKAGE_CONTACT "The MIRADOX developers <miradox@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "engineering tables, curve fits and X-Y plots in a text screen")
set(CPACK_PACKAGE_DESCRIPTION
  "MIRADOX keeps numeric data in tables, fits curves to it and draws X-Y plots
for reports, in an 80 x 25 text screen of menus and full-screen forms: a
table editor, an equation column generator, an importer for any text file
and layout forms for curves, labels, grid, axes and notes.
.
Plots go to the terminal (sixel, kitty or iTerm2 images, or Unicode
symbols), to HP-GL pen plotters, to a LaserJet III, to PostScript printers
and files, and to PDF, SVG and PNG figures; `miradox plot` renders a stored
plot from the shell.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
