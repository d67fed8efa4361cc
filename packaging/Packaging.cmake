# Installing and packaging the game like any Debian game: the executable in games (the game
# finds its assets from there as ../share/geez-drop), its assets in share/geez-drop, the menu
# entry, icons, AppStream metainfo and the manual page, the package's changelog and copyright,
# and a Debian package made by CPack. Included at the end of the top-level CMakeLists.txt.

include(GNUInstallDirs)

# The application id shared by the menu entry and the metainfo, and where the metainfo's
# screenshots (the pictures in docs/screens) are published.
set(GEEZ_APP_ID "org.example.geezdrop" CACHE STRING "The application id of the menu entry and the metainfo")
set(GEEZ_SCREENSHOTS_URL "https://example.org/geez-drop/screens" CACHE STRING "Where the pictures of docs/screens are published")
# Games go in /usr/games, as Debian's policy has it.
set(GEEZ_INSTALL_BINDIR "games" CACHE STRING "Where the executable installs, under the prefix")
# The date of this version's release: the metainfo's release, the manual page's date and the
# package's changelog entry.
set(GEEZ_RELEASE_DATE "2026-12-23")
set(CPACK_PACKAGE_CONTACT "The Ge'ez Drop developers <geez-drop@example.org>")

# The Amharic name, summary and description of the menu entry and the metainfo, read from the
# Amharic language table so they say what the game itself says: the title, and the About text
# (its second line, that you learn to read Ge'ez numerals as you play, is the summary).
set(GEEZ_AMHARIC_TABLE ${CMAKE_SOURCE_DIR}/assets/Languages/amh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GEEZ_AMHARIC_TABLE})
file(STRINGS ${GEEZ_AMHARIC_TABLE} GEEZ_AMHARIC_TITLE REGEX "^TITLE=" ENCODING UTF-8)
file(STRINGS ${GEEZ_AMHARIC_TABLE} GEEZ_AMHARIC_ABOUT REGEX "^ABOUT_BODY=" ENCODING UTF-8)
string(REGEX REPLACE "^TITLE=" "" GEEZ_AMHARIC_NAME "${GEEZ_AMHARIC_TITLE}")
string(REGEX REPLACE "^ABOUT_BODY=" "" GEEZ_AMHARIC_ABOUT "${GEEZ_AMHARIC_ABOUT}")
string(REPLACE "\\n" ";" GEEZ_AMHARIC_ABOUT_LINES "${GEEZ_AMHARIC_ABOUT}")
list(LENGTH GEEZ_AMHARIC_ABOUT_LINES lines)
if(GEEZ_AMHARIC_NAME STREQUAL "" OR lines LESS 2)
  message(FATAL_ERROR "${GEEZ_AMHARIC_TABLE} lacks the TITLE or the two-line ABOUT_BODY the menu entry needs")
endif()
list(GET GEEZ_AMHARIC_ABOUT_LINES 1 GEEZ_AMHARIC_SUMMARY)
string(REGEX REPLACE "።$" "" GEEZ_AMHARIC_SUMMARY "${GEEZ_AMHARIC_SUMMARY}")
list(JOIN GEEZ_AMHARIC_ABOUT_LINES " " GEEZ_AMHARIC_DESCRIPTION)

# The menu entry and the metainfo, with the build settings filled in.
set(GEEZ_DESKTOP_FILE ${CMAKE_BINARY_DIR}/share/${GEEZ_APP_ID}.desktop)
set(GEEZ_METAINFO_FILE ${CMAKE_BINARY_DIR}/share/${GEEZ_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/geez-drop.desktop.in ${GEEZ_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/geez-drop.metainfo.xml.in ${GEEZ_METAINFO_FILE} @ONLY)

# The package's changelog (Debian's format: one entry for this version, pointing at
# CHANGELOG.md beside it) and its machine-readable copyright.
execute_process(COMMAND date -u -R -d "${GEEZ_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE GEEZ_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(GEEZ_CHANGELOG_FILE ${CMAKE_BINARY_DIR}/share/doc/changelog)
set(GEEZ_COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/share/doc/copyright)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${GEEZ_CHANGELOG_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${GEEZ_COPYRIGHT_FILE} @ONLY)
add_custom_command(
  OUTPUT ${GEEZ_CHANGELOG_FILE}.gz
  COMMAND gzip -9 -n -f -k ${GEEZ_CHANGELOG_FILE}
  DEPENDS ${GEEZ_CHANGELOG_FILE}
  COMMENT "Compressing the package's changelog")
add_custom_target(geez_changelog ALL DEPENDS ${GEEZ_CHANGELOG_FILE}.gz)

# The desktop's icons, drawn by the same tool as the window icon.
set(GEEZ_ICON_SIZES 48 64 128 256)
set(GEEZ_ICON_FOLDER ${CMAKE_BINARY_DIR}/share/icons/hicolor)
set(GEEZ_ICON_FILES)
foreach(size IN LISTS GEEZ_ICON_SIZES)
  set(icon ${GEEZ_ICON_FOLDER}/${size}x${size}/apps/geez-drop.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GEEZ_ICON_FOLDER}/${size}x${size}/apps
    COMMAND geez_icongen ${icon} ${size}
    DEPENDS geez_icongen
    COMMENT "Drawing the ${size}-pixel icon")
  list(APPEND GEEZ_ICON_FILES ${icon})
endforeach()
add_custom_target(geez_desktop_icons ALL DEPENDS ${GEEZ_ICON_FILES})

# The manual page, written from the command line's own help text and the README's keys.
add_library(geez_manpage STATIC tools/mangen/ManPage.cpp)
target_include_directories(geez_manpage PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(geez_mangen tools/mangen/ManGen.cpp)
target_link_libraries(geez_mangen PRIVATE geez_manpage geez_app)
set(GEEZ_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man6/geez-drop.6)
add_custom_command(
  OUTPUT ${GEEZ_MAN_PAGE} ${GEEZ_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man6
  COMMAND geez_mangen ${GEEZ_MAN_PAGE} ${GEEZ_RELEASE_DATE} ${CMAKE_SOURCE_DIR}/README.md
  COMMAND gzip -9 -n -f -k ${GEEZ_MAN_PAGE}
  DEPENDS geez_mangen ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Writing the manual page")
add_custom_target(geez_man_page ALL DEPENDS ${GEEZ_MAN_PAGE})

install(TARGETS geez-drop RUNTIME DESTINATION ${GEEZ_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/geez-drop
        PATTERN ".generated" EXCLUDE)
install(FILES ${GEEZ_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GEEZ_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${GEEZ_ICON_FOLDER} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${GEEZ_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence is in the copyright file, as Debian wants it, not in a file of its own.
install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/README.md ${GEEZ_CHANGELOG_FILE}.gz
              ${GEEZ_COPYRIGHT_FILE}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME geez-drop)
set(CPACK_PACKAGE_VENDOR "The Ge'ez Drop developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-tile merge puzzle written in Ge'ez numerals")
# The long description, one string; CPack puts the summary above it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tiles numbered in Ge'ez (Ethiopic) numerals drop into a 6x6 board; steer\n"
       "the falling tile with the mouse, a finger or the arrow keys. Equal\n"
       "neighbours merge into double, three or four times their value in chains,\n"
       "and the fall speeds up as the score grows, so that playing teaches you to\n"
       "read Ge'ez numbers at a glance.\n"
       "\n"
       "In English or Amharic, with a day and a night theme, a short lesson in\n"
       "reading the numerals, a local leaderboard and achievements.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${GEEZ_WEBSITE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries come from dpkg-shlibdeps. fontconfig, which finds the Ge'ez font, is
# loaded only for that search, so it is named here; SDL2_image is loaded only to write a
# screenshot.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-abyssinica, libfontconfig1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-image-2.0-0")
include(CPack)

if(GEEZ_TESTS)
  target_link_libraries(geez_tests PRIVATE geez_manpage)
  target_compile_definitions(geez_tests PRIVATE GEEZ_ICON_FOLDER="${GEEZ_ICON_FOLDER}")
  add_dependencies(geez_tests geez_desktop_icons)
  add_test(NAME PackagingTest.HelpAndManPageSayTheSameOptions
           COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-man-page.sh $<TARGET_FILE:geez-drop> ${GEEZ_MAN_PAGE}
                   ${CMAKE_SOURCE_DIR}/README.md)
  add_test(NAME PackagingTest.MenuEntryValidates
           COMMAND desktop-file-validate ${GEEZ_DESKTOP_FILE})
  add_test(NAME PackagingTest.MetainfoValidates
           COMMAND appstreamcli validate --pedantic --no-net --explain ${GEEZ_METAINFO_FILE})
  add_test(NAME PackagingTest.MissingAssetsStopTheGame
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/missing-assets.sh $<TARGET_FILE:geez-drop> ${CMAKE_BINARY_DIR}/assets)
  # Like the unit tests, none may hang the CI.
  set_tests_properties(PackagingTest.HelpAndManPageSayTheSameOptions PackagingTest.MenuEntryValidates
                       PackagingTest.MetainfoValidates PackagingTest.MissingAssetsStopTheGame
                       PROPERTIES TIMEOUT 60)
endif()
