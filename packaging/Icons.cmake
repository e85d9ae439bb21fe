# The program's icon in the hicolor theme: the SVG as the scalable icon, and PNGs rendered from it
# at build time at the sizes desktops look up.
find_program(MIRAVEL_RSVG_CONVERT rsvg-convert REQUIRED)

set(MIRAVEL_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/miravel-mix.svg)
set(MIRAVEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(rendered_icons "")
foreach(size IN LISTS MIRAVEL_ICON_SIZES)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/miravel-mix.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${MIRAVEL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${MIRAVEL_ICON_SVG}
    DEPENDS ${MIRAVEL_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND rendered_icons ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(miravel-mix-icons ALL DEPENDS ${rendered_icons})
install(FILES ${MIRAVEL_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
