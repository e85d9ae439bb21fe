# The device library as a load-time dependency: the program uses none of its symbols, so the link
# must survive --as-needed; the UI library then finds the library's exports in the process.
function(miravel_link_device_library target)
  target_link_libraries(${target} PRIVATE "-Wl,--no-as-needed" QZUSBTools "-Wl,--as-needed")
endfunction()

# A program that runs the UI library in the runner's main window:
#   miravel_add_runner_program(<name> <sources...>)
# It links runner_core (and through it App) and the device library at load time, and finds its
# libraries beside itself ($ORIGIN; packaging/ gives the installed program its own run path).
function(miravel_add_runner_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE runner_core)
  miravel_link_device_library(${name})
  set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "\$ORIGIN")
  miravel_own_code(${name})
endfunction()
