# Warnings for the code we write (JUCE's sources are built without them).
function(miravel_own_code target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(MIRAVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every .cpp under a folder, found again when files are added.
function(miravel_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The sources of a large target that uses JUCE's GUI share one precompiled JUCE header. (Test areas
# compile without one: a header of 300 MB per area cost more disk and time than it saved.)
function(miravel_juce_pch target)
  target_precompile_headers(${target} PRIVATE <juce_gui_basics/juce_gui_basics.h>)
endfunction()
