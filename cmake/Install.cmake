# cmake --install: the game, its generated assets, a desktop menu entry and
# the icon in the hicolor theme.
include(GNUInstallDirs)

# The game looks for its installed assets at <its folder>/../share/astrorescue.
file(RELATIVE_PATH ASTRO_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/astrorescue)
if(NOT ASTRO_INSTALLED_ASSETS STREQUAL "../share/astrorescue")
  message(FATAL_ERROR "The game finds its assets at <bin>/../share/astrorescue, but this layout puts them at "
                      "<bin>/${ASTRO_INSTALLED_ASSETS}: keep CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR side by side")
endif()

install(TARGETS astrorescue RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ASTRO_ASSET_OUTPUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/astrorescue)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/astrorescue.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${ASTRO_ASSET_OUTPUT}/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME astrorescue.png)
endforeach()
