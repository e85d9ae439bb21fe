# The one JUCE runtime of the process: every JUCE module we use, compiled once into a shared
# library. JUCE keeps process-wide singletons (message manager, desktop, timers), so the device
# library, the UI library, the runner and the tests must all share this one copy.

find_package(Threads REQUIRED)

set(MIRAVEL_JUCE_MODULES
  juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
  juce_audio_basics juce_audio_devices juce_audio_formats)

set(MIRAVEL_JUCE_DEFINITIONS
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_USE_CURL=0
  JUCE_WEB_BROWSER=0
  JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
  JUCE_JACK=0
  JUCE_ALSA=1
  JUCE_USE_FLAC=0
  JUCE_USE_OGGVORBIS=0
  JUCE_USE_MP3AUDIOFORMAT=0
  JUCE_USE_LAME_AUDIO_FORMAT=0
  JUCE_USE_WINDOWS_MEDIA_FORMAT=0
  JUCE_INCLUDE_PNGLIB_CODE=0
  JUCE_INCLUDE_JPEGLIB_CODE=0
  JUCE_INCLUDE_ZLIB_CODE=0
  JUCE_STRICT_REFCOUNTEDPOINTER=1
  # Each of our libraries hides its symbols, so JUCE's header-only leak counters would be counted
  # per library and report objects that cross a library boundary; the sanitizers find leaks instead.
  JUCE_CHECK_MEMORY_LEAKS=0)
foreach(module IN LISTS MIRAVEL_JUCE_MODULES)
  list(APPEND MIRAVEL_JUCE_DEFINITIONS JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(APPEND MIRAVEL_JUCE_DEFINITIONS DEBUG=1 _DEBUG=1)
else()
  list(APPEND MIRAVEL_JUCE_DEFINITIONS NDEBUG=1 _NDEBUG=1)
endif()

pkg_check_modules(MIRAVEL_JUCE_SYSTEM REQUIRED IMPORTED_TARGET
  freetype2 fontconfig alsa libpng libjpeg zlib)
# JUCE opens the X libraries by name when it first talks to the display. Linked past --as-needed,
# they are load-time dependencies of the runtime: the loader checks them at start, and the Debian
# package's dependencies, found from what the binaries link, include them.
pkg_check_modules(MIRAVEL_JUCE_X11 REQUIRED x11 xext xcursor xinerama xrender xrandr)

add_library(juce_runtime SHARED)
foreach(module IN LISTS MIRAVEL_JUCE_MODULES)
  target_link_libraries(juce_runtime PRIVATE juce::${module})
endforeach()
target_compile_definitions(juce_runtime PUBLIC ${MIRAVEL_JUCE_DEFINITIONS})
target_include_directories(juce_runtime SYSTEM PUBLIC ${JUCE_MODULES_DIR})
target_link_libraries(juce_runtime PUBLIC PkgConfig::MIRAVEL_JUCE_SYSTEM Threads::Threads ${CMAKE_DL_LIBS} rt)
target_link_libraries(juce_runtime PRIVATE "-Wl,--no-as-needed" ${MIRAVEL_JUCE_X11_LINK_LIBRARIES} "-Wl,--as-needed")
set_target_properties(juce_runtime PROPERTIES CXX_VISIBILITY_PRESET default)
# JUCE's own sources are not ours: no warnings as errors, and no warning noise.
target_compile_options(juce_runtime PRIVATE -w)
